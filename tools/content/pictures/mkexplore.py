#!/usr/bin/env python3
"""The pictures of the museum and the dinosaur digging.

museum    (JPEG 800 x 600) the museum hall: the list board, the plinth under
          the display case with the name slot, the fact labels, the host's
          corner, a fossil on the wall.
mussprt1  (BMP) the museum host: body frames 1-9 (151 x 208, upper-left
          corners (1, 1), (153, 1), (305, 1), (457, 1), (608, 1), (1, 210),
          (153, 210), (305, 210), (457, 210)); frames 1-4 idle, 5-9 the cheer
          for a right answer; detail frames 1-3 (75 x 75 at x 1, 77, 153,
          y 419) are the thinking bubbles over its head.
mussprt2  (BMP) the display case, x 1-271, y 40-309, transparent glass.
musmtag   (BMP 720 x 600) name tags and list entries (x 0/180/360 normal,
          pointed at, clicked; 36 rows each from y 0: the eight names, then
          Period from 280, Diet from 385, Habitat from 490), the Travel
          entries (x 540-719, 105 rows each: normal, pointed at, clicked) and
          the fact button (x 540-689 from y 314, 344, 374).
digsprte  (BMP) the discard label (x 2-180, y 1-54), the right sign (x 182-216,
          y 2-35), the wrong sign (x 218-252, y 2-35), the hole (112 x 113,
          upper-left (1, 58)).
digback   (JPEG 800 x 600) the dig site: twelve spots, the skeleton frame, the
          name and tries plates, the discard box.
DigEarth  (JPEG 800 x 600) the earth shovelled over a lost game.

The cells are where the program cuts them (see app/explore); entries and
buttons are copied opaque, so their edges are the panel colour they sit on.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import art  # noqa: E402
import dinoart  # noqa: E402
import dinogeom  # noqa: E402
from art import (INK, WHITE, CREAM, YELLOW, ORANGE, RED, GREEN, DKGREEN, BROWN, BLUE, TEAL, PURPLE, BONE,  # noqa: E402
                 BONE_INK, GRASS, GRASS2, SAND, EARTH, STONE, STONE2, SKY, SKY2, fill_stroke, rrect, circle,
                 ellipse, smooth, poly, rgb, text, lighter, darker, vgrad)

# The board the list entries and the fact buttons sit on: their cells' edges.
PANEL = (0.93, 0.84, 0.66)
WALL = (0.98, 0.90, 0.78)
WALL2 = (0.94, 0.82, 0.68)
FLOOR = (0.80, 0.60, 0.40)
WOOD = (0.66, 0.44, 0.26)
PIT = (0.32, 0.21, 0.13)
SOIL = (0.62, 0.44, 0.27)

WORDS = {
    2: ('Triassic', 'Jurassic', 'Mesozoic'),
    3: ('Herbivore', 'Carnivore', 'Omnivore'),
    4: ('Plains', 'Forest', 'Sea'),
    5: ('Walk', 'Swim', 'Fly'),
}
# List entry states: fill and outline of the tag.
STATES = [(WHITE, INK), (lighter(YELLOW, 0.35), ORANGE), (lighter(GREEN, 0.45), DKGREEN)]


def p(out, name):
    return os.path.join(out, name)


# ---------------------------------------------------------------- small icons

def icon_leaf(cr, cx, cy, r, col=GREEN):
    smooth(cr, [(cx - r, cy + r * 0.6), (cx - r * 0.3, cy - r), (cx + r, cy - r * 0.8), (cx + r * 0.2, cy + r * 0.5)])
    fill_stroke(cr, col, INK, 1.4)
    cr.move_to(cx - r, cy + r * 0.6)
    cr.line_to(cx + r * 0.5, cy - r * 0.5)
    rgb(cr, darker(col, 0.3))
    cr.set_line_width(1.2)
    cr.stroke()


def icon_meat(cr, cx, cy, r):
    ellipse(cr, cx + r * 0.2, cy - r * 0.15, r * 0.8, r * 0.6, -0.5)
    fill_stroke(cr, (0.85, 0.35, 0.30), INK, 1.4)
    cr.move_to(cx - r * 0.3, cy + r * 0.2)
    cr.line_to(cx - r, cy + r * 0.8)
    rgb(cr, INK)
    cr.set_line_width(4)
    cr.stroke()
    cr.move_to(cx - r * 0.3, cy + r * 0.2)
    cr.line_to(cx - r, cy + r * 0.8)
    rgb(cr, BONE)
    cr.set_line_width(2.2)
    cr.stroke()


def icon_period(cr, cx, cy, r, k):
    # three rock layers, the one of the period lit
    for i in range(3):
        y = cy + r * (0.6 - 0.6 * i)
        rrect(cr, cx - r, y - r * 0.28, 2 * r, r * 0.56, 3)
        fill_stroke(cr, (ORANGE if i == k else lighter(STONE, 0.2)), INK, 1.2)


def icon_plains(cr, cx, cy, r):
    cr.rectangle(cx - r, cy, 2 * r, r * 0.5)
    fill_stroke(cr, GRASS, INK, 1.2)
    for i in range(4):
        x = cx - r * 0.8 + i * r * 0.5
        cr.move_to(x, cy)
        cr.line_to(x + 2, cy - r * 0.5)
    rgb(cr, DKGREEN)
    cr.set_line_width(1.6)
    cr.stroke()
    circle(cr, cx + r * 0.5, cy - r * 0.6, r * 0.3)
    fill_stroke(cr, YELLOW, INK, 1.2)


def icon_tree(cr, cx, cy, r):
    cr.rectangle(cx - r * 0.15, cy, r * 0.3, r * 0.9)
    fill_stroke(cr, BROWN, INK, 1.2)
    circle(cr, cx, cy - r * 0.2, r * 0.7)
    fill_stroke(cr, DKGREEN, INK, 1.2)


def icon_wave(cr, cx, cy, r):
    for j in range(2):
        y = cy - r * 0.3 + j * r * 0.6
        cr.move_to(cx - r, y)
        for i in range(2):
            x = cx - r + i * r
            cr.curve_to(x + r * 0.25, y - r * 0.4, x + r * 0.75, y + r * 0.4, x + r, y)
        rgb(cr, BLUE)
        cr.set_line_width(3)
        cr.stroke()


def icon_foot(cr, cx, cy, r):
    ellipse(cr, cx, cy + r * 0.25, r * 0.45, r * 0.5)
    fill_stroke(cr, BROWN, INK, 1.2)
    for a in (-0.7, 0.0, 0.7):
        cr.move_to(cx, cy)
        cr.line_to(cx + math.sin(a) * r, cy - math.cos(a) * r)
    rgb(cr, BROWN)
    cr.set_line_width(4)
    cr.stroke()


def icon_wing(cr, cx, cy, r):
    poly(cr, [(cx - r, cy + r * 0.4), (cx, cy - r * 0.6), (cx + r, cy + r * 0.1), (cx + r * 0.2, cy + r * 0.1)])
    fill_stroke(cr, PURPLE, INK, 1.4)


def fact_icon(cr, k, i, cx, cy, r=11):
    if k == 2:
        icon_period(cr, cx, cy, r, i)
    elif k == 3:
        if i in (0, 2):
            icon_leaf(cr, cx - (4 if i == 2 else 0), cy, r * (0.8 if i == 2 else 1))
        if i in (1, 2):
            icon_meat(cr, cx + (5 if i == 2 else 0), cy + (3 if i == 2 else 0), r * (0.8 if i == 2 else 1))
    elif k == 4:
        (icon_plains, icon_tree, icon_wave)[i](cr, cx, cy, r)
    else:
        (icon_foot, icon_wave, icon_wing)[i](cr, cx, cy, r)


# ---------------------------------------------------------------- musmtag

def tag(cr, x, y, w, h, state):
    """A list entry's tag inside the cell whose top-left is (x, y), w x h; the
    cell's two outer rows and columns stay the panel colour."""
    cr.rectangle(x, y, w, h)
    rgb(cr, PANEL)
    cr.fill()
    fill, ink = STATES[state]
    rrect(cr, x + 3, y + 3, w - 6, h - 6, 8)
    fill_stroke(cr, fill, ink, 2.4 if state else 2.0)


