#!/usr/bin/env python3
"""The games' pictures: tic-tac-toe's board ("tictac"), guide ("ddanim2")
and wand ("ttt_wand"); concentration's cards ("cards"), background
("conback") and walking figure ("dinokid"). Tic-tac-toe's marks lie on the
fruit game's sheet "clear", which mkgames2.py draws whole.

Every cell sits where gamepics.py says the program cuts it; outside the cells
the sheets are pure black, the transparent value.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import dinoart  # noqa: E402
import gamepics as gp  # noqa: E402
from art import (INK, WHITE, CREAM, YELLOW, ORANGE, PINK, PURPLE, BLUE, GREEN, BROWN, SAND, BONE,  # noqa: E402
                 fill_stroke, rrect, circle, ellipse, smooth, star, rgb, text, lighter, darker)


# ---- tic-tac-toe -------------------------------------------------------------

def tictac(out):
    s, cr = art.surface(800, 600)
    art.landscape(cr, 800, 600, 250)
    art.palm(cr, 760, 560, 230)
    art.bush(cr, 560, 520, 240, 40)
    # the board: a wooden tray with nine cells, the lines in the gaps
    rrect(cr, 18, 84, 542, 438, 22)
    fill_stroke(cr, (0.80, 0.58, 0.36), INK, 4)
    rrect(cr, 24, 90, 530, 426, 18)
    fill_stroke(cr, (0.88, 0.68, 0.44), None)
    for (l, t, r, b) in gp.TTT_CELLS:
        rrect(cr, l + 1, t + 1, r - l - 2, b - t - 2, 12)
        fill_stroke(cr, (1.0, 0.96, 0.84), darker((0.88, 0.68, 0.44), 0.25), 2.5)
    for x in (178.5, 403):
        rrect(cr, x - 5, 96, 10, 416, 5)
        fill_stroke(cr, (0.55, 0.36, 0.20), None)
    for y in (226, 379.5):
        rrect(cr, 26, y - 5, 526, 10, 5)
        fill_stroke(cr, (0.55, 0.36, 0.20), None)
    text(cr, 'Tic Tac Toe', 32, 62, 40, YELLOW, INK, width=5)
    art.sun(cr, 730, 40, 24)
    art.save_jpeg(s, out)


def guide(cr, feet_x, feet_y, size, pose, facing=-1):
    art.cutedino(cr, feet_x, feet_y, size, body=GREEN, pose=pose, facing=facing)


def wand(cr, x0, y0, x1, y1, glow=False):
    """A wand from the hand (x0, y0) to its tip (x1, y1)."""
    cr.move_to(x0, y0)
    cr.line_to(x1, y1)
    rgb(cr, INK)
    cr.set_line_width(7)
    cr.stroke()
    cr.move_to(x0, y0)
    cr.line_to(x1, y1)
    rgb(cr, PURPLE)
    cr.set_line_width(4)
    cr.stroke()
    star(cr, x1, y1, 11 if glow else 9, 5)
    fill_stroke(cr, YELLOW, INK, 2)


def ddanim2(out):
    s, cr = art.surface(800, 600)
    # frames 1-4: resting, then looking and pointing at the top row
    points = {1: None, 2: -0.2, 3: -0.45, 4: -0.7}
    for f, rect in gp.GUIDE_REST.items():
        x, y, w, h = rect
        art.clip_cell(cr, rect)
        pose = dict(look=-0.6, mouth='smile' if f == 1 else 'open')
        if points[f] is None:
            pose['arm'] = 0.1
        else:
            pose['point'] = math.pi + points[f]
            pose['head'] = 0.12
        guide(cr, x + 123, y + h - 6, 90, pose)
        cr.restore()
    # frames 6-8: the guide leaning, waving, clapping
    for f, rect in gp.GUIDE_WIDE.items():
        x, y, w, h = rect
        art.clip_cell(cr, rect)
        pose = dict(arm={6: 0.8, 7: 'wave', 8: -0.3}[f], mouth='open', bounce=f % 2)
        guide(cr, x + w - 70, y + h - 4, 110, pose)
        cr.restore()
    art.save_bmp(s, out)


def ttt_wand(out):
    s, cr = art.surface(800, 600)
    # 17: the guide crouches to jump, wand held low
    x, y, w, h = gp.WAND_FRAMES[17]
    art.clip_cell(cr, (x, y, w, h))
    guide(cr, x + 52, y + h - 8, 100, dict(arm=-0.6, mouth='o', look=-0.5, step=0.4))
    cr.restore()
    # 18-21: floating up with the wand rising until it points at the board
    tips = {18: (150, 210), 19: (110, 150), 20: (80, 95), 21: (58, 61)}
    lifts = {18: 0, 19: 12, 20: 24, 21: 30}
    for f in (18, 19, 20, 21):
        x, y, w, h = gp.WAND_FRAMES[f]
        art.clip_cell(cr, (x, y, w, h))
        feet_x, feet_y = x + 165, y + h - 20 - lifts[f]
        # a little cloud of magic under the feet
        for k in range(3):
            ellipse(cr, feet_x - 30 + k * 28, feet_y + 8, 20, 8)
            fill_stroke(cr, lighter(PURPLE, 0.6), None)
        guide(cr, feet_x, feet_y, 110, dict(point=math.pi + 0.5 - 0.12 * (f - 18), mouth='open', look=-1.0,
                                            head=0.15, bounce=0))
        hand = (feet_x - 36, feet_y - 69 + (f - 18) * 5)
        tx, ty = tips[f]
        wand(cr, hand[0], hand[1], x + tx, y + ty, glow=f == 21)
        cr.restore()
    # the sparkles: a twinkle growing, bursting and fading
    for k, rect in enumerate(gp.SPARKLES):
        x, y, w, h = rect
        art.clip_cell(cr, rect)
        cx, cy = x + w / 2, y + h / 2
        r = [8, 14, 20, 16, 10][k]
        star(cr, cx, cy, r, 4, 0.35, k * 0.4)
        fill_stroke(cr, [YELLOW, WHITE, YELLOW, PINK, lighter(BLUE, 0.4)][k], INK, 1.5)
        for j in range(k + 1):
            a = j * 2 * math.pi / (k + 1) + k
            star(cr, cx + math.cos(a) * (r + 4), cy + math.sin(a) * (r + 4), 4, 4, 0.4)
            fill_stroke(cr, [PINK, YELLOW, WHITE][j % 3], None)
        cr.restore()
    art.save_bmp(s, out)


# ---- concentration -----------------------------------------------------------

CARD_COLOURS = [(1.0, 0.93, 0.70), (0.85, 0.95, 1.0), (0.90, 1.0, 0.86), (1.0, 0.88, 0.92),
                (0.94, 0.90, 1.0)]


# The animals with small heads are shown close up (the card clips them), so
# their eyes and smiles are large enough to read: (x, y, w, h) of the
# animal's box from the card's top-left corner. The others stand whole.
CARD_ANIMAL_BOX = {
    5: (-40, 6, 110, 90),
    6: (-76, 10, 150, 92),
    7: (-50, 5, 120, 110),
    8: (-57, 4, 130, 124),
}


def card_face(cr, rect, back=(1.0, 0.98, 0.92), edge=INK):
    x, y, w, h = rect
    rrect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 9)
    fill_stroke(cr, back, edge, 2.4)


def footprint(cr, cx, cy, size, col):
    art.dino_footprint(cr, cx, cy, size, col, INK, 1.8)


def fern(cr, cx, cy, size):
    cr.move_to(cx, cy + size / 2)
    cr.curve_to(cx - 4, cy, cx + 6, cy - size / 3, cx, cy - size / 2)
    rgb(cr, darker(GREEN, 0.3))
    cr.set_line_width(2.5)
    cr.stroke()
    for k in range(6):
        t = k / 6
        py = cy + size / 2 - t * size * 0.9
        for side in (-1, 1):
            ellipse(cr, cx + side * (size * 0.22 * (1 - t) + 4), py, size * 0.2 * (1 - t) + 3, 4, side * 0.4)
            fill_stroke(cr, GREEN, INK, 1.2)


def bone(cr, cx, cy, size, angle=-0.5):
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    rrect(cr, -size * 0.35, -5, size * 0.7, 10, 4)
    fill_stroke(cr, BONE, INK, 1.8)
    for sx in (-1, 1):
        for sy in (-1, 1):
            circle(cr, sx * size * 0.36, sy * 6, 7)
            fill_stroke(cr, BONE, INK, 1.8)
    rrect(cr, -size * 0.36, -4, size * 0.72, 8, 3)
    fill_stroke(cr, BONE, None)
    cr.restore()


def card_art(cr, p, rect, mouth=True):
    """Card picture p (1-19): the eight animals, then things of their world
    (mouth=False leaves the animal's mouth out, for the checks)."""
    x, y, w, h = rect
    card_face(cr, rect, CARD_COLOURS[p % len(CARD_COLOURS)])
    cx, cy = x + w / 2, y + h / 2
    cr.save()
    rrect(cr, x + 4, y + 4, w - 8, h - 8, 7)
    cr.clip()
    if p <= 8:
        bx, by, bw, bh = CARD_ANIMAL_BOX.get(p, (6, 16, w - 12, h - 30))
        dinoart.draw(cr, p, x + bx, y + by, bw, bh, phase=0.1, mouth=mouth)
    elif p == 9:
        art.egg(cr, cx, cy + 4, 44, 58)
    elif p == 10:
        art.egg(cr, cx, cy + 6, 44, 58, colour=(0.85, 0.95, 0.75), spots=ORANGE, cracked=True)
        ellipse(cr, cx, cy + 36, 30, 6)
        fill_stroke(cr, (0.80, 0.62, 0.38), INK, 1.5)
    elif p == 11:
        footprint(cr, cx, cy + 4, 46, (0.70, 0.50, 0.30))
    elif p == 12:
        art.volcano(cr, x + 8, y + h - 14, w - 16, 52)
        for k in range(3):
            circle(cr, cx - 8 + k * 8, y + 22 - k * 4, 6 + k)
            fill_stroke(cr, lighter((0.6, 0.6, 0.65), 0.3), INK, 1.2)
    elif p == 13:
        art.palm(cr, cx, y + h - 10, 76)
    elif p == 14:
        fern(cr, cx, cy + 4, 70)
    elif p == 15:
        bone(cr, cx, cy, 60)
    elif p == 16:
        art.sun(cr, cx, cy, 22)
    elif p == 17:
        # a nest with three eggs
        ellipse(cr, cx, cy + 22, 32, 13)
        fill_stroke(cr, BROWN, INK, 2)
        for k in (-1, 0, 1):
            art.egg(cr, cx + k * 17, cy + 8 - (k == 0) * 6, 20, 28, colour=[CREAM, (0.9, 0.95, 1.0), CREAM][k + 1])
        ellipse(cr, cx, cy + 24, 30, 7)
        fill_stroke(cr, darker(BROWN, 0.1), INK, 1.5)
    elif p == 18:
        # a shiny rock with an ammonite
        ellipse(cr, cx, cy + 6, 32, 26)
        fill_stroke(cr, (0.75, 0.72, 0.68), INK, 2)
        cr.new_path()
        for t in range(60):
            a = t * 0.3
            r = 2 + t * 0.33
            (cr.move_to if t == 0 else cr.line_to)(cx + math.cos(a) * r, cy + 6 + math.sin(a) * r)
        rgb(cr, (0.55, 0.42, 0.30))
        cr.set_line_width(3)
        cr.stroke()
    else:
        # a baby dinosaur waving
        art.cutedino(cr, cx - 4, y + h - 12, 66, body=PINK, belly=CREAM, pose=dict(arm='wave', mouth='open'))
    cr.restore()
    rrect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 9)
    rgb(cr, INK)
    cr.set_line_width(2.4)
    cr.stroke()


