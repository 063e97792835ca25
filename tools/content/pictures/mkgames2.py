#!/usr/bin/env python3
"""The pictures of the maze and the fruit game.

* "mazeback" (BMP sheet): the maze's tiles (a hedge wall in two looks, a
  wooden crate to push, a hedge with a hole knocked in it, the start nest,
  the exit door closed and open), the friendly dinosaur walking in four
  facings, four frames each, the little spiky enemies, the key turning, and
  the dizzy stars the caught dinosaur sees.
* "maze" (JPEG): the sandy floor of the maze and the panel under it.
* "clear" (BMP sheet): the basket carried by a hatchling (three frames each
  way), the ball, the fruits of each row and the bad fruit, the flier (the
  flying friend), the points shown, splats and the lost ball bursting. The
  program finds tic-tac-toe's marks and the studio's wiping figure ("Clear")
  under the same name, so this generator draws them into the sheet too: the
  marks where gamepics.py says, the three wiping frames of 100 x 100 at x 0,
  103 and 206, rows 460-559.
* "breakout" (JPEG): an orchard, branches along the top where the fruit
  hangs, grass at the bottom.

Cells are where gamecells.py says, each inside a one-pixel black margin.
"""
import math
import random
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import art  # noqa: E402
import dinoart  # noqa: E402
import gamecells as gc  # noqa: E402
import gamepics  # noqa: E402
from art import (INK, WHITE, YELLOW, ORANGE, RED, PINK, PURPLE, BLUE, GREEN, DKGREEN, BROWN,  # noqa: E402
                 GRASS, GRASS2, SAND, EARTH, STONE, GREY, fill_stroke, circle, ellipse, poly, smooth,
                 rrect, rgb, star, lighter, darker)


# ------------------------------------------------------------------ the maze

def hedge(cr, rect, second):
    """A wall tile that fills its whole cell (it is drawn opaque)."""
    x, y, w, h = rect
    base = DKGREEN if not second else darker(GRASS2, 0.1)
    cr.rectangle(x, y, w, h)
    rgb(cr, base)
    cr.fill()
    art.clip_cell(cr, rect, 0)
    for k in range(14):
        cx = x + ((k * 17) % w)
        cy = y + ((k * 29) % h)
        circle(cr, cx, cy, 7 + (k % 3))
        rgb(cr, lighter(base, 0.18 if k % 2 else 0.08))
        cr.fill()
    if second:  # a few flowers make the second look
        for (fx, fy, col) in ((0.25, 0.3, PINK), (0.7, 0.65, YELLOW), (0.4, 0.8, WHITE)):
            circle(cr, x + fx * w, y + fy * h, 3.2)
            fill_stroke(cr, col, INK, 1.0)
    cr.restore()
    cr.rectangle(x + 0.5, y + 0.5, w - 1, h - 1)
    rgb(cr, darker(base, 0.35))
    cr.set_line_width(1)
    cr.stroke()


def broken_hedge(cr, rect):
    """A wall an enemy broke: stumps and leaves on the floor (transparent)."""
    x, y, w, h = rect
    for (dx, dy, r) in ((0.2, 0.25, 8), (0.78, 0.3, 7), (0.3, 0.78, 7), (0.75, 0.75, 8)):
        circle(cr, x + dx * w, y + dy * h, r)
        fill_stroke(cr, GRASS2, INK, 1.2)
    for k in range(6):
        a = k * 1.05
        ellipse(cr, x + w / 2 + math.cos(a) * 9, y + h / 2 + math.sin(a) * 7, 4, 2, a)
        fill_stroke(cr, GREEN, INK, 0.8)