def musmtag(dinos, out):
    s, cr = art.surface(720, 600)
    cr.rectangle(0, 0, 720, 600)
    rgb(cr, PANEL)
    cr.fill()
    # The eight names, one 35-row step each; the cell is 36 rows so that the
    # tag the museum shows (rows 35a-34 .. 35a-1) is the entry's middle.
    for col in range(3):
        for d in dinos[:8]:
            a = d['number']
            x, y = 180 * col, 35 * (a - 1)
            tag(cr, x, y, 180, 36, col)
            face_box = (x + 26, y + 18)
            cr.save()
            cr.rectangle(x + 6, y + 5, 40, 26)
            cr.clip()
            dinoart.face(cr, a, face_box[0], face_box[1], 22)
            cr.restore()
            name = d['name']
            size = 16
            while art.text_width(cr, name, size) > 126 and size > 10:
                size -= 1
            text(cr, name, x + 48, y + 24, size)
    # Period, Diet, Habitat: three entries each.
    for k, start in ((2, 280), (3, 385), (4, 490)):
        for col in range(3):
            for i in range(3):
                x, y = 180 * col, start + 35 * i
                tag(cr, x, y, 180, 36, col)
                fact_icon(cr, k, i, x + 24, y + 18)
                text(cr, WORDS[k][i], x + 44, y + 24, 17)
    # Travel: column 540, each entry's three states one under the other.
    for i in range(3):
        for st in range(3):
            y = 105 * i + 35 * st
            tag(cr, 540, y, 180, 36, st)
            fact_icon(cr, 5, i, 540 + 24, y + 18)
            text(cr, WORDS[5][i], 540 + 44, y + 24, 17)
    # The fact button: normal, pointed at, clicked; a magnifier and a window
    # for the answer the program writes from 72 pixels in.
    for j, (fill, ink) in enumerate(((lighter(BLUE, 0.55), INK), (lighter(YELLOW, 0.3), ORANGE),
                                     (lighter(GREEN, 0.4), DKGREEN))):
        y = 314 + 30 * j
        cr.rectangle(540, y, 150, 32)
        rgb(cr, PANEL)
        cr.fill()
        rrect(cr, 542, y + 2, 146, 28, 8)
        fill_stroke(cr, fill, ink, 2.2)
        rrect(cr, 606, y + 4, 78, 24, 5)
        fill_stroke(cr, WHITE, ink, 1.4)
        circle(cr, 566, y + 14, 8)
        fill_stroke(cr, lighter(SKY, 0.5), INK, 2.2)
        cr.move_to(572, y + 20)
        cr.line_to(580, y + 27)
        rgb(cr, INK)
        cr.set_line_width(3.5)
        cr.stroke()
    art.save_bmp(s, out)