def card_back(cr, rect, squeeze=1.0):
    """The back of a card; squeeze < 1 draws it narrower, turning."""
    x, y, w, h = rect
    cw = max(8, (w - 4) * squeeze)
    bx = x + (w - cw) / 2
    rrect(cr, bx, y + 1.5, cw, h - 3, min(9, cw / 3))
    fill_stroke(cr, (0.30, 0.62, 0.40), INK, 2.4)
    if cw > 20:
        rrect(cr, bx + 5, y + 7, cw - 10, h - 14, min(6, cw / 4))
        fill_stroke(cr, None, YELLOW, 2)
        cr.save()
        cr.translate(x + w / 2, y + h / 2)
        cr.scale(squeeze, 1)
        footprint(cr, 0, 2, 30, YELLOW)
        cr.restore()


def card_edge(cr, rect, squeeze):
    """A card seen nearly edge-on, its face side showing."""
    x, y, w, h = rect
    cw = max(6, (w - 4) * squeeze)
    bx = x + (w - cw) / 2
    rrect(cr, bx, y + 3, cw, h - 6, min(6, cw / 3))
    fill_stroke(cr, (1.0, 0.98, 0.92), INK, 2.2)


def cards(out):
    s, cr = art.surface(800, 600)
    for p in range(1, gp.CARD_PICTURES + 1):
        rect = gp.card_picture(p)
        art.clip_cell(cr, rect, 0)
        card_art(cr, p, rect)
        cr.restore()
    card_back(cr, gp.CARD_BACK)
    # turning: narrowing back, the edge, the face side widening
    card_back(cr, gp.CARD_TURNING[0], 0.55)
    card_edge(cr, gp.CARD_TURNING[1], 0.12)
    for rect in (gp.CARD_TURNING[2], gp.CARD_TURNING_SPARE):
        card_edge(cr, rect, 0.55)
    # the removed-card face: an empty place with a faint footprint
    x, y, w, h = gp.CARD_REMOVED
    rrect(cr, x + 2, y + 2, w - 4, h - 4, 9)
    fill_stroke(cr, (0.93, 0.88, 0.72), darker((0.93, 0.88, 0.72), 0.35), 2.0)
    cr.set_dash([5, 4])
    rrect(cr, x + 7, y + 7, w - 14, h - 14, 6)
    fill_stroke(cr, None, darker((0.93, 0.88, 0.72), 0.25), 1.5)
    cr.set_dash([])
    footprint(cr, x + w / 2, y + h / 2 + 2, 30, (0.86, 0.80, 0.62))
    # the vanishing sparkles: three bursts, growing then scattering
    for k, rect in enumerate(gp.CARD_SPARKLES):
        x, y, w, h = rect
        art.clip_cell(cr, rect)
        for j in range(4 + 2 * k):
            t = (j * 0.37 + k * 0.2) % 1
            px = x + w / 2 + math.sin(j * 2.1 + k) * (6 + 5 * k)
            py = y + 10 + t * (h - 20)
            star(cr, px, py, 5 + (j % 3) + (2 - k), 4, 0.4, j)
            fill_stroke(cr, [YELLOW, WHITE, PINK, lighter(BLUE, 0.4)][j % 4], INK, 1.0)
        cr.restore()
    art.save_bmp(s, out)


