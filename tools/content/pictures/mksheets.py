#!/usr/bin/env python3
"""The picture sheets cut at start-up: small buttons, large pictures, pointer
shapes, balloons, window frames, the guide, and the chooser's stone panel.

Every cell sits exactly where the program cuts it (layout.py); outside the
cells the sheets are pure black, the transparent value.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import icons  # noqa: E402
import layout  # noqa: E402
from art import (INK, WHITE, CREAM, YELLOW, ORANGE, RED, PINK, PURPLE, BLUE, GREEN, BROWN, GREY, TEAL,  # noqa: E402
                 STONE, STONE2, fill_stroke, rrect, circle, ellipse, poly, smooth, star, rgb, text,
                 lighter, darker)
from icons import line  # noqa: E402


def plate(cr, x, y, w, h, hot, r=9):
    """A button plate filling the cell (x, y, w, h) less a one-pixel margin."""
    if hot:
        rrect(cr, x + 2.5, y + 2.5, w - 5, h - 5, r)
        fill_stroke(cr, (1.0, 0.93, 0.45), ORANGE, 2.4)
        rrect(cr, x + 4, y + 4, w - 8, (h - 8) * 0.45, r - 3)
        rgb(cr, WHITE, 0.45)
        cr.fill()
    else:
        rrect(cr, x + 2.5, y + 2.5, w - 5, h - 5, r)
        fill_stroke(cr, (0.93, 0.95, 1.0), INK, 1.8)
        rrect(cr, x + 4, y + 4, w - 8, (h - 8) * 0.45, r - 3)
        rgb(cr, WHITE, 0.7)
        cr.fill()


# --- a button looks as before once the pointer leaves it ------------------------
# The program draws a button's normal form over its highlighted form with black
# as the transparent value, so a pixel the highlighted form has and the normal
# form leaves transparent would stay behind as a rim. Such pixels of the normal
# form get the outline's ink.

def cover_footprint(s, normal, hot):
    """Gives the normal cell (x, y, w, h) a solid pixel wherever the
    highlighted cell has one (solid: at least half covered, as art.to_image
    cuts it)."""
    import numpy as np
    s.flush()
    px = np.ndarray((s.get_height(), s.get_stride() // 4, 4), np.uint8, s.get_data())
    x, y, w, h = (int(v) for v in normal)
    hx, hy = int(hot[0]), int(hot[1])
    base = px[y:y + h, x:x + w]
    missing = (px[hy:hy + h, hx:hx + w, 3] >= 128) & (base[:, :, 3] < 128)
    base[missing] = [round(c * 255) for c in reversed(INK)] + [255]  # BGRA
    s.mark_dirty()


def smllicon(out):
    s, cr = art.surface(800, 600)
    for j in range(70):
        for hot in (0, 1):
            x, y, w, h = layout.small_button_cell(j, hot)
            plate(cr, x, y, w, h, hot)
            art.clip_cell(cr, (x, y, w, h), 2)
            cr.translate(x + w / 2, y + h / 2)
            if hot:
                cr.scale(1.08, 1.08)
            icons.ICONS[j](cr)
            cr.restore()
    for j in range(70):
        cover_footprint(s, layout.small_button_cell(j, 0), layout.small_button_cell(j, 1))
    # the direction arrows of the animation editor's paths: 0 up-left, then clockwise
    for k in range(8):
        x, y, w, h = layout.small_frame_cell(k)
        ang = [-3 * math.pi / 4, -math.pi / 2, -math.pi / 4, 0, math.pi / 4, math.pi / 2,
               3 * math.pi / 4, math.pi][k]
        circle(cr, x + w / 2, y + h / 2, 17)
        fill_stroke(cr, (1.0, 1.0, 0.85), INK, 1.8)
        cr.save()
        cr.translate(x + w / 2, y + h / 2)
        icons.arrow(cr, ang, RED, 0.95)
        cr.restore()
    # the crayon outline: the program draws it with its bottom row just below
    # the page and flood-fills its inside from (9, 24), so the inside is one
    # region of one colour, drawn without smoothing, closed all round
    x, y, w, h = layout.CRAYON_OUTLINE
    cr.save()
    cr.translate(x, y)
    cr.set_antialias(art.cairo.ANTIALIAS_NONE)
    poly(cr, [(5, 40), (5, 14), (16.5, 1), (28, 14), (28, 40)])
    rgb(cr, INK)
    cr.fill()
    poly(cr, [(7, 39), (7, 15), (16.5, 4), (26, 15), (26, 39)])
    rgb(cr, WHITE)
    cr.fill()
    cr.restore()
    art.save_bmp(s, out)


def bigicons(out, first):
    s, cr = art.surface(800, 600)
    # the second sheet also carries picture 18 in a tenth cell (a fourth row)
    for k in range(10 if first == 9 else 9):
        n = first + k
        for hot in (0, 1):
            x, y, w, h = layout.large_cell(k, hot)
            if n not in icons.LARGE:
                continue
            if hot:
                rrect(cr, x + 4, y + 4, w - 8, h - 8, 22)
                fill_stroke(cr, (1.0, 0.93, 0.45), ORANGE, 4)
            else:
                rrect(cr, x + 4, y + 4, w - 8, h - 8, 20)
                fill_stroke(cr, (0.93, 0.96, 1.0), INK, 3)
            rrect(cr, x + 8, y + 8, w - 16, 30, 14)
            rgb(cr, WHITE, 0.55)
            cr.fill()
            cr.save()
            rrect(cr, x + 6, y + 6, w - 12, h - 12, 18)
            cr.clip()
            cr.translate(x, y)
            if hot:
                cr.translate(62, 62)
                cr.scale(1.06, 1.06)
                cr.translate(-62, -62)
            icons.LARGE[n](cr)
            cr.restore()
        if n in icons.LARGE:
            cover_footprint(s, layout.large_cell(k, 0), layout.large_cell(k, 1))
    art.save_bmp(s, out)


# --- pointer shapes ----------------------------------------------------------

def _arrow_ptr(cr):
    poly(cr, [(1, 1), (1, 22), (6.5, 17), (10.5, 26), (14.5, 24), (10.5, 15.5), (17.5, 15.5)])
    fill_stroke(cr, WHITE, INK, 2)


def _hand(cr):
    # finger tip at (11, 0)
    smooth(cr, [(9, 1), (13, 1), (14, 12), (19, 11), (23, 13), (27, 15), (28, 24), (24, 30), (12, 30),
                (7, 24), (3, 17), (6, 15), (9, 18)])
    fill_stroke(cr, (1.0, 0.86, 0.70), INK, 1.8)
    for x in (17, 21):
        cr.move_to(x, 13)
        cr.line_to(x, 19)
    rgb(cr, INK)
    cr.set_line_width(1.2)
    cr.stroke()


def _crayon_ptr(cr, col=RED):
    cr.save()
    cr.translate(1, 1)
    cr.rotate(math.atan2(1, 1))
    poly(cr, [(0, 0), (9, -4), (9, 4)])
    fill_stroke(cr, lighter(col, 0.3), INK, 1.5)
    rrect(cr, 9, -4.5, 26, 9, 2)
    fill_stroke(cr, col, INK, 1.5)
    cr.restore()


# The studio's pointers work at their top-left corner (the click point), so
# each is drawn with its working part there: the corner of a square, the
# centre of a circle, the rubbing end of an eraser, the middle of the spray,
# the dropper's tip, the broom's bristles.

def _along_diagonal(cr, angle=math.pi / 4):
    """Turns the frame so that x runs from the click point into the cell."""
    cr.translate(0.5, 0.5)
    cr.rotate(angle)


def _square_ptr(cr):
    for width, col in ((6, WHITE), (3.5, BLUE)):
        cr.rectangle(1.5, 1.5, 17, 14)
        fill_stroke(cr, None, col, width)
    cr.rectangle(0.5, 0.5, 19, 16)
    fill_stroke(cr, None, INK, 1.2)
    line(cr, [(0.5, 0.5), (5, 5)], INK, 1.6)


def _circle_ptr(cr):
    # a quarter of a circle round its centre, the click point, and its radius
    cr.move_to(0.5, 0.5)
    cr.line_to(20, 0.5)
    cr.arc(0.5, 0.5, 19.5, 0, math.pi / 2)
    cr.close_path()
    fill_stroke(cr, lighter(RED, 0.75), INK, 1.2)
    cr.arc(0.5, 0.5, 17, 0, math.pi / 2)
    fill_stroke(cr, None, RED, 3.5)
    circle(cr, 1, 1, 2.6)
    fill_stroke(cr, YELLOW, INK, 1)


def _eraser_ptr(big):
    def f(cr):
        length, width = (28, 15) if big else (22, 10)
        cr.save()
        _along_diagonal(cr)
        rrect(cr, 0, -width / 2, length, width, 2)
        fill_stroke(cr, PINK, INK, 1.4)
        rrect(cr, length * 0.55, -width / 2, length * 0.45, width, 2)
        fill_stroke(cr, BLUE, INK, 1.4)
        cr.restore()
    return f


def _spray_ptr(cr):
    cr.save()
    _along_diagonal(cr)
    poly(cr, [(0, 0), (12, -5), (12, 5)])
    fill_stroke(cr, lighter(TEAL, 0.6), None)
    rrect(cr, 12, -3, 5, 6, 1)
    fill_stroke(cr, GREY, INK, 1.2)
    rrect(cr, 17, -6, 16, 12, 3)
    fill_stroke(cr, TEAL, INK, 1.4)
    cr.restore()
    for (x, y) in ((1, 1), (4, 2), (2, 5), (6, 5), (8, 3), (3, 8)):
        circle(cr, x + 0.5, y + 0.5, 1.1)
        rgb(cr, RED)
        cr.fill()


def _dropper_ptr(cr):
    cr.save()
    _along_diagonal(cr)
    poly(cr, [(0, 0), (7, -3), (18, -3), (18, 3), (7, 3)])
    fill_stroke(cr, WHITE, INK, 1.3)
    rrect(cr, 18, -5, 12, 10, 3)
    fill_stroke(cr, RED, INK, 1.4)
    cr.restore()
    circle(cr, 1, 1, 1.6)
    rgb(cr, BLUE)
    cr.fill()


def _broom_ptr(cr):
    cr.save()
    _along_diagonal(cr)
    poly(cr, [(0, -7), (0, 7), (10, 4), (10, -4)])
    fill_stroke(cr, YELLOW, INK, 1.3)
    rrect(cr, 10, -2, 24, 4, 2)
    fill_stroke(cr, BROWN, INK, 1.2)
    cr.restore()
    for x in (2, 5, 8):
        line(cr, [(x, 0.5), (0.5, x)], darker(YELLOW, 0.3), 1)


def _bucket(cr):
    # the paint pours out at (4, 27)
    cr.save()
    cr.translate(18, 14)
    cr.rotate(0.7)
    poly(cr, [(-9, -7), (9, -7), (7, 10), (-7, 10)])
    fill_stroke(cr, GREY, INK, 1.5)
    ellipse(cr, 0, -7, 9, 3)
    fill_stroke(cr, BLUE, INK, 1.2)
    cr.restore()
    smooth(cr, [(9, 14), (6, 20), (4, 27), (8, 22)], True)
    fill_stroke(cr, BLUE, INK, 1.2)


def _target(cr):
    # aims with its centre, where the cross meets
    circle(cr, 16, 14, 10)
    fill_stroke(cr, None, INK, 4)
    circle(cr, 16, 14, 10)
    fill_stroke(cr, None, RED, 2)
    for (a, b) in (((16, 0), (16, 29)), ((2, 14), (30, 14))):
        cr.move_to(*a)
        cr.line_to(*b)
    rgb(cr, INK)
    cr.set_line_width(2)
    cr.stroke()
    circle(cr, 16, 14, 2)
    fill_stroke(cr, YELLOW, INK, 1)


def _shovel(cr):
    # blade tip at (5, 30)
    cr.save()
    cr.translate(5, 30)
    cr.rotate(math.pi / 4)
    poly(cr, [(0, 0), (-6, -8), (-5, -16), (5, -16), (6, -8)])
    fill_stroke(cr, GREY, INK, 1.5)
    rrect(cr, -2, -34, 4, 19, 1.5)
    fill_stroke(cr, BROWN, INK, 1.2)
    rrect(cr, -5, -38, 10, 5, 2)
    fill_stroke(cr, RED, INK, 1.2)
    cr.restore()


def _ibeam(cr):
    for (a, b) in (((1, 1), (9, 1)), ((5, 1), (5, 27)), ((1, 27), (9, 27))):
        cr.move_to(*a)
        cr.line_to(*b)
    rgb(cr, WHITE)
    cr.set_line_width(4.5)
    cr.set_line_cap(1)
    cr.stroke_preserve()
    rgb(cr, INK)
    cr.set_line_width(2.2)
    cr.stroke()


def _getbrush_ptr(cr):
    # the corner the child drags from, the dashed rectangle it draws, a star
    # for the brush it takes
    cr.set_line_width(1.5)
    cr.rectangle(1, 1, 19, 16)
    rgb(cr, WHITE)
    cr.stroke_preserve()
    cr.set_dash([3, 3])
    rgb(cr, INK)
    cr.stroke()
    cr.set_dash([])
    rgb(cr, INK)
    cr.set_line_width(2.5)
    cr.move_to(1, 9)
    cr.line_to(1, 1)
    cr.line_to(9, 1)
    cr.stroke()
    star(cr, 20, 18, 7)
    fill_stroke(cr, ORANGE, INK, 1.2)


def _wand(cr):
    cr.move_to(28, 28)
    cr.line_to(8, 8)
    rgb(cr, INK)
    cr.set_line_width(4)
    cr.stroke()
    star(cr, 5, 5, 5.5, 5, 0.45, -math.pi * 0.75)
    fill_stroke(cr, YELLOW, INK, 1.2)


POINTERS = [
    _arrow_ptr, _hand, _crayon_ptr,
    _square_ptr, _circle_ptr, _eraser_ptr(False),
    _bucket, _spray_ptr, _dropper_ptr, _getbrush_ptr,
    _target, _eraser_ptr(True), _broom_ptr, _shovel, _ibeam, _wand,
]


def cursors(out):
    s, cr = art.surface(800, 600)
    for k, f in enumerate(POINTERS):
        x, y, w, h = layout.pointer_cell(k)
        art.clip_cell(cr, (x, y, w, h), 0)
        cr.translate(x, y)
        f(cr)
        cr.restore()
    art.save_bmp(s, out)


# --- misc: the start marker and the balloons --------------------------------

def balloon(cr, x, y, w, h, tail_right):
    # the body spans the picture's width, so the text (from 20 pixels in,
    # wrapped at 108) stays inside its outline
    bx, by, bw, bh = x + 4, y + 5, w - 8, h - 22
    rrect(cr, bx, by, bw, bh, 16)
    tx = x + w - 22 if tail_right else x + 22
    tip = (x + w - 4, y + h - 4) if tail_right else (x + 4, y + h - 4)
    poly(cr, [(tx - 8, by + bh - 4), tip, (tx + 8, by + bh - 4)])
    rgb(cr, INK)
    cr.set_line_width(5)
    cr.set_line_join(1)
    cr.stroke_preserve()
    rgb(cr, (1.0, 1.0, 0.90))
    cr.fill()
    rrect(cr, bx, by, bw, bh, 16)
    rgb(cr, (1.0, 1.0, 0.90))
    cr.fill()
    rrect(cr, bx + 4, by + 4, bw - 8, bh - 8, 12)
    rgb(cr, (1.0, 0.93, 0.55))
    cr.set_line_width(2)
    cr.stroke()


def misc(out):
    s, cr = art.surface(800, 600)
    x, y, w, h = layout.START_MARKER
    star(cr, x + 8, y + 8, 6, 4, 0.35, 0)
    fill_stroke(cr, YELLOW, INK, 1.4)
    for k, right in ((0, False), (1, True)):
        x, y, w, h = layout.BALLOONS[k]
        balloon(cr, x, y, w, h, right)
    art.save_bmp(s, out)


# --- winanim: celebration pictures -------------------------------------------

def party(cr, x, y, w, h, words, hue):
    rrect(cr, x + 3.5, y + 3.5, w - 7, h - 7, 14)
    fill_stroke(cr, lighter(hue, 0.55), INK, 3)
    for i in range(9):
        cx = x + 10 + (w - 20) * ((i * 37) % 100) / 100
        cy = y + 10 + (h - 20) * ((i * 61) % 100) / 100
        star(cr, cx, cy, 4 + i % 3, 5)
        fill_stroke(cr, [YELLOW, PINK, BLUE, GREEN][i % 4], None)
    size = min(h * 0.32, w / max(4, len(words)) * 1.6)
    # white letters on a dark outline read on the pastel card
    text(cr, words, x + w / 2, y + h / 2 + size * 0.35, size, WHITE, darker(hue, 0.5), 'center', width=6)
    text(cr, words, x + w / 2, y + h / 2 + size * 0.35, size, WHITE, INK, 'center', width=2)


def party_balloons(cr, x, y, w, h):
    rrect(cr, x + 4, y + h - 30, w - 8, 26, 8)
    fill_stroke(cr, RED, INK, 2.5)
    text(cr, 'Hooray!', x + w / 2, y + h - 10, 19, WHITE, INK, 'center', width=3)
    for i, col in enumerate((YELLOW, PINK, BLUE, GREEN, ORANGE)):
        bx = x + 18 + i * (w - 36) / 4
        by = y + 18 + (i % 2) * 12
        cr.move_to(bx, by + 14)
        cr.curve_to(bx - 4, by + 30, bx + 4, by + 40, bx, y + h - 30)
        rgb(cr, INK)
        cr.set_line_width(1.2)
        cr.stroke()
        ellipse(cr, bx, by, 11, 14)
        fill_stroke(cr, col, INK, 2)
        ellipse(cr, bx - 4, by - 5, 3, 4)
        rgb(cr, WHITE, 0.7)
        cr.fill()


def winanim(out):
    s, cr = art.surface(800, 600)
    hues = [RED, BLUE, GREEN, PURPLE, ORANGE, PINK, BLUE, GREEN]
    words = ['Great!', 'Super!', 'Well done!', 'Yay!', 'You did it!', 'Wow!', 'Hooray!', 'Terrific!']
    for k in range(8):
        party(cr, *layout.window_cell(k), words[k], hues[k])
    for k in range(4):
        x, y, w, h = layout.window_cell(8 + k)
        if k == 1:
            party_balloons(cr, x, y, w, h)
        else:
            party(cr, x, y, w, h, ['Yippee!', '', 'Hurray!', 'Bravo!'][k], [GREEN, RED, PURPLE, ORANGE][k])
    # dancing dinosaurs: rows 2 and 3, columns 0-7
    for k in range(16):
        x, y, w, h = layout.window_cell(16 + k)
        c = k % 8
        row = k // 8
        arm = [1.0, -0.2, 0.6, 0.9, -0.4, 0.8, 0.2, 1.0][c]
        body = [GREEN, PURPLE][row] if True else GREEN
        pose = dict(arm=arm, step=[-1, 0, 1, 0, -1, 1, 0, 1][c], mouth='open' if c % 2 else 'smile',
                    bounce=c % 2, head=[-0.15, 0.1, -0.05, 0.15, -0.1, 0.05, 0.12, -0.12][c], tail=c % 3 - 1)
        art.clip_cell(cr, (x, y, w, h), 2)
        art.cutedino(cr, x + w / 2 - 2, y + h - 3, h * 0.84, body=body,
                     belly=YELLOW if row == 0 else (1.0, 0.8, 0.9), pose=pose,
                     facing=1 if (c // 2) % 2 == 0 else -1)
        for (dx, dy) in ((8, 10), (w - 12, 14)):
            star(cr, x + dx, y + dy, 4, 4, 0.4)
            fill_stroke(cr, YELLOW, None)
        cr.restore()
    art.save_bmp(s, out)


# --- ddanim: the guide ---------------------------------------------------------

def buddy(cr, x, y, w, h, pose):
    """The guide's flying friend, a little Pteranodon, in one of its poses."""
    import dinoart
    cx, cy = x + w / 2, y + h / 2
    phase = [0.0, 0.25, 0.12, 0.3, 0.2, 0.05, 0.22][pose % 7]
    tilt = [0.0, -0.12, 0.1, -0.2, 0.15, 0.05, -0.05][pose % 7]
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(tilt)
    cr.translate(-cx, -cy)
    dinoart.draw(cr, 5, x + 8, y + 16, w - 16, h - 36, phase=phase, flip=pose in (2, 3),
                 eyes_closed=(pose == 6))
    cr.restore()


