#!/usr/bin/env python3
"""The pictures of the core screens: the maker's logo and the title, the main
menu and its guide, the three menu backgrounds, the pop-up panels, the
credits, the score panel and the thirteen help pictures.

Blocks that the program copies from these pictures sit exactly where it
copies them (layout.py). The help pictures and the credits are copied with
black as the transparent value, so like every JPEG here they hold no black.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import dinoart  # noqa: E402
import icons  # noqa: E402
import layout  # noqa: E402
from art import (INK, WHITE, CREAM, YELLOW, ORANGE, RED, PINK, PURPLE, BLUE, TEAL, GREEN, DKGREEN,  # noqa: E402
                 BROWN, GREY, SKY, SKY2, GRASS, GRASS2, EARTH, SAND, STONE, STONE2, fill_stroke, rrect,
                 circle, ellipse, poly, smooth, star, rgb, text, lighter, darker)

TITLE = 'Quillbee'


def wordmark(cr, x, y, size, angle=0.0):
    """The program's name in bright lettering, centred on (x, y)."""
    cols = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK]
    art.font(cr, size)
    total = cr.text_extents(TITLE).x_advance
    cr.save()
    cr.translate(x, y)
    cr.rotate(angle)
    px = -total / 2
    for i, ch in enumerate(TITLE):
        adv = cr.text_extents(ch).x_advance
        cr.save()
        cr.translate(px + adv / 2, size * 0.33 + math.sin(i * 1.3) * size * 0.05)
        cr.rotate(math.sin(i * 2.1) * 0.08)
        text(cr, ch, 0, 0, size, cols[i % len(cols)], INK, 'center', width=size * 0.12)
        cr.restore()
        px += adv
    cr.restore()


# --- the maker's logo and the title -----------------------------------------

def oxl(out):
    s, cr = art.surface(800, 600)
    g = art.cairo.RadialGradient(400, 300, 50, 400, 300, 520)
    g.add_color_stop_rgb(0, 1.0, 0.97, 0.85)
    g.add_color_stop_rgb(1, 0.98, 0.80, 0.45)
    cr.rectangle(0, 0, 800, 600)
    cr.set_source(g)
    cr.fill()
    # a bee carrying a quill
    cx, cy = 400, 250
    for sx in (-1, 1):
        ellipse(cr, cx + sx * 28, cy - 46, 30, 20, sx * 0.5)
        fill_stroke(cr, (0.85, 0.95, 1.0), INK, 3)
    ellipse(cr, cx, cy, 70, 52)
    fill_stroke(cr, YELLOW, INK, 4)
    cr.save()
    ellipse(cr, cx, cy, 70, 52)
    cr.clip()
    for k in (-1, 1):
        cr.rectangle(cx + k * 26 - 10, cy - 60, 20, 120)
    rgb(cr, (0.25, 0.2, 0.3))
    cr.fill()
    cr.restore()
    ellipse(cr, cx, cy, 70, 52)
    fill_stroke(cr, None, INK, 4)
    circle(cr, cx + 80, cy - 10, 30)
    fill_stroke(cr, YELLOW, INK, 4)
    for ex in (cx + 72, cx + 92):
        circle(cr, ex, cy - 16, 6)
        rgb(cr, INK)
        cr.fill()
    cr.arc(cx + 82, cy - 2, 12, 0.3, math.pi - 0.3)
    cr.set_line_width(3)
    cr.stroke()
    # the quill
    cr.save()
    cr.translate(cx - 40, cy + 70)
    cr.rotate(-0.6)
    smooth(cr, [(0, 0), (30, -14), (110, -30), (150, -22), (110, -6), (30, 8)])
    fill_stroke(cr, WHITE, INK, 3)
    cr.move_to(0, 0)
    cr.line_to(140, -22)
    cr.set_line_width(2)
    cr.stroke()
    cr.restore()
    text(cr, 'Quillbee Studio', 400, 430, 64, RED, INK, 'center', width=5)
    text(cr, 'presents', 400, 480, 30, BROWN, None, 'center')
    art.save_jpeg(s, out)


def title_scene(cr):
    art.landscape(cr, 800, 600, 360)
    art.cloud(cr, 40, 120, 140)
    art.cloud(cr, 520, 190, 120)
    art.volcano(cr, 140, 362, 250, 140)
    # the hill the big dinosaur stands on, its top inside the title's block
    hill = lambda: (cr.move_to(300, 366), cr.curve_to(360, 292, 580, 292, 650, 366))  # noqa: E731
    hill()
    cr.close_path()
    rgb(cr, lighter(GRASS, 0.12))
    cr.fill()
    hill()
    rgb(cr, darker(GRASS, 0.2))
    cr.set_line_width(2.5)
    cr.stroke()
    for x, h in ((30, 170), (700, 200), (760, 140)):
        art.palm(cr, x, 380, h)
    art.bush(cr, -20, 330, 200, 60)
    art.bush(cr, 600, 340, 220, 50)
    for k in range(30):
        x = (k * 137) % 800
        y = 400 + (k * 71) % 190
        star(cr, x, y, 4, 5)
        fill_stroke(cr, [YELLOW, PINK, WHITE][k % 3], None)