# ---------------------------------------------------------------- the host

def host_frame(cr, x, y, f):
    """Body frame f (1-9) in the 151 x 208 cell at (x, y): the museum's
    guide, a purple dinosaur with a bow tie, facing the display case."""
    cr.save()
    cr.rectangle(x, y, 150, 206)
    cr.clip()
    idle = {1: dict(arm=0.0, look=-0.5),
            2: dict(arm=0.2, look=-0.8, head=-0.06),
            3: dict(arm='point', look=-1.0, head=-0.1, mouth='open'),
            4: dict(arm=0.1, look=-0.3, eyes='closed')}
    cheer = {5: dict(arm=0.6, mouth='open', bounce=0.5),
             6: dict(arm=1.0, mouth='open', bounce=1.5, eyes='closed'),
             7: dict(arm='wave', mouth='o', bounce=2.2),
             8: dict(arm=1.0, mouth='open', bounce=1.2, eyes='wink'),
             9: dict(arm=0.5, mouth='smile', bounce=0.2)}
    pose = idle.get(f) or cheer[f]
    feet = y + 204
    if f >= 5:
        # a little star burst behind the cheering host
        for k in range(5):
            a = k * 1.26 + f
            art.star(cr, x + 75 + 58 * math.cos(a), y + 60 + 40 * math.sin(a), 9)
            fill_stroke(cr, YELLOW, ORANGE, 1.5)
    art.cutedino(cr, x + 76, feet, 136, body=PURPLE, belly=lighter(PINK_, 0.2), spikes=TEAL, pose=pose,
                 facing=-1)
    # the bow tie, under the chin (the head is up and to the left)
    lift = pose.get('bounce', 0.0) * 136 / 100.0 * 6
    bx, by = x + 63, feet - 75 - lift
    poly(cr, [(bx - 11, by - 7), (bx, by), (bx - 11, by + 7)])
    fill_stroke(cr, RED, INK, 1.6)
    poly(cr, [(bx + 11, by - 7), (bx, by), (bx + 11, by + 7)])
    fill_stroke(cr, RED, INK, 1.6)
    circle(cr, bx, by, 3)
    fill_stroke(cr, RED, INK, 1.4)
    cr.restore()