def conback(out):
    s, cr = art.surface(800, 600)
    art.landscape(cr, 800, 600, 120, hills=True)
    # a sandy clearing where the cards lie and the little dinosaur walks
    smooth(cr, [(0, 70), (200, 60), (420, 74), (620, 58), (800, 70), (800, 600), (0, 600)])
    fill_stroke(cr, SAND, darker(SAND, 0.3), 2)
    for k in range(24):
        px, py = 20 + (k * 173) % 760, 430 + (k * 61) % 120
        ellipse(cr, px, py, 6 + k % 4, 3)
        rgb(cr, darker(SAND, 0.12))
        cr.fill()
    # faint places for the rows of cards
    for k in range(24):
        l, t, w, h = gp.card_place(k)
        rrect(cr, l - 2, t - 2, w + 4, h + 4, 10)
        fill_stroke(cr, lighter(SAND, 0.25), darker(SAND, 0.15), 1.5)
    art.bush(cr, 0, 600, 110, 36)
    art.palm(cr, 770, 560, 180)
    text(cr, 'Dino-Concentration', 400, 50, 34, YELLOW, INK, 'center', width=5)
    # the status line's strip: a plain band the numbers sit on
    x, y, w, h = gp.STATUS_STRIP
    rrect(cr, x - 10, y + 2, w + 10, h + 6, 10)
    fill_stroke(cr, (1.0, 0.95, 0.80), darker(SAND, 0.4), 2)
    art.save_jpeg(s, out)