def titlebk(out):
    s, cr = art.surface(800, 600)
    title_scene(cr)
    art.save_jpeg(s, out)


def titlsprt(out):
    s, cr = art.surface(800, 600)
    # the opaque block: the scene behind it with the big friendly dinosaur
    bx, by, bw, bh = layout.TITLE_BLOCK
    sx, sy = layout.TITLE_BLOCK_AT
    cr.save()
    cr.rectangle(bx, by, bw, bh)
    cr.clip()
    cr.translate(bx - sx, by - sy)
    title_scene(cr)
    # standing on the hill, feet well above the block's bottom edge (y 321 on screen)
    art.cutedino(cr, 475, 312, 215, pose={'arm': 1.0, 'mouth': 'open', 'look': 0.0})
    cr.restore()
    # the corner piece: the sun
    x, y, w, h = layout.TITLE_CORNER
    art.sun(cr, x + w / 2 + 4, y + 60, 34)
    for k in range(3):
        star(cr, x + 20 + k * 40, y + 140 - (k % 2) * 16, 8)
        fill_stroke(cr, YELLOW)
    # the egg that hatches: four frames
    for k, (x, y, w, h) in enumerate(layout.TITLE_FIGURE):
        cx, base = x + w / 2, y + h - 6
        art.clip_cell(cr, (x, y, w, h))
        ellipse(cr, cx, base - 4, 50, 8)
        fill_stroke(cr, darker(GRASS, 0.2), None)
        if k == 0:
            art.egg(cr, cx, base - 44, 70, 88)
        elif k == 1:
            cr.save()
            cr.translate(cx, base)
            cr.rotate(0.12)
            art.egg(cr, 0, -44, 70, 88, cracked=True)
            cr.restore()
        else:
            art.cutedino(cr, cx - 4, base - 20, 70 if k == 2 else 84, body=lighter(GREEN, 0.15),
                         pose={'arm': 1.0 if k == 3 else 0.0, 'mouth': 'open' if k == 3 else 'o'})
            smooth(cr, [(cx - 34, base - 40), (cx - 24, base - 28), (cx - 12, base - 40), (cx, base - 28),
                        (cx + 12, base - 40), (cx + 24, base - 28), (cx + 34, base - 40), (cx + 30, base - 6),
                        (cx - 30, base - 6)])
            fill_stroke(cr, CREAM)
            if k == 2:
                smooth(cr, [(cx - 26, base - 86), (cx, base - 100), (cx + 26, base - 86), (cx + 12, base - 78),
                            (cx - 12, base - 78)])
                fill_stroke(cr, CREAM)
        cr.restore()
    art.save_bmp(s, out)


def ttlsprt2(out):
    s, cr = art.surface(800, 600)
    # the flying friend crossing the sky: six frames
    for k, (x, y, w, h) in enumerate(layout.TITLE_WALKER):
        art.clip_cell(cr, (x, y, w, h), 2)
        dinoart.draw(cr, 5, x + 8, y + 4, w - 16, h - 8, phase=k / 6.0, flip=True)
        cr.restore()
    # the swinging lettering: each row is copied whole over the title at
    # (77, 441), so it carries the title's scene behind the plaque and every
    # angle covers the one before
    for k, (x, y, w, h) in enumerate(layout.TITLE_LETTERING):
        art.clip_cell(cr, (x, y, w, h), 0)
        cr.save()
        cr.translate(x - layout.TITLE_LETTERING_AT[0], y - layout.TITLE_LETTERING_AT[1])
        title_scene(cr)
        cr.restore()
        ang = [-0.05, -0.017, 0.017, 0.05][k]
        cr.save()
        cr.translate(x + w / 2, y + h / 2)
        cr.rotate(ang)
        rrect(cr, -w / 2 + 14, -h / 2 + 10, w - 28, h - 20, 28)
        fill_stroke(cr, (1.0, 0.97, 0.85), BROWN, 5)
        cr.restore()
        wordmark(cr, x + w / 2, y + h / 2 - 12, 50, ang)
        cr.save()
        cr.translate(x + w / 2, y + h / 2)
        cr.rotate(ang)
        text(cr, 'Dinosaur Fun!', 0, 35, 18, BROWN, None, 'center')
        cr.restore()
        cr.restore()
    art.save_bmp(s, out)