def crate(cr, rect):
    x, y, w, h = rect
    cr.rectangle(x, y, w, h)
    rgb(cr, darker(EARTH, 0.05))
    cr.fill()
    rrect(cr, x + 2, y + 2, w - 4, h - 4, 3)
    fill_stroke(cr, EARTH, INK, 1.8)
    for k in (1, 2):
        cr.move_to(x + 4, y + k * h / 3)
        cr.line_to(x + w - 4, y + k * h / 3)
    cr.move_to(x + 5, y + 5)
    cr.line_to(x + w - 5, y + h - 5)
    rgb(cr, darker(EARTH, 0.35))
    cr.set_line_width(2)
    cr.stroke()


def nest(cr, rect):
    """The start: a nest with an eggshell."""
    x, y, w, h = rect
    ellipse(cr, x + w / 2, y + h * 0.62, w * 0.42, h * 0.24)
    fill_stroke(cr, lighter(BROWN, 0.25), INK, 1.6)
    for k in range(7):
        cr.move_to(x + 6 + k * 6, y + h * 0.5)
        cr.line_to(x + 10 + k * 5, y + h * 0.78)
    rgb(cr, BROWN)
    cr.set_line_width(1.2)
    cr.stroke()
    art.egg(cr, x + w / 2, y + h * 0.42, 18, 22, cracked=True)


def door(cr, rect, opened):
    x, y, w, h = rect
    if opened:  # drawn transparent: it keeps a clear margin
        x, y, w, h = x + 1, y + 1, w - 2, h - 2
    cr.rectangle(x, y, w, h)
    rgb(cr, STONE)
    cr.fill()
    rrect(cr, x + 6, y + 4, w - 12, h - 5, 10)
    if opened:
        fill_stroke(cr, (0.98, 0.93, 0.55), INK, 1.8)
        art.star(cr, x + w / 2, y + h / 2, 9)
        fill_stroke(cr, YELLOW, ORANGE, 1.2)
        # the door swung open against the side
        poly(cr, [(x + 6, y + 5), (x + 14, y + 9), (x + 14, y + h - 4), (x + 6, y + h - 1)])
        fill_stroke(cr, BROWN, INK, 1.4)
    else:
        fill_stroke(cr, BROWN, INK, 1.8)
        for k in (1, 2):
            cr.move_to(x + 6 + k * (w - 12) / 3, y + 8)
            cr.line_to(x + 6 + k * (w - 12) / 3, y + h - 2)
        rgb(cr, darker(BROWN, 0.3))
        cr.set_line_width(1.2)
        cr.stroke()
        circle(cr, x + w / 2, y + h * 0.55, 4)
        fill_stroke(cr, YELLOW, INK, 1.2)
        rrect(cr, x + w / 2 - 1.5, y + h * 0.55, 3, 7, 1)
        rgb(cr, INK)
        cr.fill()


def player(cr, rect, facing, frame):
    """The friendly dinosaur, feet at row 80 and centred in its 99 x 99 cell."""
    x, y, w, h = rect
    step = math.sin(frame * math.pi / 2)
    pose = dict(step=step, bounce=abs(step) * 0.3, arm=0.2 * step)
    side = 1
    if facing == 3:
        side = -1
    elif facing == 2:
        pose.update(head=-0.35, look=0.0)
    elif facing == 4:
        side = -1
        pose.update(head=0.3, look=-0.5)
    art.clip_cell(cr, rect)
    art.cutedino(cr, x + 50 - 4 * side, y + 81, 72, pose=pose, facing=side)
    cr.restore()