def ddanim(out):
    s, cr = art.surface(800, 600)
    # the guide itself, four arm positions: rest/wave, down-left, left, up-left
    points = [None, 0.75, 0.05, -0.5]
    for k, (x, y) in enumerate(layout.GUIDE_ARMS):
        w, h = layout.GUIDE_ARM_SIZE
        pose = dict(look=0.2 if k == 0 else -1.0, mouth='open' if k else 'smile')
        if points[k] is None:
            pose['arm'] = 0.2
        else:
            pose['point'] = points[k]
            pose['head'] = -0.1
        art.clip_cell(cr, (x, y, w, h))
        art.cutedino(cr, x + w * 0.42, y + h - 4, h * 0.78, pose=pose, facing=-1)
        cr.restore()
    # the flying friend: body poses and the question panel's frames
    for k, (x, y, w, h) in enumerate(layout.guide_body_cells()):
        art.clip_cell(cr, (x, y, w, h), 0)
        buddy(cr, x, y, w, h, k)
        cr.restore()
    # the egg at the guide's feet: eyes open and closed
    for k, (x, y, w, h) in enumerate(layout.GUIDE_EYES):
        ellipse(cr, x + w / 2, y + h - 9, w / 2 - 3, 6)
        fill_stroke(cr, (0.80, 0.62, 0.38), INK, 1.5)
        art.egg(cr, x + w / 2, y + h / 2 + 6, w - 10, h - 18, cracked=True)
        for ex in (x + w / 2 - 8, x + w / 2 + 8):
            if k == 0:
                circle(cr, ex, y + h / 2 - 2, 4.5)
                fill_stroke(cr, WHITE, INK, 1.2)
                circle(cr, ex + 1, y + h / 2 - 1.5, 2.2)
                rgb(cr, INK)
                cr.fill()
            else:
                cr.move_to(ex - 4, y + h / 2 - 2)
                cr.curve_to(ex - 2, y + h / 2 + 1, ex + 2, y + h / 2 + 1, ex + 4, y + h / 2 - 2)
                rgb(cr, INK)
                cr.set_line_width(1.8)
                cr.stroke()
    art.save_bmp(s, out)