# --- the main menu --------------------------------------------------------------

def mm_rock(cr):
    """The rock the guide peeks over. Its top edge is flat along y 427 under the
    guide's pictures (x 477-619), so the guide, cut off at y 426, seems to stand
    behind it whichever pose is shown and wherever the first pose lands."""
    cr.move_to(446, 482)
    cr.curve_to(440, 450, 448, 427, 470, 427)
    cr.line_to(628, 427)
    cr.curve_to(652, 427, 664, 452, 662, 482)
    cr.close_path()
    fill_stroke(cr, STONE, INK, 3)
    for (x, y) in ((490, 446), (560, 440), (620, 458)):
        ellipse(cr, x, y, 16, 5)
        rgb(cr, lighter(STONE, 0.25))
        cr.fill()


def mainmenu_scene(cr):
    art.landscape(cr, 800, 600, 330)
    art.cloud(cr, 330, 30, 120)
    art.cloud(cr, 660, 260, 100)
    art.volcano(cr, 330, 332, 200, 110)
    art.palm(cr, 60, 360, 210)
    art.palm(cr, 760, 380, 230)
    art.bush(cr, 0, 300, 120, 50)
    art.bush(cr, 640, 310, 160, 40)
    # a path winding through the meadow
    smooth(cr, [(300, 600), (330, 520), (420, 470), (470, 420), (440, 360), (470, 332)], False)
    rgb(cr, SAND)
    cr.set_line_width(46)
    cr.stroke()
    mm_rock(cr)
    for k in range(24):
        x = (k * 149 + 40) % 800
        y = 350 + (k * 83) % 240
        if 100 < x < 260 and y > 420:
            continue
        for j in range(5):
            ellipse(cr, x + 5 * math.cos(j * 1.256), y + 5 * math.sin(j * 1.256), 3.2, 3.2)
        rgb(cr, [PINK, YELLOW, WHITE, PURPLE][k % 4])
        cr.fill()
        circle(cr, x, y, 2.5)
        rgb(cr, ORANGE)
        cr.fill()
    wordmark(cr, 200, 70, 84)
    text(cr, 'Dinosaur Fun!', 200, 138, 26, BROWN, WHITE, 'center', width=4)
    # labels beside the three doors
    for (x, y, s) in ((262, 312, 'Create'), (176, 430, 'Games'), (566, 250, 'Explore')):
        text(cr, s, x, y, 24, WHITE, INK, 'center', width=4)


def mainmenu(out):
    s, cr = art.surface(800, 600)
    mainmenu_scene(cr)
    art.save_jpeg(s, out)


def bird(cr, cx, cy, size, col, facing=1, wings_up=False):
    """A round little songbird centred on (cx, cy), size its body's width:
    a big eye, an orange beak, a tail and a wing (raised when it flies)."""
    s = size / 40.0
    cr.save()
    cr.translate(cx, cy)
    cr.scale(s * facing, s)
    lw = 2.0 / s
    # tail feathers behind, then the body with a pale breast
    poly(cr, [(-14, -2), (-30, -12), (-33, -4), (-30, 4), (-14, 6)])
    fill_stroke(cr, darker(col, 0.2), INK, lw)
    ellipse(cr, 0, 0, 20, 15)
    fill_stroke(cr, col, INK, lw)
    ellipse(cr, 6, 6, 10, 7)
    fill_stroke(cr, lighter(col, 0.55), None)
    # the head, its beak and a big friendly eye
    circle(cr, 14, -12, 12)
    fill_stroke(cr, col, INK, lw)
    poly(cr, [(23, -16), (36, -11), (23, -6)])
    fill_stroke(cr, ORANGE, INK, lw)
    circle(cr, 16, -14, 6.2)
    fill_stroke(cr, WHITE, INK, lw * 0.6)
    circle(cr, 18, -14, 2.8)
    rgb(cr, INK)
    cr.fill()
    circle(cr, 19, -15.4, 1.0)
    rgb(cr, WHITE)
    cr.fill()
    # the wing: folded along the side, or raised in flight
    if wings_up:
        smooth(cr, [(-8, -6), (-10, -26), (0, -36), (6, -22), (6, -6)])
    else:
        smooth(cr, [(-12, -2), (0, -9), (10, -2), (0, 7)])
    fill_stroke(cr, darker(col, 0.12), INK, lw)
    cr.restore()