def enemy(cr, rect, facing, frame):
    """A little round spiky critter that looks the way it walks."""
    x, y, w, h = rect
    cx, cy = x + w / 2, y + h / 2 + 3
    bob = (frame % 2) * 1.5
    art.clip_cell(cr, rect)
    # feet
    for k in (-1, 1):
        lift = 3 if (frame + (k > 0)) % 2 else 0
        ellipse(cr, cx + k * 9, y + h - 6 - lift, 6, 3.5)
        fill_stroke(cr, darker(PURPLE, 0.2), INK, 1.2)
    # spikes all round
    pts = []
    for k in range(18):
        a = k * math.pi / 9 + frame * 0.1
        r = 19 if k % 2 == 0 else 14
        pts.append((cx + math.cos(a) * r, cy - bob + math.sin(a) * r * 0.92))
    poly(cr, pts)
    fill_stroke(cr, PURPLE, INK, 1.6)
    circle(cr, cx, cy - bob, 12)
    rgb(cr, lighter(PURPLE, 0.25))
    cr.fill()
    dx, dy = {1: (1, 0), 2: (0, -1), 3: (-1, 0), 4: (0, 1)}[facing]
    for k in (-1, 1):
        ex = cx + k * 5 + dx * 4
        ey = cy - bob - 3 + dy * 3
        ellipse(cr, ex, ey, 4, 4.6)
        fill_stroke(cr, WHITE, INK, 1.0)
        circle(cr, ex + dx * 1.6, ey + dy * 1.6, 2)
        rgb(cr, INK)
        cr.fill()
    # a cheeky grin
    cr.move_to(cx - 5 + dx * 3, cy - bob + 6 + dy * 2)
    cr.curve_to(cx - 2 + dx * 3, cy - bob + 9 + dy * 2, cx + 2 + dx * 3, cy - bob + 9 + dy * 2,
                cx + 5 + dx * 3, cy - bob + 6 + dy * 2)
    rgb(cr, INK)
    cr.set_line_width(1.4)
    cr.stroke()
    cr.restore()


def key(cr, rect, frame):
    """A golden key, turning (frame 0 still, 1-3 the pick-up sparkle)."""
    x, y, w, h = rect
    cx, cy = x + w / 2, y + h / 2
    art.clip_cell(cr, rect)
    cr.save()
    cr.translate(cx, cy)
    cr.scale(1.0 - 0.28 * (frame % 2), 1.0)
    cr.rotate(-0.6 + 0.25 * frame)
    circle(cr, -9, 0, 8)
    fill_stroke(cr, YELLOW, INK, 1.6)
    circle(cr, -9, 0, 3)
    rgb(cr, darker(YELLOW, 0.35))
    cr.fill()
    rrect(cr, -2, -2.5, 20, 5, 2)
    fill_stroke(cr, YELLOW, INK, 1.4)
    for k in (0, 1):
        cr.rectangle(10 - 6 * k, 2, 3, 5)
        fill_stroke(cr, YELLOW, INK, 1.0)
    cr.restore()
    for k in range(frame):
        a = k * 2.1 + 0.4
        art.star(cr, cx + math.cos(a) * 15, cy + math.sin(a) * 15, 4 + k)
        fill_stroke(cr, WHITE, ORANGE, 0.8)
    cr.restore()


def dizzy(cr, rect, d):
    """Drawn over the caught dinosaur: stars circling its head."""
    x, y, w, h = rect
    art.clip_cell(cr, rect)
    cx, cy = x + w / 2 + 2, y + 22
    ellipse(cr, cx, cy, 32, 11)
    rgb(cr, ORANGE)
    cr.set_line_width(3)
    cr.stroke()
    for k in range(4 + d):
        a = k * 2 * math.pi / (4 + d) + d * 0.7
        art.star(cr, cx + math.cos(a) * 32, cy + math.sin(a) * 11, 8 + d)
        fill_stroke(cr, YELLOW, INK, 1.2)
    cr.restore()


def mazeback(out):
    s, cr = art.surface(800, 600)
    for f in range(1, 5):
        for k in range(4):
            enemy(cr, gc.maze_enemy(f, k), f, k)
            player(cr, gc.maze_player(f, k), f, k)
    for k in range(4):
        key(cr, gc.maze_key(k), k)
    hedge(cr, gc.MAZE_TILES[7], False)
    hedge(cr, gc.MAZE_TILES[8], True)
    crate(cr, gc.MAZE_TILES[9])
    nest(cr, gc.MAZE_TILES[4])
    door(cr, gc.MAZE_TILES[6], True)
    door(cr, gc.MAZE_TILES[5], False)
    broken_hedge(cr, gc.MAZE_TILES[10])
    for d in (1, 2, 3):
        dizzy(cr, gc.maze_dying(d), d)
    art.save_bmp(s, out)