PINK_ = art.PINK


def bubble(cr, x, y, d):
    """Detail frame d (1-3) in the 75 x 75 cell at (x, y): thinking bubbles
    that grow into a question mark."""
    circle(cr, x + 10, y + 66, 4)
    fill_stroke(cr, WHITE, INK, 1.6)
    if d >= 2:
        circle(cr, x + 22, y + 54, 7)
        fill_stroke(cr, WHITE, INK, 1.8)
    if d >= 3:
        ellipse(cr, x + 46, y + 26, 24, 20)
        fill_stroke(cr, WHITE, INK, 2.0)
        text(cr, '?', x + 46, y + 36, 28, fill=BLUE, align='center')


def mussprt1(out):
    s, cr = art.surface(760, 500)
    corners = [(1, 1), (153, 1), (305, 1), (457, 1), (608, 1), (1, 210), (153, 210), (305, 210), (457, 210)]
    for f, (x, y) in enumerate(corners, 1):
        host_frame(cr, x, y, f)
    for d, e in enumerate((1, 77, 153), 1):
        cr.save()
        cr.rectangle(e + 1, 420, 73, 73)
        cr.clip()
        bubble(cr, e, 419, d)
        cr.restore()
    art.save_bmp(s, out)


# ---------------------------------------------------------------- the display case

def mussprt2(out):
    s, cr = art.surface(280, 320)
    x0, y0, x1, y1 = 1, 40, 271, 309
    # frame: brass posts and a wooden cornice; the glass stays transparent
    for x in (x0, x1 - 9):
        rrect(cr, x, y0 + 14, 10, y1 - y0 - 14, 3)
        fill_stroke(cr, (0.86, 0.66, 0.26), INK, 2)
    rrect(cr, x0, y0, x1 - x0, 18, 5)
    fill_stroke(cr, WOOD, INK, 2)
    rrect(cr, x0 + 90, y0 + 3, 90, 12, 4)
    fill_stroke(cr, (0.95, 0.80, 0.40), INK, 1.4)
    cr.rectangle(x0 + 10, y1 - 3, x1 - x0 - 19, 3)
    rgb(cr, (0.86, 0.66, 0.26))
    cr.fill()
    # glints on the glass
    for (a, b, w) in (((30, 80), (60, 50), 3), ((40, 100), (80, 60), 2), ((230, 260), (255, 235), 3)):
        cr.move_to(x0 + a[0], y0 + a[1])
        cr.line_to(x0 + b[0], y0 + b[1])
        rgb(cr, (0.92, 0.97, 1.0))
        cr.set_line_width(w)
        cr.stroke()
    art.save_bmp(s, out)


# ---------------------------------------------------------------- the museum hall