# --- bigstone: the chooser's stone panel -------------------------------------

def bigstone(out):
    s, cr = art.surface(800, 600)
    W, H = layout.STONE_SIZE
    # the outline's curve stays inside the copied W x H with a margin
    smooth(cr, [(20, 32), (202, 17), (432, 22), (615, 17), (621, 203), (613, 412), (619, 488), (394, 484),
                (183, 490), (16, 482), (22, 298), (14, 127)])
    fill_stroke(cr, STONE, INK, 4)
    for i in range(40):
        cx = 20 + (i * 173) % 600
        cy = 20 + (i * 97) % 470
        ellipse(cr, cx, cy, 6 + i % 5, 3 + i % 3, i * 0.7)
        rgb(cr, STONE2 if i % 2 else lighter(STONE, 0.2))
        cr.fill()
    for (x, y, w, h) in layout.stone_cells():
        rrect(cr, x - 6, y - 6, w + 12, h + 12, 8)
        fill_stroke(cr, darker(STONE, 0.25), None)
        rrect(cr, x - 6, y - 6, w + 12, h + 12, 8)
        fill_stroke(cr, None, lighter(STONE, 0.3), 2)
    for (x, y) in layout.STONE_BUTTONS:
        rrect(cr, x - 4, y - 4, 61, 47, 10)
        fill_stroke(cr, darker(STONE, 0.2), None)
    art.save_bmp(s, out)


def main():
    a = art.generator_args()
    art.write_pictures(a.out, [('smllicon.bmp', smllicon), ('bigicon1.bmp', bigicons, 0), ('bigicon2.bmp', bigicons, 9),
                               ('cursors.bmp', cursors), ('misc.bmp', misc), ('winanim.bmp', winanim),
                               ('ddanim.bmp', ddanim), ('bigstone.bmp', bigstone)])

if __name__ == '__main__':
    main()
