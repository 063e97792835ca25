#!/usr/bin/env python3
"""The drawing studio's own pictures: the two backgrounds "back1" (a forest)
and "back2" (a seashore), matching the nature sounds of the same numbers, the
borders "border1" (leaves and footprints) and "border2" (stars and dots), and
the stamps "stamp01" to "stamp03" (a footprint, an egg, and the empty stamp:
a red "no" sign over an empty place); the drawing
screen's picture "drawing".

"drawing" is the whole drawing screen: the top bar (the status area at
x 0-226, y 1-42, where the program draws the tool, the colours and the font
sample), the white canvas (x 0-739, y 45-555), the tool shelf on the right
and the crayon tray at the bottom (the program draws the crayons there).

The figure that wipes the canvas clean ("Clear") lies on the fruit game's
sheet "clear" (the program finds both under one name), so mkgames2.py draws it.

A border is laid over the canvas at (0, 45) with black as the transparent
value, so only its frame is drawn and its middle is pure black.

A background fills the canvas (740 x 511; the studio loads it at (0, 45)).
A stamp lies in the top-left corner of its picture on a transparent (pure
black) ground, inside the width and height data/stamps.txt gives for it; the
program cuts it from x 0 or x 1, so the drawing keeps one column and one row
clear at the picture's edges.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import art  # noqa: E402
import contentlists  # noqa: E402
from art import (INK, WHITE, YELLOW, ORANGE, BLUE, GREEN, DKGREEN, BROWN, GRASS, GRASS2, SAND,  # noqa: E402
                 SKY, SKY2, fill_stroke, circle, ellipse, poly, smooth, rgb, lighter, darker, rrect)

CANVAS = (740, 511)


def tree(cr, x, y, h):
    """A leafy tree with its trunk standing on (x, y)."""
    poly(cr, [(x - h * 0.05, y), (x - h * 0.035, y - h * 0.55), (x + h * 0.035, y - h * 0.55),
              (x + h * 0.05, y)])
    fill_stroke(cr, BROWN)
    for (dx, dy, r, col) in ((-0.16, -0.62, 0.2, DKGREEN), (0.16, -0.64, 0.2, DKGREEN),
                             (0.0, -0.8, 0.24, GRASS2), (-0.1, -0.95, 0.16, GREEN), (0.12, -0.92, 0.16, GREEN)):
        circle(cr, x + dx * h, y + dy * h, r * h)
        fill_stroke(cr, col)


def pine(cr, x, y, h):
    poly(cr, [(x - h * 0.04, y), (x - h * 0.04, y - h * 0.2), (x + h * 0.04, y - h * 0.2), (x + h * 0.04, y)])
    fill_stroke(cr, BROWN)
    for k in range(3):
        base = y - h * (0.15 + 0.25 * k)
        half = h * (0.32 - 0.07 * k)
        poly(cr, [(x - half, base), (x, base - h * 0.42), (x + half, base)])
        fill_stroke(cr, DKGREEN if k % 2 == 0 else GRASS2)


def back1(out):
    """A sunny forest clearing."""
    w, h = CANVAS
    s, cr = art.surface(w, h)
    art.landscape(cr, w, h, 300, ground=GRASS)
    art.sun(cr, 640, 70, 34)
    art.cloud(cr, 90, 40, 130)
    art.cloud(cr, 380, 70, 100)
    for k in range(9):
        pine(cr, 20 + k * 90, 305, 150 + 30 * (k % 3))
    for (x, y, hh) in ((70, 420, 260), (640, 430, 280), (250, 370, 190), (500, 380, 200)):
        tree(cr, x, y, hh)
    art.bush(cr, 300, 440, 150, 50)
    art.bush(cr, 0, 470, 120, 44)
    art.bush(cr, 560, 470, 180, 44)
    # a path through the clearing and a few flowers
    smooth(cr, [(330, 511), (360, 450), (420, 400), (400, 340), (430, 300)], False)
    rgb(cr, SAND)
    cr.set_line_width(34)
    cr.stroke()
    for k in range(18):
        x, y = (k * 173 + 30) % w, 330 + (k * 97) % 170
        for j in range(5):
            ellipse(cr, x + 4 * math.cos(j * 1.256), y + 4 * math.sin(j * 1.256), 2.6, 2.6)
        rgb(cr, [art.PINK, YELLOW, WHITE, art.PURPLE][k % 4])
        cr.fill()
    art.save_jpeg(s, out)


def back2(out):
    """A seashore with waves, palms and gulls."""
    w, h = CANVAS
    s, cr = art.surface(w, h)
    art.vgrad(cr, 0, 0, w, 230, SKY, SKY2)
    art.sun(cr, 110, 70, 36)
    art.cloud(cr, 420, 40, 140)
    art.volcano(cr, 520, 232, 180, 80)
    art.vgrad(cr, 0, 228, w, 160, lighter(BLUE, 0.2), BLUE)
    for row in range(4):
        y = 250 + row * 30
        pts = [(x, y + 5 * math.sin(x / 22.0 + row)) for x in range(0, w + 20, 20)]
        smooth(cr, pts, False)
        rgb(cr, WHITE, 0.6)
        cr.set_line_width(2.5)
        cr.stroke()
    pts = [(0, 372)] + [(x, 362 + 10 * math.sin(x / 60.0)) for x in range(0, w + 40, 40)] + [(w, 372)]
    smooth(cr, pts, False)
    cr.line_to(w, h)
    cr.line_to(0, h)
    cr.close_path()
    fill_stroke(cr, SAND, None)
    smooth(cr, [(x, 366 + 10 * math.sin(x / 60.0)) for x in range(0, w + 40, 40)], False)
    rgb(cr, WHITE, 0.8)
    cr.set_line_width(5)
    cr.stroke()
    art.palm(cr, 640, 470, 260)
    art.palm(cr, 700, 500, 200)
    # shells and a starfish on the sand
    for (x, y, col) in ((200, 450, art.PINK), (320, 480, ORANGE), (90, 420, YELLOW)):
        ellipse(cr, x, y, 14, 10)
        fill_stroke(cr, col)
    art.star(cr, 460, 450, 24)
    fill_stroke(cr, ORANGE)
    # gulls
    for (x, y) in ((300, 120), (340, 100), (250, 150)):
        cr.move_to(x - 14, y)
        cr.curve_to(x - 8, y - 8, x - 3, y - 8, x, y)
        cr.curve_to(x + 3, y - 8, x + 8, y - 8, x + 14, y)
        rgb(cr, INK)
        cr.set_line_width(2.5)
        cr.stroke()
    art.save_jpeg(s, out)


def border(out, kind):
    w, h = CANVAS
    s, cr = art.surface(w, h)
    band = 34
    cr.rectangle(4, 4, w - 8, h - 8)
    cr.rectangle(4 + band, 4 + band, w - 8 - 2 * band, h - 8 - 2 * band)
    cr.set_fill_rule(art.cairo.FILL_RULE_EVEN_ODD)
    fill_stroke(cr, (0.93, 0.86, 0.62) if kind == 1 else (0.80, 0.88, 1.0), INK, 3)
    cr.set_fill_rule(art.cairo.FILL_RULE_WINDING)
    # leaves and footprints, or stars and dots, in turn along the band
    spots = []
    for x in range(30, w - 20, 46):
        spots += [(x, 4 + band / 2), (x, h - 4 - band / 2)]
    for y in range(76, h - 60, 46):
        spots += [(4 + band / 2, y), (w - 4 - band / 2, y)]
    cols = [art.RED, ORANGE, YELLOW, GREEN, BLUE, art.PURPLE, art.PINK]
    for i, (x, y) in enumerate(spots):
        alt = (i // 2) % 2 == 0      # spots come in pairs from opposite sides
        if kind == 1:
            if alt:
                ellipse(cr, x, y, 12, 6, 0.6 if (i // 4) % 2 else -0.6)
                fill_stroke(cr, GREEN if i % 4 else GRASS2, DKGREEN, 1.5)
            else:
                cr.save()
                cr.translate(x - 10, y - 11)
                cr.scale(0.2, 0.2)
                footprint(cr)
                cr.restore()
        else:
            if alt:
                art.star(cr, x, y, 12)
            else:
                circle(cr, x, y, 7)
            fill_stroke(cr, cols[i % len(cols)], INK, 1.5)
    art.save_bmp(s, out)


def stamp_surface(w, h):
    """A 200 x 200 picture whose stamp area is w x h in the top-left corner,
    with a context that maps a 100 x 100 drawing into that area (1-pixel clear edge)."""
    s, cr = art.surface(200, 200)
    cr.save()
    cr.translate(2, 2)
    cr.scale((w - 4) / 100.0, (h - 4) / 100.0)
    return s, cr


def footprint(cr):
    art.dino_footprint(cr, 50, 51, 90, BROWN, INK, 2.5)


def egg(cr):
    art.egg(cr, 50, 52, 84, 92, spots=GREEN)


def nostamp(cr):
    """The empty stamp, which takes a screen's stamp away: an empty place
    (a dashed square) with a red "no" sign over it."""
    rrect(cr, 8, 8, 84, 84, 12)
    rgb(cr, art.STONE)
    cr.set_line_width(5)
    cr.set_dash([10, 7])
    cr.stroke()
    cr.set_dash([])
    circle(cr, 50, 50, 33)
    cr.move_to(27, 73)
    cr.line_to(73, 27)
    rgb(cr, INK)
    cr.set_line_width(14)
    cr.stroke_preserve()
    rgb(cr, art.RED)
    cr.set_line_width(9)
    cr.stroke()


STAMPS = {'Footprint': footprint, 'Egg': egg, 'None': nostamp}

WOOD = (0.86, 0.64, 0.40)
WOOD2 = (0.74, 0.52, 0.30)
PAPER = (1.0, 1.0, 0.98)


def planks(cr, x, y, w, h, vertical=False):
    """A wooden board with its grain."""
    cr.rectangle(x, y, w, h)
    rgb(cr, WOOD)
    cr.fill()
    rgb(cr, WOOD2)
    cr.set_line_width(1.5)
    if vertical:
        for gx in range(int(x) + 9, int(x + w), 17):
            cr.move_to(gx, y)
            cr.curve_to(gx + 3, y + h * 0.3, gx - 3, y + h * 0.6, gx, y + h)
    else:
        for gy in range(int(y) + 8, int(y + h), 11):
            cr.move_to(x, gy)
            cr.curve_to(x + w * 0.3, gy + 2, x + w * 0.6, gy - 2, x + w, gy)
    cr.stroke()


def drawing(out):
    """The drawing screen: top bar, canvas, tool shelf and crayon tray."""
    s, cr = art.surface(800, 600)
    planks(cr, 0, 0, 800, 45)
    planks(cr, 740, 0, 60, 600, vertical=True)
    planks(cr, 0, 556, 740, 44)
    # the status area: a cream card the tool, the colours and "AaZz" sit on
    rrect(cr, 2, 2, 222, 40, 8)
    fill_stroke(cr, art.CREAM, INK, 2)
    # the shelf behind the tool buttons and the tray under the crayons
    rrect(cr, 742, 36, 57, 512, 6)
    fill_stroke(cr, lighter(WOOD, 0.3), INK, 2)
    rrect(cr, 40, 558, 535, 41, 6)
    fill_stroke(cr, lighter(WOOD, 0.3), INK, 2)
    # a little dinosaur watches from the tray's end
    art.cutedino(cr, 600, 598, 40, pose=dict(arm='wave', look=-0.6))
    # the paper
    cr.rectangle(0, 45, 740, 511)
    rgb(cr, PAPER)
    cr.fill()
    cr.rectangle(0.5, 45.5, 739, 510)
    rgb(cr, WOOD2)
    cr.set_line_width(1)
    cr.stroke()
    art.save_jpeg(s, out)


def main():
    a = art.generator_args()
    art.write_pictures(a.out, [('back1.jpg', back1), ('back2.jpg', back2), ('drawing.jpg', drawing),
                               ('border1.bmp', border, 1), ('border2.bmp', border, 2)])
    for n, (name, w, h) in enumerate(contentlists.stamps(os.path.join(a.data, 'stamps.txt')), 1):
        if name not in STAMPS:
            sys.exit(f'no drawing for the stamp {name}')
        s, cr = stamp_surface(w, h)
        STAMPS[name](cr)
        cr.restore()
        art.save_bmp(s, os.path.join(a.out, 'stamp%02d.bmp' % n))

if __name__ == '__main__':
    main()