def museum(out):
    s, cr = art.surface(800, 600)
    vgrad(cr, 0, 0, 800, 440, WALL, WALL2)
    # wall panelling and floor
    for x in range(0, 800, 100):
        cr.move_to(x, 0)
        cr.line_to(x, 440)
    rgb(cr, darker(WALL2, 0.06))
    cr.set_line_width(2)
    cr.stroke()
    vgrad(cr, 0, 440, 800, 160, FLOOR, darker(FLOOR, 0.15))
    for y in range(460, 600, 28):
        cr.move_to(0, y)
        cr.line_to(800, y)
    rgb(cr, darker(FLOOR, 0.25))
    cr.set_line_width(1.5)
    cr.stroke()
    cr.rectangle(0, 432, 800, 10)
    fill_stroke(cr, WOOD, INK, 2)
    # title over the case
    rrect(cr, 300, 6, 170, 36, 10)
    fill_stroke(cr, (0.62, 0.30, 0.55), INK, 3)
    text(cr, 'Dino ID', 385, 33, 26, fill=WHITE, align='center')
    # the list board: entries from (13, 51)
    rrect(cr, 4, 8, 198, 340, 12)
    fill_stroke(cr, PANEL, WOOD, 5)
    text(cr, 'Who is it?', 103, 38, 20, fill=(0.55, 0.25, 0.50), align='center')
    # plinth with the name slot (the name tag goes at x 299-478, y 329-363)
    rrect(cr, 238, 316, 296, 60, 6)
    fill_stroke(cr, PANEL, WOOD, 4)
    rrect(cr, 302, 332, 174, 28, 8)
    fill_stroke(cr, (0.98, 0.94, 0.86), (0.6, 0.5, 0.4), 2)
    text(cr, '?', 389, 354, 24, fill=(0.6, 0.5, 0.4), align='center')
    cr.rectangle(250, 376, 272, 56)
    fill_stroke(cr, darker(PANEL, 0.15), WOOD, 3)
    # the fact console, its labels above each button
    rrect(cr, 212, 446, 344, 148, 12)
    fill_stroke(cr, PANEL, WOOD, 5)
    labels = (('When?', 'Period', 297, 470, 2), ('Food', 'Diet', 466, 470, 3),
              ('Home', 'Habitat', 297, 541, 4), ('Moves', 'Travel', 466, 541, 5))
    for short, word, x, y, k in labels:
        fact_icon(cr, k, {2: 1, 3: 0, 4: 1, 5: 0}[k], x - 58, y - 7, 9)
        text(cr, word, x - 44, y, 15, fill=(0.45, 0.25, 0.45))
    # the host's corner: a window with the sky and a step to stand on
    rrect(cr, 600, 40, 170, 150, 8)
    fill_stroke(cr, SKY2, WOOD, 6)
    art.cloud(cr, 640, 90, 70)
    cr.move_to(685, 40)
    cr.line_to(685, 190)
    cr.move_to(600, 115)
    cr.line_to(770, 115)
    rgb(cr, WOOD)
    cr.set_line_width(4)
    cr.stroke()
    rrect(cr, 592, 290, 170, 22, 6)
    fill_stroke(cr, (0.62, 0.30, 0.55), INK, 2.5)
    # a fossil skull on the wall at the right and a fern by the list
    rrect(cr, 588, 336, 196, 96, 10)
    fill_stroke(cr, (0.86, 0.78, 0.64), WOOD, 4)
    dinoart.bone_shape(cr, 'skull', 600, 344, 80, 80)
    dinoart.bone_shape(cr, 'neck and back', 676, 352, 100, 60)
    for k in range(7):
        a = -2.6 + k * 0.35
        smooth(cr, [(100, 560), (100 + 40 * math.cos(a), 560 + 60 * math.sin(a)),
                    (100 + 80 * math.cos(a), 560 + 95 * math.sin(a))], False)
        rgb(cr, DKGREEN)
        cr.set_line_width(7)
        cr.stroke()
    rrect(cr, 70, 540, 60, 56, 8)
    fill_stroke(cr, ORANGE, INK, 3)
    art.save_jpeg(s, out)


# ---------------------------------------------------------------- digging

COLUMNS = ((17, 141), (156, 283), (293, 442))
ROWS = ((25, 161), (169, 293), (300, 431), (439, 580))