def mazefloor(out):
    """Sand with pebbles where the maze lies (rows 0-9), the button panel below."""
    s, cr = art.surface(800, 600)
    art.vgrad(cr, 0, 0, 800, 500, lighter(SAND, 0.1), SAND)
    rnd = random.Random(5)
    for k in range(220):
        px, py = rnd.uniform(0, 800), rnd.uniform(0, 500)
        ellipse(cr, px, py, rnd.uniform(1.5, 3.5), rnd.uniform(1.0, 2.2), rnd.uniform(0, 3))
        rgb(cr, darker(SAND, rnd.uniform(0.08, 0.22)))
        cr.fill()
    art.vgrad(cr, 0, 500, 800, 100, lighter(GRASS, 0.1), darker(GRASS, 0.1))
    cr.move_to(0, 500)
    cr.line_to(800, 500)
    rgb(cr, darker(GRASS, 0.35))
    cr.set_line_width(2)
    cr.stroke()
    art.bush(cr, 20, 520, 140, 50)
    art.bush(cr, 470, 530, 120, 40)
    art.text(cr, 'Find the key, then the door!', 612, 520, 16, fill=WHITE, ink=INK, align='center')
    art.save_jpeg(s, out)


# ------------------------------------------------------------------ the fruit game

FRUIT_COLOURS = [(PURPLE, 'grapes'), (ORANGE, 'orange'), (RED, 'apple')]


def one_fruit(cr, cx, cy, kind, spin):
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(spin)
    if kind == 0:      # grapes: 40 points
        for (dx, dy) in ((-7, -6), (0, -7), (7, -6), (-4, 1), (4, 1), (0, 8)):
            circle(cr, dx, dy + 2, 6)
            fill_stroke(cr, PURPLE, INK, 1.3)
            circle(cr, dx - 2, dy, 1.6)
            rgb(cr, WHITE, 0.8)
            cr.fill()
        stem_top = -14
    elif kind == 1:    # orange: 30 points
        circle(cr, 0, 2, 14)
        fill_stroke(cr, ORANGE, INK, 1.6)
        circle(cr, -5, -3, 3)
        rgb(cr, lighter(ORANGE, 0.4))
        cr.fill()
        stem_top = -14
    elif kind == 2:    # apple: 20 points
        smooth(cr, [(0, -9), (10, -13), (15, -2), (10, 13), (0, 11), (-10, 13), (-15, -2), (-10, -13)])
        fill_stroke(cr, RED, INK, 1.6)
        ellipse(cr, -6, -4, 3, 4)
        rgb(cr, lighter(RED, 0.5))
        cr.fill()
        stem_top = -12
    else:              # a bad, rotten fruit with a worm
        smooth(cr, [(0, -9), (10, -13), (15, -2), (10, 13), (0, 11), (-10, 13), (-15, -2), (-10, -13)])
        fill_stroke(cr, (0.55, 0.45, 0.25), INK, 1.6)
        for (dx, dy, r) in ((-5, 2, 3.5), (5, -3, 2.5), (3, 7, 2)):
            circle(cr, dx, dy, r)
            rgb(cr, (0.36, 0.28, 0.16))
            cr.fill()
        smooth(cr, [(6, -4), (12, -9), (16, -5), (13, -2)], False)
        rgb(cr, PINK)
        cr.set_line_width(3)
        cr.stroke()
        circle(cr, 15, -6, 1)
        rgb(cr, INK)
        cr.fill()
        stem_top = -12
    cr.move_to(0, stem_top + 4)
    cr.line_to(2, stem_top - 3)
    rgb(cr, BROWN)
    cr.set_line_width(2.4)
    cr.stroke()
    ellipse(cr, 7, stem_top - 2, 6, 2.6, -0.4)
    fill_stroke(cr, GREEN if kind != 3 else (0.5, 0.5, 0.3), INK, 1.0)
    cr.restore()