def note(cr, x, y, size, col):
    """A musical note (a quaver) with its head at (x, y)."""
    ellipse(cr, x, y, size * 0.32, size * 0.24, -0.4)
    fill_stroke(cr, col, INK, 1.2)
    cr.move_to(x + size * 0.28, y - size * 0.1)
    cr.line_to(x + size * 0.28, y - size)
    cr.curve_to(x + size * 0.5, y - size * 0.8, x + size * 0.7, y - size * 0.7, x + size * 0.6, y - size * 0.4)
    rgb(cr, col)
    cr.set_line_width(2)
    cr.stroke()


def birds_in_bush(cr, x, y, w, h):
    """The main menu's rare surprise: a round berry bush with three birds, one
    perched on top singing, one peeking out of the leaves, one flying off."""
    bx, by = x + w * 0.42, y + h - 3      # the bush stands on the cell's bottom
    clumps = ((-42, -16, 18), (42, -16, 18), (-24, -30, 21), (22, -30, 21), (0, -36, 22), (0, -14, 20))

    def leaves():
        for (dx, dy, r) in clumps:
            circle(cr, bx + dx, by + dy, r)
    # one outline round the whole bush, then the leaves inside it
    leaves()
    fill_stroke(cr, GRASS2, INK, 4.4)
    leaves()
    fill_stroke(cr, GRASS2, None)
    for k, (dx, dy) in enumerate(((-44, -18), (-20, -36), (8, -44), (30, -30), (46, -14), (-4, -20),
                                  (20, -12), (-30, -6))):
        ellipse(cr, bx + dx, by + dy, 6, 3.4, 0.6 if k % 2 else -0.6)
        fill_stroke(cr, GREEN if k % 2 else lighter(GRASS2, 0.25), None)
    bird(cr, bx - 38, by - 30, 28, RED, facing=-1)            # peeking out on the left
    for (dx, dy) in ((-44, -12), (-28, -10)):                  # leaves in front of it
        ellipse(cr, bx + dx, by + dy, 7, 4, 0.4)
        fill_stroke(cr, GREEN, darker(GRASS2, 0.3), 1.2)
    for (dx, dy) in ((-12, -28), (14, -40), (34, -20), (4, -10), (-34, -2)):
        circle(cr, bx + dx, by + dy, 3.2)
        fill_stroke(cr, RED, darker(RED, 0.4), 1)
    bird(cr, bx + 2, by - 62, 30, BLUE)                        # on top, singing
    note(cr, bx + 30, by - 70, 12, PURPLE)
    note(cr, bx + 42, by - 80, 10, PINK)
    bird(cr, x + w - 32, y + h - 46, 27, YELLOW, wings_up=True)   # flying off to the right


def mmsprite(out):
    s, cr = art.surface(800, 600)
    poses = {1: dict(look=0.3), 2: dict(look=-1.0, head=0.25), 3: dict(look=-1.0, head=-0.2),
             4: dict(look=1.0, head=-0.25), 5: dict(eyes='closed', mouth='open'),
             6: dict(eyes='closed', mouth='o', head=0.1)}
    # poses 1 and 2 share their picture (the one turned to the games)
    for p in range(2, 7):
        x, y, w, h = layout.MM_POSE(p)
        cr.save()
        cr.rectangle(x + 1, y, w - 2, h)
        cr.clip()
        # row r of the picture lands on screen row r + 365, column x on 477
        cr.translate(x - 477, -365)
        art.cutedino(cr, 548, 492, 128, pose=dict(poses[p], arm=-0.5), facing=-1 if p in (2, 3) else 1)
        cr.restore()
    # the two rare surprises at the bottom of the screen
    x, y, w, h = layout.MM_SURPRISES[0]
    art.clip_cell(cr, (x, y, w, h), 0)
    art.egg(cr, x + 60, y + 56, 54, 66, cracked=True)
    art.cutedino(cr, x + 118, y + h - 4, 60, body=PURPLE, belly=PINK, pose=dict(arm=1.0, mouth='open'))
    cr.restore()
    x, y, w, h = layout.MM_SURPRISES[1]
    art.clip_cell(cr, (x, y, w, h), 0)
    birds_in_bush(cr, x, y, w, h)
    cr.restore()
    art.save_bmp(s, out)


# --- the menu backgrounds ----------------------------------------------------