def spot_rects():
    for s in range(12):
        (l, r), (t, b) = COLUMNS[s % 3], ROWS[s // 3]
        if s == 11:
            b = 570
        yield s, l, t, r, b


# The cells of "digsprte" the program copies opaque, each with the place on
# the screen it goes to: what is not label or sign is the background there.
OPAQUE_CELLS = (((2, 1, 179, 54), (538, 428)),      # the label, lower-left (538, 481)
                ((182, 2, 35, 34), (498, 362)),     # the right sign, lower-left (498, 395)
                ((218, 2, 35, 34), (500, 390)))     # the wrong sign, lower-left (500, 423)


def digsprte(out, background):
    s, cr = art.surface(260, 175)
    # the discard label, x 2-180, y 1-54
    rrect(cr, 5, 4, 172, 46, 10)
    fill_stroke(cr, YELLOW, INK, 3)
    text(cr, 'Not this one!', 91, 25, 17, align='center')
    text(cr, 'Toss it here', 91, 44, 15, fill=(0.5, 0.3, 0.1), align='center')
    # right sign (x 182-216, y 2-35) and wrong sign (x 218-252, y 2-35)
    circle(cr, 199, 19, 15)
    fill_stroke(cr, GREEN, INK, 2.4)
    cr.move_to(191, 19)
    cr.line_to(197, 26)
    cr.line_to(208, 11)
    rgb(cr, WHITE)
    cr.set_line_width(4)
    cr.stroke()
    circle(cr, 235, 19, 15)
    fill_stroke(cr, RED, INK, 2.4)
    for (a, b) in (((228, 12), (242, 26)), ((242, 12), (228, 26))):
        cr.move_to(*a)
        cr.line_to(*b)
    rgb(cr, WHITE)
    cr.set_line_width(4)
    cr.stroke()
    # the hole: 112 x 113, upper-left (1, 58); a round pit with a rim of dirt
    cr.save()
    cr.rectangle(2, 59, 110, 111)
    cr.clip()
    smooth(cr, [(57, 62), (96, 70), (109, 112), (98, 158), (57, 167), (14, 158), (4, 112), (18, 70)])
    fill_stroke(cr, lighter(SOIL, 0.1), INK, 2.4)
    smooth(cr, [(57, 70), (90, 78), (101, 112), (92, 150), (57, 159), (22, 150), (12, 112), (24, 78)])
    g_in = PIT
    fill_stroke(cr, g_in, darker(SOIL, 0.3), 2)
    for (x, y, r) in ((30, 95, 3), (80, 140, 4), (70, 90, 2.5), (40, 140, 3)):
        circle(cr, x, y, r)
        fill_stroke(cr, darker(STONE2, 0.2), None)
    cr.restore()
    import numpy as np
    from PIL import Image
    px = np.asarray(art.to_image(s, True)).copy()
    bg = np.asarray(background)
    for (x, y, w, h), (bx, by) in OPAQUE_CELLS:
        cellpx = px[y:y + h, x:x + w]
        clear = ~cellpx.any(axis=2)
        cellpx[clear] = bg[by:by + h, bx:bx + w][clear]
    Image.fromarray(px, 'RGB').save(out, 'BMP')


def mound(cr, l, t, r, b, k):
    """A dig spot: a patch of loose soil with pebbles where the hole will be
    (the hole picture covers x l..l+111, y b-112..b) and a little flag."""
    cx, cy = l + 56, b - 54
    ellipse(cr, cx, cy, 50, 40)
    fill_stroke(cr, lighter(SOIL, 0.15), darker(SOIL, 0.35), 2)
    ellipse(cr, cx - 6, cy - 8, 30, 18)
    fill_stroke(cr, lighter(SOIL, 0.3), None)
    for i in range(5):
        x = cx - 34 + (i * 23 + k * 7) % 68
        y = cy - 14 + (i * 13 + k * 5) % 30
        circle(cr, x, y, 2.5 + (i + k) % 3)
        fill_stroke(cr, STONE, darker(STONE2, 0.2), 1)
    fx, fy = r - 10, t + 14
    cr.move_to(fx, fy)
    cr.line_to(fx, fy + 38)
    rgb(cr, INK)
    cr.set_line_width(2.5)
    cr.stroke()
    poly(cr, [(fx, fy), (fx - 14, fy + 6), (fx, fy + 12)])
    fill_stroke(cr, (RED, ORANGE, TEAL, PURPLE)[k % 4], INK, 1.4)


def digback(out):
    s, cr = art.surface(800, 600)
    vgrad(cr, 0, 0, 800, 600, (0.93, 0.80, 0.56), (0.84, 0.66, 0.42))
    # the dig area, fenced with string and pegs
    rrect(cr, 8, 14, 444, 576, 14)
    fill_stroke(cr, (0.80, 0.62, 0.40), (0.55, 0.38, 0.22), 3)
    for x in (148, 288):
        cr.move_to(x, 18)
        cr.line_to(x, 586)
    for y in (165, 296, 435):
        cr.move_to(12, y)
        cr.line_to(448, y)
    rgb(cr, (0.96, 0.92, 0.80))
    cr.set_line_width(2)
    cr.set_dash([6, 5])
    cr.stroke()
    cr.set_dash([])
    for s_, l, t, r, b in spot_rects():
        mound(cr, l, t, r, b, s_)
    # tufts of grass between the dig and the frame
    for k in range(5):
        y = 120 + k * 110
        for a in (-0.5, 0.0, 0.5):
            cr.move_to(466, y)
            cr.line_to(466 + 14 * math.sin(a), y - 16 * math.cos(a))
        rgb(cr, GRASS2)
        cr.set_line_width(3)
        cr.stroke()
    # the skeleton frame (x 480-783, y 50-333) on a board
    text(cr, 'Fit the bones!', 631, 36, 22, fill=(0.45, 0.25, 0.12), align='center')
    rrect(cr, 472, 44, 318, 296, 12)
    fill_stroke(cr, WOOD, INK, 3)
    rrect(cr, 482, 52, 298, 280, 6)
    fill_stroke(cr, (0.95, 0.88, 0.72), darker(WOOD, 0.2), 2)
    # the name plate (the name from x 588, baseline 388: plain, so nothing
    # sits under the name's first letters) and the tries plate
    rrect(cr, 572, 362, 212, 34, 9)
    fill_stroke(cr, (0.99, 0.95, 0.84), INK, 2.5)
    rrect(cr, 572, 400, 212, 26, 9)
    fill_stroke(cr, (0.99, 0.95, 0.84), INK, 2.5)
    text(cr, 'Tries', 676, 420, 18, fill=(0.45, 0.25, 0.12), align='right')
    # the discard box (x 541-723, y 450-546): a wooden crate
    rrect(cr, 546, 486, 172, 60, 6)
    fill_stroke(cr, WOOD, INK, 3)
    for x in (590, 632, 674):
        cr.move_to(x, 488)
        cr.line_to(x, 544)
    rgb(cr, darker(WOOD, 0.25))
    cr.set_line_width(2)
    cr.stroke()
    ellipse(cr, 632, 486, 86, 10)
    fill_stroke(cr, PIT, INK, 2.5)
    for (x, a) in ((600, 0.4), (655, -0.3)):
        cr.save()
        cr.translate(x, 478)
        cr.rotate(a)
        dinoart.bone_shape(cr, 'arm', -20, -10, 40, 20)
        cr.restore()
    art.save_jpeg(s, out)
    return art.to_image(s, False)


def digearth(out):
    s, cr = art.surface(800, 600)
    vgrad(cr, 0, 0, 800, 600, (0.60, 0.42, 0.25), (0.42, 0.28, 0.16))
    # layers, pebbles, roots, a worm and a little fossil shell
    for k in range(7):
        y = 60 + k * 80
        cr.move_to(0, y)
        for x in range(0, 840, 80):
            cr.curve_to(x + 20, y - 10 + (k % 2) * 8, x + 60, y + 10, x + 80, y)
        rgb(cr, lighter((0.55, 0.38, 0.22), 0.12), 0.8)
        cr.set_line_width(5)
        cr.stroke()
    for i in range(90):
        x = (i * 173) % 800
        y = (i * 97 + (i // 7) * 31) % 600
        r = 3 + (i * 7) % 9
        ellipse(cr, x, y, r * 1.3, r)
        fill_stroke(cr, (STONE, STONE2, lighter(SOIL, 0.25))[i % 3], darker(SOIL, 0.4), 1.2)
    for x in (120, 430, 690):
        smooth(cr, [(x, 0), (x + 20, 60), (x - 10, 120), (x + 15, 170)], False)
        rgb(cr, (0.78, 0.62, 0.42))
        cr.set_line_width(4)
        cr.stroke()
    smooth(cr, [(300, 400), (320, 390), (340, 402), (360, 392), (380, 400)], False)
    rgb(cr, PINK_)
    cr.set_line_width(7)
    cr.stroke()
    for k in range(5):
        circle(cr, 560, 250, 22 - k * 4)
        fill_stroke(cr, lighter(STONE, 0.2) if k % 2 else STONE, darker(STONE2, 0.2), 1.4)
    art.save_jpeg(s, out)


def main():
    a = art.generator_args()
    dinos = dinogeom.load(os.path.join(a.data, 'dinosaurs.json'))
    art.write_pictures(a.out, [('museum.jpg', museum), ('mussprt1.bmp', mussprt1), ('mussprt2.bmp', mussprt2)])
    musmtag(dinos, p(a.out, 'musmtag.bmp'))
    background = digback(p(a.out, 'digback.jpg'))
    digsprte(p(a.out, 'digsprte.bmp'), background)
    digearth(p(a.out, 'DigEarth.jpg'))

if __name__ == '__main__':
    main()