def fruitcell(cr, rect, kind, frame):
    x, y, w, h = rect
    art.clip_cell(cr, rect)
    spin = 0.0 if frame == 0 else (frame - 2) * 0.35
    one_fruit(cr, x + w / 2, y + h / 2 + 3, kind, spin)
    cr.restore()


def basket(cr, rect, direction, frame):
    """A woven basket with a hatchling peeking out, wheels turning as it goes."""
    x, y, w, h = rect
    art.clip_cell(cr, rect)
    side = 1 if direction else -1
    # hatchling peeking over the rim
    art.cutedino(cr, x + w / 2 - 14 * side, y + 36, 30, pose=dict(look=side * 0.8, arm=0.6), facing=side)
    poly(cr, [(x + 6, y + 20), (x + w - 6, y + 20), (x + w - 14, y + h - 10), (x + 14, y + h - 10)])
    fill_stroke(cr, lighter(BROWN, 0.3), INK, 1.8)
    for k in range(1, 3):
        yy = y + 20 + k * (h - 30) / 3
        cr.move_to(x + 8 + k * 2, yy)
        cr.line_to(x + w - 8 - k * 2, yy)
    for k in range(1, 8):
        cr.move_to(x + 6 + k * (w - 12) / 8, y + 21)
        cr.line_to(x + 14 + k * (w - 28) / 8, y + h - 11)
    rgb(cr, BROWN)
    cr.set_line_width(1.2)
    cr.stroke()
    rrect(cr, x + 3, y + 16, w - 6, 7, 3)
    fill_stroke(cr, BROWN, INK, 1.5)
    for wx in (x + 22, x + w - 22):
        circle(cr, wx, y + h - 8, 6)
        fill_stroke(cr, GREY, INK, 1.4)
        a = frame * math.pi / 3 * side
        cr.move_to(wx - math.cos(a) * 5, y + h - 8 - math.sin(a) * 5)
        cr.line_to(wx + math.cos(a) * 5, y + h - 8 + math.sin(a) * 5)
        rgb(cr, INK)
        cr.set_line_width(1.2)
        cr.stroke()
    cr.restore()


def ball(cr, rect, frame):
    """A beach ball, rolling (its stripes turn with the frame); it touches
    the basket at its bottom half, so it sits in the cell's lower part."""
    x, y, w, h = rect
    cx, cy, r = x + 19, y + h - 19, 16
    art.clip_cell(cr, rect)
    circle(cr, cx, cy, r)
    fill_stroke(cr, WHITE, INK, 1.6)
    for k, col in enumerate((RED, BLUE, YELLOW)):
        a = frame * math.pi / 6 + k * 2 * math.pi / 3
        cr.move_to(cx, cy)
        cr.arc(cx, cy, r - 1, a, a + math.pi / 3)
        cr.close_path()
        rgb(cr, col)
        cr.fill()
    circle(cr, cx, cy, 3)
    fill_stroke(cr, WHITE, INK, 1.0)
    circle(cr, cx, cy, r)
    rgb(cr, INK)
    cr.set_line_width(1.6)
    cr.stroke()
    cr.restore()


def flier(cr, rect, frame):
    x, y, w, h = rect
    art.clip_cell(cr, rect)
    dinoart.draw(cr, 5, x + 6, y + 2, w - 12, h - 4, phase=frame / 6.0, flip=True)
    cr.restore()


def label(cr, rect, i):
    x, y, w, h = rect
    words = ['-50', '+20', '+30', '+40'][i]
    rrect(cr, x + 2, y + 2, w - 4, h - 4, 8)
    fill_stroke(cr, (0.9, 0.35, 0.3) if i == 0 else YELLOW, INK, 1.5)
    art.text(cr, words, x + w / 2, y + h - 6, 16, fill=WHITE if i == 0 else INK, ink=None, align='center')


