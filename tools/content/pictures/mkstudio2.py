#!/usr/bin/env python3
"""The pictures of the animation editor and the stamps screen.

"border" (800 x 600, BMP): the animation editor's frame: a top bar under its
row of buttons (y 0-44), a button column on the right (x 740-799) and a bottom
bar (y 556-599) with the "Speed" label left of where the speed strip goes; the
canvas (x 0-739, y 45-555) is left black, since the editor draws it.

"spd_tags" (249 x 211, BMP): the six speed strips the editor copies, 36 rows
from y 35k (k = 0-5, rows shared at the seams): "Super Slow!" with a snail,
"Slow", "Normal", "Fast", "Really Fast" and "Hyper Fast!" with a rocket, and a
gauge filling from left to right.

"soverlay" (698 x 197, BMP): the frame of the stamps screen's overview, four
picture frames on a shelf numbered 1 to 4, whose windows (x 20 + 175k, y 31,
133 x 133) the four small screens cover.

"sstatus" (100 x 225, BMP, loaded at x 700 of its page): five tabs of 59 x 44
at y 45s, s = 0 the overview ("All"), 1-4 the screens.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
from art import (INK, WHITE, CREAM, YELLOW, ORANGE, RED, PINK, PURPLE, BLUE, TEAL, GREEN, DKGREEN,  # noqa: E402
                 BROWN, STONE, STONE2, SKY, fill_stroke, rrect, circle, ellipse, poly, text, lighter, darker, rgb)

CANVAS = (0, 45, 740, 511)  # x, y, w, h
WOOD = (0.80, 0.58, 0.36)
WOOD2 = (0.66, 0.45, 0.26)
SPEEDS = ['Super Slow!', 'Slow', 'Normal', 'Fast', 'Really Fast', 'Hyper Fast!']
TAB_COLOURS = [YELLOW, RED, BLUE, GREEN, PURPLE]


def grain(cr, x, y, w, h, n):
    for i in range(n):
        yy = y + 4 + (i * 37) % max(h - 8, 1)
        xx = x + (i * 131) % max(w - 40, 1)
        art.poly(cr, [(xx, yy), (xx + 30 + i % 25, yy + (i % 3) - 1)], False)
        rgb(cr, WOOD2)
        cr.set_line_width(1.4)
        cr.stroke()


def border(out):
    s, cr = art.surface(800, 600)
    cx, cy, cw, ch = CANVAS
    # The wooden frame round the canvas.
    for (x, y, w, h) in ((0, 0, 800, 45), (740, 0, 60, 600), (0, 556, 800, 44)):
        cr.rectangle(x, y, w, h)
        rgb(cr, WOOD)
        cr.fill()
    grain(cr, 0, 0, 740, 45, 18)
    grain(cr, 0, 556, 800, 44, 18)
    grain(cr, 740, 0, 60, 600, 14)
    # A dark inner edge, then the canvas stays transparent (black).
    rrect(cr, cx - 3, cy - 3, cw + 6, ch + 6, 4)
    fill_stroke(cr, None, INK, 4)
    # Grooves behind the buttons.
    rrect(cr, 86, 3, 444, 41, 9)
    fill_stroke(cr, darker(WOOD, 0.18), INK, 2)
    for (x, y, h) in ((742, 76, 160), (742, 256, 110), (742, 446, 86)):
        rrect(cr, x, y, 56, h, 9)
        fill_stroke(cr, darker(WOOD, 0.18), INK, 2)
    # The editor's name and a little walking dinosaur in the top bar.
    text(cr, 'Animation', 640, 31, 24, fill=CREAM, ink=INK, align='center', width=4)
    art.cutedino(cr, 40, 40, 34)
    # "Speed" beside the strip, and its groove.
    text(cr, 'Speed', 250, 588, 22, fill=CREAM, ink=INK, align='center', width=4)
    rrect(cr, 301, 558, 257, 41, 8)
    fill_stroke(cr, darker(WOOD, 0.18), INK, 2)
    s.flush()
    cr.rectangle(cx, cy, cw, ch)
    cr.set_operator(0)  # clear: the canvas is the transparent value
    cr.fill()
    cr.set_operator(2)
    art.save_bmp(s, out)


def snail(cr, x, y):
    ellipse(cr, x, y + 6, 12, 4)
    fill_stroke(cr, GREEN)
    circle(cr, x + 2, y, 8)
    fill_stroke(cr, ORANGE)
    circle(cr, x + 2, y, 3.5)
    fill_stroke(cr, YELLOW)


def rocket(cr, x, y):
    """A little rocket flying right, its flame behind it."""
    poly(cr, [(x - 10, y - 4), (x - 19, y - 7), (x - 15, y), (x - 19, y + 7), (x - 10, y + 4)])
    fill_stroke(cr, ORANGE)
    poly(cr, [(x - 6, y - 5), (x - 11, y - 10), (x - 2, y - 5)])
    fill_stroke(cr, RED)
    poly(cr, [(x - 6, y + 5), (x - 11, y + 10), (x - 2, y + 5)])
    fill_stroke(cr, RED)
    poly(cr, [(x - 10, y - 5), (x + 6, y - 5), (x + 14, y), (x + 6, y + 5), (x - 10, y + 5)])
    fill_stroke(cr, WHITE)
    circle(cr, x + 2, y, 2.4)
    fill_stroke(cr, SKY, INK, 1.2)


def spd_tags(out):
    s, cr = art.surface(249, 211)
    for k, word in enumerate(SPEEDS):
        top = 35 * k
        cr.rectangle(0, top, 249, 36)
        rgb(cr, darker(WOOD, 0.18))
        cr.fill()
        rrect(cr, 2, top + 2, 245, 32, 9)
        fill_stroke(cr, CREAM, INK, 2)
        # the gauge: six steps, the first k + 1 lit
        for j in range(6):
            rrect(cr, 150 + j * 15, top + 22 - j * 2.4, 11, 6 + j * 2.4, 2)
            fill_stroke(cr, [GREEN, GREEN, YELLOW, YELLOW, ORANGE, RED][j] if j <= k else lighter(STONE, 0.3), INK, 1.2)
        text(cr, word, 36, top + 25, 17, fill=INK, ink=None)
        if k == 0:
            snail(cr, 18, top + 17)
        elif k == 5:
            rocket(cr, 21, top + 17)
        else:
            for j in range(k):  # speed lines
                art.poly(cr, [(6, top + 10 + 5 * j), (24, top + 10 + 5 * j)], False)
                rgb(cr, BLUE)
                cr.set_line_width(2.2)
                cr.stroke()
    art.save_bmp(s, out)


def soverlay(out):
    s, cr = art.surface(698, 197)
    # The shelf the four frames stand on.
    rrect(cr, 4, 168, 690, 26, 8)
    fill_stroke(cr, WOOD, INK, 3)
    grain(cr, 8, 170, 680, 22, 10)
    for k in range(4):
        x = 20 + 175 * k
        rrect(cr, x - 12, 19, 157, 157, 10)
        fill_stroke(cr, TAB_COLOURS[k + 1], INK, 3)
        rrect(cr, x - 4, 27, 141, 141, 4)
        fill_stroke(cr, lighter(TAB_COLOURS[k + 1], 0.45), INK, 2)
        # the number on a round plate above the frame
        circle(cr, x + 66, 14, 12)
        fill_stroke(cr, CREAM, INK, 2.4)
        text(cr, str(k + 1), x + 66, 21, 18, fill=INK, ink=None, align='center')
        # the window itself is covered by the small screen
        cr.rectangle(x, 31, 133, 133)
        cr.set_operator(0)
        cr.fill()
        cr.set_operator(2)
    art.save_bmp(s, out)


def sstatus(out):
    s, cr = art.surface(100, 225)
    for k in range(5):
        top = 45 * k
        rrect(cr, 1, top + 1, 57, 42, 9)
        fill_stroke(cr, TAB_COLOURS[k], INK, 2.4)
        label = 'All' if k == 0 else str(k)
        text(cr, label, 29, top + 30, 20 if k == 0 else 24, fill=WHITE, ink=INK, align='center', width=4)
    art.save_bmp(s, out)


def main():
    a = art.generator_args()
    art.write_pictures(a.out, [('border.bmp', border), ('spd_tags.bmp', spd_tags), ('soverlay.bmp', soverlay),
                               ('sstatus.bmp', sstatus)])

if __name__ == '__main__':
    main()