def menu_bg(out, theme):
    s, cr = art.surface(800, 600)
    if theme == 'create':
        vgrad(cr, (1.0, 0.93, 0.80), (1.0, 0.85, 0.65))
        # an artist's wall with splashes
        for k in range(14):
            x, y = (k * 211) % 800, 40 + (k * 131) % 300
            circle(cr, x, y, 14 + k % 4 * 6)
            rgb(cr, [RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE][k % 6], 0.35)
            cr.fill()
        rrect(cr, 0, 400, 800, 200, 0)
        fill_stroke(cr, (0.80, 0.58, 0.38), None)
        for y in range(410, 600, 30):
            cr.move_to(0, y)
            cr.line_to(800, y)
        rgb(cr, (0.70, 0.50, 0.32))
        cr.set_line_width(2)
        cr.stroke()
        # an easel with a picture on the right
        for (a, b) in (((600, 520), (660, 140)), ((720, 520), (660, 140)), ((660, 520), (660, 200))):
            cr.move_to(*a)
            cr.line_to(*b)
        rgb(cr, INK)
        cr.set_line_width(12)
        cr.stroke()
        cr.move_to(600, 520)
        cr.line_to(660, 140)
        cr.move_to(720, 520)
        cr.line_to(660, 140)
        rgb(cr, BROWN)
        cr.set_line_width(8)
        cr.stroke()
        rrect(cr, 590, 180, 150, 130, 4)
        fill_stroke(cr, WHITE, INK, 3)
        art.sun(cr, 700, 220, 14)
        smooth(cr, [(600, 290), (630, 250), (660, 270), (690, 240), (730, 290)], False)
        rgb(cr, GREEN)
        cr.set_line_width(6)
        cr.stroke()
        for k, col in enumerate((RED, BLUE, YELLOW, GREEN)):
            cr.save()
            cr.translate(300 + k * 36, 566)
            icons.crayon(cr, col, -0.3 + k * 0.2, 2.0)
            cr.restore()
        label = 'Create'
    elif theme == 'play':
        vgrad(cr, SKY, SKY2)
        art.cloud(cr, 560, 40, 150)
        art.cloud(cr, 300, 90, 100)
        art.landscape_ground = None
        cr.rectangle(0, 390, 800, 210)
        rgb(cr, GRASS)
        cr.fill()
        smooth(cr, [(0, 400), (200, 370), (420, 392), (620, 366), (800, 396)], False)
        cr.line_to(800, 600)
        cr.line_to(0, 600)
        cr.close_path()
        fill_stroke(cr, GRASS, darker(GRASS, 0.3))
        for i, col in enumerate((RED, YELLOW, BLUE, GREEN, PINK, PURPLE)):
            bx, by = 590 + (i % 3) * 60, 170 + (i // 3) * 60 + (i % 2) * 14
            cr.move_to(bx, by + 24)
            cr.curve_to(bx - 10, by + 80, bx + 10, by + 120, 660, 380)
            rgb(cr, INK)
            cr.set_line_width(1.5)
            cr.stroke()
            ellipse(cr, bx, by, 22, 28)
            fill_stroke(cr, col)
            ellipse(cr, bx - 7, by - 10, 5, 8)
            rgb(cr, WHITE, 0.6)
            cr.fill()
        # bunting along the top
        for i in range(16):
            x = i * 52
            poly(cr, [(x, 8), (x + 46, 8), (x + 23, 44)])
            fill_stroke(cr, [RED, YELLOW, BLUE, GREEN][i % 4])
        cr.move_to(0, 8)
        cr.line_to(800, 8)
        rgb(cr, INK)
        cr.set_line_width(2)
        cr.stroke()
        for k in range(18):
            star(cr, 300 + (k * 97) % 480, 420 + (k * 53) % 160, 5)
            fill_stroke(cr, [YELLOW, WHITE, PINK][k % 3], None)
        label = 'Games'
    else:
        vgrad(cr, (0.62, 0.86, 0.80), (0.85, 0.95, 0.80))
        art.volcano(cr, 480, 330, 260, 170)
        for x, h in ((560, 260), (740, 300)):
            art.palm(cr, x, 400, h)
        cr.rectangle(0, 380, 800, 220)
        rgb(cr, EARTH)
        cr.fill()
        smooth(cr, [(0, 392), (250, 372), (500, 390), (800, 370)], False)
        cr.line_to(800, 600)
        cr.line_to(0, 600)
        cr.close_path()
        fill_stroke(cr, lighter(EARTH, 0.1), darker(EARTH, 0.3))
        # fossils in the ground
        cr.save()
        cr.translate(600, 480)
        dinoart.bone_shape(cr, 'skull', -50, -30, 90, 60)
        cr.restore()
        for (x, y, a) in ((300, 560, 0.3), (700, 500, -0.4), (540, 566, 0.1)):
            cr.save()
            cr.translate(x, y)
            cr.rotate(a)
            icons.bone(cr, 0, 0, 50, 14)
            cr.restore()
        for k in range(20):
            ellipse(cr, (k * 173) % 800, 420 + (k * 67) % 170, 6, 3, k)
            rgb(cr, darker(EARTH, 0.2))
            cr.fill()
        art.bush(cr, 0, 340, 180, 50, DKGREEN)
        label = 'Explore'
    # the area's name, top right
    rrect(cr, 590, 4, 200, 52, 20)
    fill_stroke(cr, WHITE, INK, 3)
    text(cr, label, 690, 42, 34, RED if theme == 'create' else BLUE if theme == 'play' else DKGREEN,
         INK, 'center', width=3)
    art.save_jpeg(s, out)


def vgrad(cr, top, bottom):
    art.vgrad(cr, 0, 0, 800, 600, top, bottom)


# --- pop-up panels --------------------------------------------------------------

def mouse(out):
    s, cr = art.surface(800, 600)
    x, y, w, h = layout.MOUSE_PANEL
    rrect(cr, x + 2, y + 2, w - 4, h - 4, 26)
    fill_stroke(cr, (0.45, 0.70, 0.95), INK, 4)
    rrect(cr, x + 14, y + 14, w - 28, h - 28, 18)
    fill_stroke(cr, PANEL, lighter(BLUE, 0.2), 3)
    for (cx, cy) in ((x + 10, y + 10), (x + w - 10, y + 10), (x + 10, y + h - 10), (x + w - 10, y + h - 10)):
        star(cr, cx, cy, 9)
        fill_stroke(cr, YELLOW, INK, 1.5)
    art.save_bmp(s, out)


PANEL = (1.0, 0.98, 0.88)


def mouse2(out):
    s, cr = art.surface(800, 600)
    # the list and player panel: copied whole, so it fills its rectangle
    x, y, w, h = layout.MOUSE2_PANEL
    cr.rectangle(x, y, w, h)
    rgb(cr, (0.45, 0.78, 0.40))
    cr.fill()
    x, y, w, h = layout.MOUSE2_PLAYER_PANEL
    for k in range(0, w, 24):
        star(cr, x + 8 + k, y + 6, 4)
        star(cr, x + 8 + k, y + h - 7, 4)
    rgb(cr, YELLOW)
    cr.fill()
    rrect(cr, x + 14, y + 14, w - 28, h - 28, 16)
    fill_stroke(cr, PANEL, INK, 3)
    # the celebration's stage
    x, y, w, h = layout.MOUSE2_PARTY
    rrect(cr, x + 3, y + 3, w - 6, h - 6, 30)
    fill_stroke(cr, (0.55, 0.40, 0.85), INK, 4)
    rrect(cr, x + 16, y + 16, w - 32, h - 32, 22)
    g = art.cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, 0.35, 0.25, 0.70)
    g.add_color_stop_rgb(1, 0.90, 0.55, 0.80)
    cr.set_source(g)
    cr.fill()
    for k in range(40):
        cx = x + 24 + (k * 131) % (w - 48)
        cy = y + 24 + (k * 71) % (h - 48)
        star(cr, cx, cy, 3 + k % 4)
        fill_stroke(cr, [YELLOW, WHITE, PINK, SKY][k % 4], None)
    ellipse(cr, x + w / 2, y + h - 40, w * 0.4, 18)
    fill_stroke(cr, (0.98, 0.80, 0.40), INK, 2)
    art.save_bmp(s, out)