def splat(cr, rect, i, colour):
    """A fruit hitting the ground, bigger with each frame."""
    x, y, w, h = rect
    art.clip_cell(cr, rect)
    cx, cy = x + 26, y + h - 22
    grow = 0.8 + 0.12 * i
    pts = []
    for k in range(14):
        a = k * math.pi / 7
        r = (22 if k % 2 == 0 else 13) * grow
        pts.append((cx + math.cos(a) * r * 1.4, cy + math.sin(a) * r * 0.55))
    smooth(cr, pts)
    fill_stroke(cr, colour, INK, 1.4)
    for k in range(i + 2):
        a = -0.4 - k * 0.55
        circle(cr, cx + math.cos(a) * 30 * grow, cy - 8 - abs(math.sin(a)) * 22 * grow, 3)
        fill_stroke(cr, colour, INK, 1.0)
    cr.restore()


def lostball(cr, rect, i):
    """The ball going past the basket: it bounces away and fades into a puff."""
    x, y, w, h = rect
    art.clip_cell(cr, rect)
    cx, cy = x + 19 + i * 4, y + h - 19 - i * 6
    for k in range(5):
        a = k * 2 * math.pi / 5 + i
        circle(cr, cx + math.cos(a) * (8 + i * 5), cy + math.sin(a) * (6 + i * 4), 9 - i)
        rgb(cr, (0.92, 0.92, 0.96))
        cr.fill_preserve()
        rgb(cr, INK)
        cr.set_line_width(1)
        cr.stroke()
    if i < 3:
        circle(cr, cx, cy, 14 - i * 3)
        fill_stroke(cr, RED, INK, 1.4)
    art.text(cr, 'Oops!', x + w / 2 + 8, y + 24, 16, fill=ORANGE, ink=INK, align='center')
    cr.restore()


# ------------------------------------------------------------------ tic-tac-toe's marks and the studio's Clear

def mark_x(cr, x, y, w, h):
    """The child's mark: a chunky red X with a shine."""
    cx, cy, r = x + w / 2, y + h / 2, w * 0.36
    for ang in (math.pi / 4, -math.pi / 4):
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(ang)
        rrect(cr, -r - 6, -13, 2 * r + 12, 26, 13)
        fill_stroke(cr, RED, INK, 3.2)
        cr.restore()
    # the crossing drawn again so both strokes look woven together
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(math.pi / 4)
    rrect(cr, -16, -13, 32, 26, 8)
    fill_stroke(cr, RED, None)
    cr.restore()
    for ang in (math.pi / 4, -math.pi / 4):
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(ang)
        rrect(cr, -r + 2, -8, r * 0.8, 5, 2.5)
        rgb(cr, WHITE, 0.55)
        cr.fill()
        cr.restore()


def mark_o(cr, x, y, w, h):
    """The computer's mark: a blue ring with a little star of magic."""
    cx, cy, r = x + w / 2, y + h / 2, w * 0.34
    cr.new_path()
    cr.arc(cx, cy, r + 13, 0, 2 * math.pi)
    cr.arc_negative(cx, cy, r - 13, 2 * math.pi, 0)
    fill_stroke(cr, BLUE, INK, 3.2)
    cr.new_path()
    cr.arc(cx, cy, r + 5, math.radians(200), math.radians(260))
    rgb(cr, WHITE, 0.6)
    cr.set_line_width(5)
    cr.stroke()
    star(cr, cx + r * 0.75, cy - r * 0.75, 12, 5)
    fill_stroke(cr, YELLOW, INK, 2)