def dinokid(out):
    s, cr = art.surface(800, 600)
    for c in range(16):
        rect = gp.walker_frame(c)
        x, y, w, h = rect
        art.clip_cell(cr, rect)
        col = c % 4
        if c < 4 or c >= 12:
            facing = 1 if c < 4 else -1
            pose = dict(step=[-1, 0, 1, 0][col], arm=[0.3, 0.0, -0.3, 0.0][col], bounce=col % 2,
                        mouth='smile', tail=col - 1)
        elif c < 8:
            facing = 1
            pose = dict(arm='wave' if col % 2 else 0.9, mouth='open', look=0.6)
        else:
            facing = -1
            pose = dict(arm=0.2, eyes='closed' if col == 2 else 'open', mouth='smile', look=-0.3,
                        head=0.1 * (col - 1))
        art.cutedino(cr, x + 75, y + h - 6, 110, body=(0.55, 0.80, 0.95), belly=YELLOW, spikes=PINK,
                     pose=pose, facing=facing)
        cr.restore()
    art.save_bmp(s, out)


def main():
    a = art.generator_args()
    art.write_pictures(a.out, [('tictac.jpg', tictac), ('ddanim2.bmp', ddanim2), ('ttt_wand.bmp', ttt_wand),
                               ('cards.bmp', cards), ('conback.jpg', conback), ('dinokid.bmp', dinokid)])


if __name__ == '__main__':
    main()