# --- credits, scores and help ---------------------------------------------------

PAGE = (640, 506)


def page(cr, title, colour=BLUE):
    """A card filling the whole picture inside a border of the title's colour."""
    w, h = PAGE
    cr.rectangle(0, 0, w, h)
    rgb(cr, lighter(colour, 0.55))
    cr.fill()
    cr.rectangle(1.5, 1.5, w - 3, h - 3)
    fill_stroke(cr, None, INK, 3)
    rrect(cr, 6, 6, w - 12, h - 12, 24)
    fill_stroke(cr, PANEL, INK, 4)
    rrect(cr, 6, 6, w - 12, 62, 24)
    fill_stroke(cr, colour, INK, 4)
    text(cr, title, w / 2, 50, 34, WHITE, INK, 'center', width=4)


def vgrad_page(cr, w, h):
    art.vgrad(cr, 0, 0, w, h, (0.55, 0.80, 0.98), (0.75, 0.92, 0.75))


def credits(out):
    s, cr = art.surface(*PAGE)
    page(cr, 'Thank You for Playing!', PURPLE)
    lines = [('Made with love by the Quillbee team', 24, BROWN),
             ('Pictures, sounds, music and the voice', 20, INK),
             ('were all made for children aged 5 to 8.', 20, INK),
             ('Fonts: Andika (SIL), Comic Neue, DejaVu', 18, INK),
             ('Music played with the FluidR3 sound font', 18, INK),
             ('Voice: Festival speech synthesis', 18, INK)]
    y = 120
    for s_, size, col in lines:
        text(cr, s_, 320, y, size, col, None, 'center')
        y += size + 18
    for k in range(1, 9):
        d = {'number': k}
        dinoart.face(cr, k, 40 + (k - 1) * 80, 400, 44)
    art.save_jpeg(s, out)