def wiper(cr, x, y, frame):
    """A dinosaur pushing a big soapy sponge up the canvas; the 100 x 100 cell
    has its top-left at (x, y)."""
    lean = (-0.12, 0.0, 0.12)[frame]
    cr.save()
    cr.rectangle(x + 2, y + 2, 96, 96)  # a transparent margin all round
    cr.clip()
    art.cutedino(cr, x + 60, y + 95, 52, body=art.TEAL, pose=dict(arm=1, step=(-0.6, 0.0, 0.6)[frame],
                                                                     mouth='open', head=lean * 0.5), facing=-1)
    cr.save()
    cr.translate(x + 36, y + 38)
    cr.rotate(lean)
    rrect(cr, -24, -13, 48, 26, 8)
    fill_stroke(cr, YELLOW, INK, 2)
    for k in range(5):
        cx = -20 + 10 * k + 3 * frame
        circle(cr, cx, -16 - 4 * ((k + frame) % 2), 4 + (k % 2))
        fill_stroke(cr, (0.88, 0.95, 1.0), INK, 1.2)
    cr.restore()
    cr.restore()


def wipers(cr):
    """The three wiping frames, into the picture they share."""
    for f in range(3):
        wiper(cr, 103 * f, 460, f)


def clearsheet(out):
    """The sheet is shared: tic-tac-toe cuts its two marks from it too."""
    s, cr = art.surface(800, 600)
    for m, rect in gamepics.MARKS.items():
        art.clip_cell(cr, rect)
        (mark_x if m == 1 else mark_o)(cr, *rect)
        cr.restore()
    for i in range(6):
        basket(cr, gc.fruit_paddle(i), i // 3, i % 3)
        flier(cr, gc.fruit_flier(i), i)
    for i in range(5):
        ball(cr, gc.fruit_ball(i), i)
        splat(cr, gc.fruit_splat(i), i, (0.85, 0.3, 0.45))
        lostball(cr, gc.fruit_lost(i), i)
    for kind in range(4):
        for frame in range(5):
            fruitcell(cr, gc.fruit_fruit(kind, frame), kind, frame)
    for i in range(4):
        label(cr, gc.fruit_label(i), i)
    # The drawing studio's wiping figure shares the sheet too (rows 460-559, x 0-305).
    wipers(cr)
    art.save_bmp(s, out)


def orchard(out):
    s, cr = art.surface(800, 600)
    art.landscape(cr, 800, 600, 420, ground=GRASS)
    art.sun(cr, 640, 255, 26)
    art.cloud(cr, 420, 200, 110)
    art.cloud(cr, 120, 250, 90)
    # the branch the fruit hangs from, across the top
    for k in range(3):
        yy = 8 + 50 * k
        smooth(cr, [(-10, yy + 6), (200, yy - 2), (420, yy + 8), (620, yy), (810, yy + 6)], False)
        rgb(cr, BROWN)
        cr.set_line_width(6)
        cr.stroke()
    for k in range(26):
        ellipse(cr, 15 + k * 31, 4 + (k % 3) * 50 + 10, 14, 6, 0.5 if k % 2 else -0.5)
        fill_stroke(cr, GRASS2 if k % 2 else GREEN, INK, 1.0)
    # two old trees at the sides hold the branches
    for x, side in ((22, 1), (778, -1)):
        poly(cr, [(x - 30 * side, 600), (x - 8 * side, 120), (x + 14 * side, 0), (x + 26 * side, 0),
                  (x + 12 * side, 140), (x + 30 * side, 600)])
        fill_stroke(cr, BROWN)
        for k in range(6):
            yy = 190 + k * 70
            cr.move_to(x - 4 * side, yy)
            cr.curve_to(x, yy + 12, x + 6 * side, yy + 18, x + 4 * side, yy + 34)
        rgb(cr, darker(BROWN, 0.3))
        cr.set_line_width(1.5)
        cr.stroke()
    art.bush(cr, 120, 520, 160, 40)
    art.bush(cr, 560, 530, 150, 36)
    art.save_jpeg(s, out)


def main():
    a = art.generator_args()
    art.write_pictures(a.out, [('mazeback.bmp', mazeback), ('maze.jpg', mazefloor), ('clear.bmp', clearsheet),
                               ('breakout.jpg', orchard)])


if __name__ == '__main__':
    main()