def scores(out):
    # the same page as help and credits: the system menu's views cover one
    # another exactly; the program writes the name, headings and numbers
    w, h = PAGE
    s, cr = art.surface(w, h)
    cr.rectangle(0, 0, w, h)
    rgb(cr, lighter(ORANGE, 0.55))
    cr.fill()
    cr.rectangle(1.5, 1.5, w - 3, h - 3)
    fill_stroke(cr, None, INK, 3)
    rrect(cr, 6, 6, w - 12, h - 12, 24)
    fill_stroke(cr, (1.0, 0.95, 0.78), INK, 4)
    text(cr, 'Score Board', 430, 58, 38, RED, INK, 'center', width=4)
    cr.save()
    cr.translate(580, 42)
    cr.scale(1.6, 1.6)
    icons.i_score(cr)
    cr.restore()
    # the table under the headings (y 135) and the four rows (y 175-415)
    rrect(cr, 18, 100, w - 36, 44, 10)
    fill_stroke(cr, (1.0, 1.0, 0.92), INK, 2)
    for k in range(4):
        rrect(cr, 18, 146 + k * 80, w - 36, 56, 10)
        fill_stroke(cr, [lighter(GREEN, 0.6), lighter(BLUE, 0.6), lighter(ORANGE, 0.6),
                         lighter(PURPLE, 0.6)][k], INK, 2)
    for k in range(1, 9):
        dinoart.face(cr, k, 40 + (k - 1) * 80, 474, 36)
    art.save_jpeg(s, out)


HELP = {
    1: ('Main Menu', [(1, 'Create Drawings: draw, stamp and animate', 'large1'),
                      (2, 'Play Games: four games with three levels', 'large2'),
                      (3, 'Exploring: the dinosaur museum and dig', 'large3'),
                      (11, 'Help shows this page; F1 does too', None),
                      (47, 'Change Music: next tune or quiet', None),
                      (46, 'Quit asks before the program ends', None)]),
    2: ('Drawing Menu', [(4, 'Drawing: a canvas with crayons and tools', 'large4'),
                         (7, 'Animation: dinosaurs walk on a picture', 'large7'),
                         (5, 'Stamps: four screens to stamp and print', 'large5'),
                         (46, 'Quit goes back to the main menu', None)]),
    3: ('Games Menu', [(10, 'Tic Tac Toe against the dinosaur', 'large10'),
                       (11, 'Fruit Splat: catch the falling fruit', 'large11'),
                       (12, 'Maze: find the way out', 'large12'),
                       (8, 'Concentration: find the pairs', 'large8'),
                       (16, 'Each game asks Easy, Medium or Hard', 'large16')]),
    4: ('Explore Menu', [(14, 'Dinosaur Digging: find the bones', 'large14'),
                         (13, 'Museum: learn how dinosaurs lived', 'large13'),
                         (15, 'Cards: a memory game of dinosaurs', 'large15')]),
    5: ('Drawing', [(1, 'Pick a tool on the right, a colour below', None),
                    (36, 'Left button paints one colour, right another', None),
                    (21, 'OOPS takes back the last step', None),
                    (29, 'Save and Load keep pictures for later', None),
                    (17, 'Print sends the picture to the printer', None),
                    (22, 'Right-click a tool button for more tools', None)]),
    6: ('Animation', [(24, 'Animations: choose a dinosaur, click to place', None),
                      (38, 'Start and stop the show', None),
                      (54, 'Speed: from super slow to hyper fast', None),
                      (51, 'Direction shows where each one walks', None),
                      (43, 'Delete removes the chosen dinosaur', None),
                      (5, 'Screens picks the background', None)]),
    7: ('Stamps', [(66, 'Four screens: click one to work on it', None),
                   (28, 'Stamp puts a picture on the screen', None),
                   (19, 'Text writes on the screen', None),
                   (65, 'Overlay shows all four screens', None),
                   (17, 'Print all four from the overview', None)]),
    8: ('Fruit Splat', [(39, 'Move the basket with the arrows', None),
                        (45, 'or with the arrow keys', None),
                        (40, 'Catch fruit for points', None),
                        (34, 'A ball past the basket costs a life', None)]),
    9: ('Tic Tac Toe', [(6, 'Click a square to place your mark', None),
                        (40, 'Three in a row wins', None),
                        (16, 'Easy levels sometimes play at random', 'large16')]),
    10: ('Dino-Maze', [(27, 'Lead the dinosaur with the arrows', None),
                       (33, 'or with the arrow keys', None),
                       (34, 'Keep away from the creatures', None),
                       (40, 'Take the key, then reach the exit', None)]),
    11: ('Dino-Concentration', [(8, 'Turn two cards over each time', 'large8'),
                                (40, 'Matching pictures stay open', None),
                                (34, 'Find all pairs before the chances run out', None)]),
    12: ('Dino Digging', [(14, 'Click a spot to dig up a bone', 'large14'),
                          (40, 'Lay it on the skeleton at the right', None),
                          (34, 'Bones of the other dinosaur go in the box', None),
                          (48, 'Finish the skeleton to win', None)]),
    13: ('Dino ID', [(13, 'Pick the name tag of the dinosaur shown', 'large13'),
                     (48, 'Then its period, diet, home and travel', None),
                     (40, 'All five right: it says its name', None)]),
}


INTRO = {
    1: 'The hub of the program: three big buttons lead to the three areas.',
    2: 'The drawing studio: a child paints, animates or stamps pictures.',
    3: 'Four games; each one is played at the level the child picks.',
    4: 'Two ways to learn about dinosaurs, and a card game.',
    5: 'A free canvas with crayons, shapes, paint, text and brushes.',
    6: 'Dinosaurs walk, turn and call across a picture the child chose.',
    7: 'Four stamp screens to decorate, then print together.',
    8: 'A paddle game that trains hand and eye.',
    9: 'The classic game against a friendly dinosaur.',
    10: 'Find the way through the maze; planning ahead helps.',
    11: 'A memory game: turn the cards and find the pairs.',
    12: 'Dig up bones and build the skeleton they belong to.',
    13: 'The museum: when did it live, what did it eat, where, and how did it move?',
}


def wrap(cr, line, size, width, bold=False):
    words, lines, cur = line.split(), [], ''
    for w in words:
        t = (cur + ' ' + w).strip()
        if cur and art.text_width(cr, t, size, bold) > width:
            lines.append(cur)
            cur = w
        else:
            cur = t
    return lines + [cur]


def help_page(out, n):
    title, rows = HELP[n]
    s, cr = art.surface(*PAGE)
    page(cr, title, [BLUE, RED, GREEN, TEAL][n % 4])
    y = 96
    for ln in wrap(cr, INTRO[n], 19, 580):
        text(cr, ln, 320, y, 19, BROWN, None, 'center', bold=False)
        y += 24
    y += 4
    cr.move_to(40, y)
    cr.line_to(600, y)
    rgb(cr, lighter(BROWN, 0.5))
    cr.set_line_width(2)
    cr.stroke()
    y += 12
    step = min(64, (440 - y) // max(1, len(rows)))
    for (icon, line, large) in rows:
        cr.save()
        cr.translate(30, y + (step - 44) / 2)
        if large:
            cr.scale(44 / 124.0, 44 / 124.0)
            rrect(cr, 4, 4, 116, 116, 20)
            fill_stroke(cr, (0.93, 0.96, 1.0), INK, 6)
            icons.LARGE[int(large[5:])](cr)
        else:
            cr.translate(-3, 4)
            from mksheets import plate
            plate(cr, 0, 0, 53, 39, False)
            cr.translate(26.5, 19.5)
            icons.ICONS[icon](cr)
        cr.restore()
        text(cr, line, 96, y + step / 2 + 8, 22, INK, None, 'left', bold=False)
        y += step
    # the bottom middle stays plain: the system menu's buttons are drawn there
    art.cutedino(cr, 110, 494, 60, pose={'arm': 1.0, 'mouth': 'open'})
    art.save_jpeg(s, out)


def main():
    a = art.generator_args()
    art.write_pictures(a.out, [('OXL.jpg', oxl), ('titlebk.jpg', titlebk), ('titlsprt.bmp', titlsprt),
                               ('ttlsprt2.bmp', ttlsprt2), ('mainmenu.jpg', mainmenu), ('mmsprite.bmp', mmsprite),
                               ('CREATEBK.jpg', menu_bg, 'create'), ('PLAYBK.jpg', menu_bg, 'play'),
                               ('EXPLORBK.jpg', menu_bg, 'explore'), ('mouse.bmp', mouse), ('mouse2.bmp', mouse2),
                               ('credits.jpg', credits), ('scores.jpg', scores)] +
                       [('help%d.jpg' % n, help_page, n) for n in range(1, 14)])

if __name__ == '__main__':
    main()
