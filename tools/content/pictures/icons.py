"""The icons of the small buttons (53 x 39) and the large pictures (124 x 124).

Each small icon is drawn about the origin in a box of about 44 x 30 units;
ICONS[n] is the icon of small button n. Each large picture is drawn in a
124 x 124 box; LARGE[n] is large picture n.
"""
import math

import art
from art import (INK, WHITE, CREAM, YELLOW, ORANGE, RED, PINK, PURPLE, BLUE, TEAL, GREEN, DKGREEN,
                 BROWN, GREY, SKY, BONE, STONE, fill_stroke, rrect, ellipse, circle, poly, smooth, star,
                 rgb, text, lighter, darker)


def line(cr, pts, col=INK, w=2.4):
    art.poly(cr, pts, False)
    rgb(cr, col)
    cr.set_line_width(w)
    cr.set_line_cap(1)
    cr.set_line_join(1)
    cr.stroke()


def arrow(cr, angle, col=GREEN, size=1.0):
    cr.save()
    cr.rotate(angle)
    cr.scale(size, size)
    poly(cr, [(-13, -5), (2, -5), (2, -12), (15, 0), (2, 12), (2, 5), (-13, 5)])
    fill_stroke(cr, col)
    cr.restore()


def curved_arrow(cr, r, a0, a1, col=ORANGE, ccw=False):
    rgb(cr, INK)
    cr.set_line_width(7)
    cr.set_line_cap(0)
    if ccw:
        cr.arc_negative(0, 0, r, a0, a1)
    else:
        cr.arc(0, 0, r, a0, a1)
    cr.stroke()
    rgb(cr, col)
    cr.set_line_width(4)
    if ccw:
        cr.arc_negative(0, 0, r, a0, a1)
    else:
        cr.arc(0, 0, r, a0, a1)
    cr.stroke()
    ex, ey = r * math.cos(a1), r * math.sin(a1)
    t = a1 + (-math.pi / 2 if ccw else math.pi / 2)
    tx, ty = math.cos(t), math.sin(t)
    nx, ny = math.cos(a1), math.sin(a1)
    poly(cr, [(ex + nx * 7, ey + ny * 7), (ex + tx * 8, ey + ty * 8), (ex - nx * 7, ey - ny * 7)])
    fill_stroke(cr, col, INK, 1.6)


def crayon(cr, col=RED, angle=-0.6, scale=1.0):
    cr.save()
    cr.rotate(angle)
    cr.scale(scale, scale)
    rrect(cr, -14, -5, 22, 10, 2)
    fill_stroke(cr, col)
    poly(cr, [(8, -5), (17, 0), (8, 5)])
    fill_stroke(cr, lighter(col, 0.25))
    line(cr, [(-8, -5), (-8, 5)], INK, 1.4)
    line(cr, [(2, -5), (2, 5)], INK, 1.4)
    cr.restore()


def paper(cr, x=-16, y=-12, w=32, h=24):
    rrect(cr, x, y, w, h, 3)
    fill_stroke(cr, WHITE)


def brush(cr, angle=-0.7, col=BLUE):
    cr.save()
    cr.rotate(angle)
    rrect(cr, -18, -3, 20, 6, 3)
    fill_stroke(cr, BROWN)
    rrect(cr, 1, -4, 6, 8, 1)
    fill_stroke(cr, GREY)
    smooth(cr, [(7, -4), (14, -3), (19, 0), (14, 3), (7, 4)])
    fill_stroke(cr, col)
    cr.restore()


def folder(cr, col=YELLOW):
    poly(cr, [(-17, -10), (-7, -10), (-4, -7), (17, -7), (17, 12), (-17, 12)])
    fill_stroke(cr, darker(col, 0.1))
    poly(cr, [(-17, -2), (17, -2), (17, 12), (-17, 12)])
    fill_stroke(cr, col)


def box_into(cr, col=BLUE):
    rrect(cr, -15, -2, 30, 14, 3)
    fill_stroke(cr, col)
    poly(cr, [(-4, -14), (4, -14), (4, -6), (9, -6), (0, 3), (-9, -6), (-4, -6)])
    fill_stroke(cr, GREEN)


def eraser(cr, big=False):
    s = 1.3 if big else 0.9
    cr.save()
    cr.scale(s, s)
    cr.rotate(-0.35)
    rrect(cr, -12, -7, 24, 14, 3)
    fill_stroke(cr, PINK)
    rrect(cr, 2, -7, 10, 14, 3)
    fill_stroke(cr, BLUE)
    cr.restore()


def dino_head(cr, col=GREEN, s=1.0):
    cr.save()
    cr.scale(s, s)
    smooth(cr, [(-14, 4), (-12, -8), (2, -12), (14, -8), (18, 0), (14, 8), (-4, 10)])
    fill_stroke(cr, col)
    ellipse(cr, 0, -3, 4, 4.5)
    fill_stroke(cr, WHITE, INK, 1.4)
    circle(cr, 1.5, -2.5, 2)
    rgb(cr, INK)
    cr.fill()
    cr.move_to(4, 5)
    cr.curve_to(8, 8, 13, 7, 16, 3)
    cr.set_line_width(1.6)
    cr.stroke()
    cr.restore()


# --- the small buttons -------------------------------------------------------

def i_star(cr):
    star(cr, 0, 1, 14)
    fill_stroke(cr, YELLOW)


def i_crayon(cr):
    crayon(cr, RED, -0.55, 1.25)


def i_square(cr):
    rrect(cr, -12, -11, 24, 22, 1)
    fill_stroke(cr, None, BLUE, 5)
    rrect(cr, -12, -11, 24, 22, 1)
    fill_stroke(cr, None, INK, 1.2)


def i_bucket(cr):
    cr.save()
    cr.rotate(0.35)
    poly(cr, [(-11, -8), (11, -8), (8, 12), (-8, 12)])
    fill_stroke(cr, GREY)
    ellipse(cr, 0, -8, 11, 3.5)
    fill_stroke(cr, BLUE)
    cr.restore()
    smooth(cr, [(-12, -4), (-16, 4), (-14, 12), (-10, 6)], True)
    fill_stroke(cr, BLUE)


def i_getbrush(cr):
    rgb(cr, INK)
    cr.set_dash([4, 3])
    cr.rectangle(-15, -11, 30, 22)
    cr.set_line_width(2)
    cr.stroke()
    cr.set_dash([])
    star(cr, 0, 0, 8)
    fill_stroke(cr, ORANGE)


def i_screens(cr):
    rrect(cr, -17, -12, 34, 24, 2)
    fill_stroke(cr, SKY)
    poly(cr, [(-17, 12), (-6, -2), (2, 6), (8, 0), (17, 12)])
    fill_stroke(cr, GREEN)
    circle(cr, 10, -6, 3.5)
    fill_stroke(cr, YELLOW, None)
    rrect(cr, -17, -12, 34, 24, 2)
    fill_stroke(cr, None, INK, 2)


def i_cursor(cr):
    poly(cr, [(-7, -13), (-7, 9), (-2, 4), (2, 13), (6, 11), (2, 3), (9, 3)])
    fill_stroke(cr, WHITE)


def i_line(cr):
    line(cr, [(-15, 10), (15, -10)], INK, 6)
    line(cr, [(-15, 10), (15, -10)], RED, 3.5)
    circle(cr, -15, 10, 3)
    circle(cr, 15, -10, 3)
    fill_stroke(cr, YELLOW, INK, 1.2)


def i_fsquare(cr):
    rrect(cr, -12, -11, 24, 22, 1)
    fill_stroke(cr, BLUE)


def i_spray(cr):
    rrect(cr, -6, -6, 12, 20, 3)
    fill_stroke(cr, TEAL)
    rrect(cr, -3, -11, 6, 5, 1)
    fill_stroke(cr, GREY)
    for (x, y) in ((7, -13), (11, -9), (14, -14), (9, -4), (15, -5), (12, -17), (17, -10)):
        circle(cr, x, y, 1.4)
        rgb(cr, RED)
        cr.fill()


def i_flip(cr):
    poly(cr, [(-3, -12), (-3, 12), (-17, 0)])
    fill_stroke(cr, BLUE)
    poly(cr, [(3, -12), (3, 12), (17, 0)])
    fill_stroke(cr, lighter(BLUE, 0.5))
    line(cr, [(0, -14), (0, 14)], INK, 1.5)


def i_help(cr):
    circle(cr, 0, 0, 14)
    fill_stroke(cr, BLUE)
    text(cr, '?', 0, 8.5, 24, WHITE, None, 'center')


def i_brushrotate(cr):
    rrect(cr, -9, -8, 18, 16, 2)
    fill_stroke(cr, lighter(ORANGE, 0.4))
    dino_head(cr, GREEN, 0.45)
    curved_arrow(cr, 14, -2.6, -0.5, PURPLE)


def i_spiral(cr):
    rgb(cr, INK)
    cr.set_line_width(4.5)
    pts = []
    for k in range(60):
        a = k * 0.32
        r = 1 + k * 0.22
        pts.append((r * math.cos(a), r * math.sin(a) * 0.8))
    poly(cr, pts, False)
    cr.stroke_preserve()
    rgb(cr, PURPLE)
    cr.set_line_width(2.5)
    cr.stroke()


def i_circle(cr):
    circle(cr, 0, 0, 12)
    fill_stroke(cr, None, RED, 5)
    circle(cr, 0, 0, 12)
    fill_stroke(cr, None, INK, 1.2)


def i_dropper(cr):
    cr.save()
    cr.rotate(0.8)
    rrect(cr, -4, -16, 8, 9, 3)
    fill_stroke(cr, RED)
    poly(cr, [(-3, -7), (3, -7), (2, 8), (0, 13), (-2, 8)])
    fill_stroke(cr, WHITE)
    cr.restore()
    smooth(cr, [(-11, 6), (-8, 12), (-11, 15), (-14, 12)])
    fill_stroke(cr, BLUE)


def i_sizebrush(cr):
    rrect(cr, -14, -11, 12, 10, 1)
    fill_stroke(cr, lighter(ORANGE, 0.3))
    rrect(cr, -4, -3, 18, 14, 1)
    fill_stroke(cr, None, INK, 1.5)
    cr.save()
    cr.translate(2, 0)
    arrow(cr, math.atan2(1, 1.3), GREEN, 0.55)
    cr.restore()


def i_printer(cr):
    rrect(cr, -10, -14, 20, 10, 1)
    fill_stroke(cr, WHITE)
    rrect(cr, -17, -6, 34, 14, 3)
    fill_stroke(cr, GREY)
    rrect(cr, -10, 3, 20, 11, 1)
    fill_stroke(cr, WHITE)
    line(cr, [(-6, 7), (6, 7)], BLUE, 1.5)
    line(cr, [(-6, 10), (3, 10)], RED, 1.5)
    circle(cr, 12, -2, 1.8)
    rgb(cr, GREEN)
    cr.fill()


def i_text(cr):
    text(cr, 'Aa', 0, 10, 26, RED, INK, 'center', width=3)


def i_fcircle(cr):
    circle(cr, 0, 0, 13)
    fill_stroke(cr, RED)


def i_undo(cr):
    curved_arrow(cr, 10, 0.2, math.pi + 0.5, ORANGE, ccw=True)
    text(cr, 'oops', 2, 15, 10, INK, None, 'center')


def i_rotate(cr):
    rrect(cr, -7, -6, 14, 12, 2)
    fill_stroke(cr, lighter(ORANGE, 0.3))
    curved_arrow(cr, 13, -3.0, 1.2, GREEN)


def i_load(cr):
    folder(cr)
    arrow(cr, -math.pi / 2, GREEN, 0.6)


def i_animations(cr):
    rrect(cr, -18, -13, 36, 26, 2)
    fill_stroke(cr, PURPLE)
    for k in range(5):
        rrect(cr, -16 + k * 7, -12, 4, 3, 0.5)
        rrect(cr, -16 + k * 7, 9, 4, 3, 0.5)
    rgb(cr, WHITE)
    cr.fill()
    rrect(cr, -14, -7, 28, 14, 1)
    fill_stroke(cr, SKY, None)
    cr.save()
    cr.translate(0, 1)
    dino_head(cr, GREEN, 0.45)
    cr.restore()


def i_eraser(cr):
    eraser(cr, False)


def i_ellipse(cr):
    ellipse(cr, 0, 0, 16, 9)
    fill_stroke(cr, None, PURPLE, 5)
    ellipse(cr, 0, 0, 16, 9)
    fill_stroke(cr, None, INK, 1.2)


def i_up(cr):
    arrow(cr, -math.pi / 2, GREEN, 1.0)


def i_stamp(cr):
    rrect(cr, -5, -15, 10, 12, 4)
    fill_stroke(cr, RED)
    rrect(cr, -13, -4, 26, 7, 2)
    fill_stroke(cr, BROWN)
    rrect(cr, -12, 3, 24, 4, 1)
    fill_stroke(cr, GREY)
    star(cr, 0, 12, 4)
    fill_stroke(cr, RED, None)


def i_save(cr):
    paper(cr, -12, -14, 24, 16)
    line(cr, [(-7, -9), (7, -9)], BLUE, 1.5)
    line(cr, [(-7, -5), (4, -5)], RED, 1.5)
    cr.save()
    cr.translate(0, 5)
    box_into(cr, BLUE)
    cr.restore()


def i_credits(cr):
    star(cr, -8, 2, 10)
    fill_stroke(cr, YELLOW)
    star(cr, 9, -3, 8)
    fill_stroke(cr, ORANGE)
    star(cr, 11, 10, 5)
    fill_stroke(cr, PINK)


def i_bigeraser(cr):
    eraser(cr, True)


def i_fellipse(cr):
    ellipse(cr, 0, 0, 17, 10)
    fill_stroke(cr, PURPLE)


def i_down(cr):
    arrow(cr, math.pi / 2, GREEN, 1.0)


def i_no(cr):
    circle(cr, 0, 0, 14)
    fill_stroke(cr, RED)
    line(cr, [(-6, -6), (6, 6)], WHITE, 4)
    line(cr, [(6, -6), (-6, 6)], WHITE, 4)


def i_loadbrush(cr):
    folder(cr, YELLOW)
    cr.save()
    cr.translate(2, 1)
    cr.scale(0.7, 0.7)
    brush(cr, -0.6)
    cr.restore()


def i_sizecrayon(cr):
    for k, r in enumerate((2, 3.5, 5, 7)):
        circle(cr, -15 + k * 9 + r * 0.3, 4, r)
        fill_stroke(cr, RED, INK, 1.2)
    crayon(cr, RED, -0.6, 0.6)


def i_clear(cr):
    cr.save()
    cr.rotate(0.5)
    rrect(cr, -2, -17, 4, 20, 2)
    fill_stroke(cr, BROWN)
    poly(cr, [(-8, 2), (8, 2), (11, 14), (-11, 14)])
    fill_stroke(cr, YELLOW)
    for x in (-6, -2, 2, 6):
        line(cr, [(x, 5), (x * 1.3, 13)], darker(YELLOW, 0.3), 1.2)
    cr.restore()
    for (x, y) in ((-14, 8), (-17, 2), (-12, 13)):
        star(cr, x, y, 3, 4, 0.4)
        fill_stroke(cr, SKY, None)


def i_play(cr):
    poly(cr, [(-8, -12), (12, 0), (-8, 12)])
    fill_stroke(cr, GREEN)


def i_left(cr):
    arrow(cr, math.pi, GREEN, 1.0)


def i_yes(cr):
    circle(cr, 0, 0, 14)
    fill_stroke(cr, GREEN)
    line(cr, [(-7, 0), (-2, 6), (8, -6)], WHITE, 4)


def i_savebrush(cr):
    cr.save()
    cr.translate(0, -6)
    cr.scale(0.7, 0.7)
    brush(cr, -0.2)
    cr.restore()
    cr.save()
    cr.translate(0, 4)
    rrect(cr, -15, 0, 30, 10, 3)
    fill_stroke(cr, BLUE)
    cr.restore()
    poly(cr, [(-3, 0), (3, 0), (3, 3), (6, 3), (0, 9), (-6, 3), (-3, 3)])
    fill_stroke(cr, GREEN, INK, 1.2)


def i_stop(cr):
    rrect(cr, -11, -11, 22, 22, 3)
    fill_stroke(cr, RED)


def i_delete(cr):
    rrect(cr, -10, -8, 20, 21, 2)
    fill_stroke(cr, GREY)
    rrect(cr, -13, -12, 26, 4, 1)
    fill_stroke(cr, GREY)
    rrect(cr, -4, -15, 8, 3, 1)
    fill_stroke(cr, GREY)
    for x in (-5, 0, 5):
        line(cr, [(x, -4), (x, 9)], INK, 1.4)


def i_border(cr):
    rrect(cr, -17, -12, 34, 24, 2)
    fill_stroke(cr, ORANGE)
    rrect(cr, -11, -7, 22, 14, 1)
    fill_stroke(cr, WHITE)
    for (x, y) in ((-14, -9), (14, -9), (-14, 9), (14, 9)):
        star(cr, x, y, 3, 5)
        fill_stroke(cr, YELLOW, None)


def i_right(cr):
    arrow(cr, 0, GREEN, 1.0)


def i_quit(cr):
    rrect(cr, -14, -14, 17, 28, 2)
    fill_stroke(cr, BROWN)
    circle(cr, 0, 1, 1.6)
    rgb(cr, YELLOW)
    cr.fill()
    cr.save()
    cr.translate(8, 0)
    arrow(cr, 0, RED, 0.6)
    cr.restore()


def i_music(cr):
    rgb(cr, INK)
    for (x, y) in ((-8, 9), (8, 6)):
        ellipse(cr, x, y, 5, 3.8, -0.4)
        fill_stroke(cr, PURPLE)
    line(cr, [(-4, 8), (-4, -12), (12, -15), (12, 5)], INK, 2.6)
    line(cr, [(-4, -8), (12, -11)], INK, 2.6)


def i_lookup(cr):
    circle(cr, -3, -3, 10)
    fill_stroke(cr, SKY)
    line(cr, [(4, 4), (13, 13)], INK, 6)
    line(cr, [(4, 4), (13, 13)], BROWN, 3.5)
    cr.save()
    cr.translate(-3, -3)
    dino_head(cr, GREEN, 0.4)
    cr.restore()


def i_font(cr):
    text(cr, 'A', -9, 10, 24, BLUE, INK, 'center', width=3)
    cr.save()
    art.font(cr, 20, False)
    cr.select_font_face('DejaVu Serif', 0, 1)
    cr.set_font_size(22)
    cr.move_to(2, 10)
    cr.text_path('a')
    rgb(cr, INK)
    cr.set_line_width(3)
    cr.stroke_preserve()
    rgb(cr, ORANGE)
    cr.fill()
    cr.restore()


def i_direction(cr):
    circle(cr, 0, 0, 14)
    fill_stroke(cr, WHITE)
    poly(cr, [(0, -12), (4, 0), (0, 12), (-4, 0)])
    fill_stroke(cr, None)
    poly(cr, [(0, -12), (4, 0), (-4, 0)])
    fill_stroke(cr, RED, INK, 1.2)
    poly(cr, [(0, 12), (4, 0), (-4, 0)])
    fill_stroke(cr, GREY, INK, 1.2)


def i_deleteall(cr):
    cr.save()
    cr.translate(-5, 0)
    cr.scale(0.8, 0.8)
    i_delete(cr)
    cr.restore()
    circle(cr, 10, 6, 7)
    fill_stroke(cr, RED)
    line(cr, [(7, 3), (13, 9)], WHITE, 2.5)
    line(cr, [(13, 3), (7, 9)], WHITE, 2.5)


def i_score(cr):
    poly(cr, [(-10, -13), (10, -13), (8, 0), (2, 4), (-2, 4), (-8, 0)])
    fill_stroke(cr, YELLOW)
    rrect(cr, -3, 4, 6, 5, 1)
    fill_stroke(cr, ORANGE)
    rrect(cr, -9, 9, 18, 5, 1)
    fill_stroke(cr, BROWN)
    star(cr, 0, -6, 4)
    fill_stroke(cr, ORANGE, None)


def i_speed(cr):
    # a snail and a hare in one: the speedometer
    cr.arc(0, 6, 15, math.pi, 2 * math.pi)
    cr.close_path()
    fill_stroke(cr, WHITE)
    for k, col in enumerate((GREEN, YELLOW, RED)):
        cr.arc(0, 6, 12, math.pi + k * math.pi / 3, math.pi + (k + 1) * math.pi / 3)
        rgb(cr, col)
        cr.set_line_width(4)
        cr.stroke()
    line(cr, [(0, 6), (8, -5)], INK, 2.5)
    circle(cr, 0, 6, 2.5)
    rgb(cr, INK)
    cr.fill()


def i_speaker(cr):
    poly(cr, [(-14, -5), (-7, -5), (1, -12), (1, 12), (-7, 5), (-14, 5)])
    fill_stroke(cr, BLUE)
    for r in (6, 11):
        cr.arc(2, 0, r, -0.8, 0.8)
        rgb(cr, INK)
        cr.set_line_width(2.4)
        cr.stroke()


def i_overlay(cr):
    for k, col in enumerate((SKY, YELLOW, PINK)):
        rrect(cr, -16 + k * 6, -12 + k * 5, 22, 15, 2)
        fill_stroke(cr, col)


def make_stampn(n):
    def f(cr):
        rrect(cr, -17, -12, 34, 24, 3)
        fill_stroke(cr, [SKY, YELLOW, PINK, lighter(GREEN, 0.3)][n - 1])
        text(cr, str(n), 6, 9, 22, WHITE, INK, 'center', width=3)
        cr.save()
        cr.translate(-9, 2)
        cr.scale(0.5, 0.5)
        i_stamp(cr)
        cr.restore()
    return f


def make_dinoface(k):
    """The small button of animal k. At 53 x 39 the Pteranodon is shown with
    its wings raised (level, they are a thin line) and the Gallimimus close
    up, its beak and long neck (whole, it looks like the Coelophysis)."""
    def f(cr):
        import dinoart
        if k == 5:
            dinoart.draw(cr, 5, -24, -16, 48, 30, 0.33)
        elif k == 8:
            dinoart.draw(cr, 8, -44, -18, 76, 62, 0.0)
        else:
            dinoart.face(cr, k, 0, 0, 30)
    return f


ICONS = {
    0: i_star, 1: i_crayon, 2: i_square, 3: i_bucket, 4: i_getbrush, 5: i_screens, 6: i_cursor,
    7: i_line, 8: i_fsquare, 9: i_spray, 10: i_flip, 11: i_help, 12: i_brushrotate, 13: i_spiral,
    14: i_circle, 15: i_dropper, 16: i_sizebrush, 17: i_printer, 18: i_star, 19: i_text,
    20: i_fcircle, 21: i_undo, 22: i_rotate, 23: i_load, 24: i_animations, 25: i_eraser,
    26: i_ellipse, 27: i_up, 28: i_stamp, 29: i_save, 30: i_credits, 31: i_bigeraser,
    32: i_fellipse, 33: i_down, 34: i_no, 35: i_loadbrush, 36: i_sizecrayon, 37: i_clear,
    38: i_play, 39: i_left, 40: i_yes, 41: i_savebrush, 42: i_stop, 43: i_delete, 44: i_border,
    45: i_right, 46: i_quit, 47: i_music, 48: i_lookup, 49: i_font, 50: i_star, 51: i_direction,
    52: i_deleteall, 53: i_score, 54: i_speed, 55: i_speaker, 56: i_star, 65: i_overlay,
}
for _n in range(1, 5):
    ICONS[65 + _n] = make_stampn(_n)
for _k in range(1, 9):
    ICONS[56 + _k] = make_dinoface(_k)

# What each button is for (shown on the contact sheet).
NAMES = {
    0: 'spare', 1: 'crayon', 2: 'square', 3: 'paint', 4: 'get brush', 5: 'screens', 6: 'cursor',
    7: 'line', 8: 'filled sq', 9: 'spray', 10: 'flip', 11: 'help', 12: 'brush/rotate', 13: 'spiral',
    14: 'circle', 15: 'eyedrop', 16: 'size brush', 17: 'print', 18: 'spare', 19: 'text',
    20: 'filled circ', 21: 'oops', 22: 'rotate', 23: 'load', 24: 'animations', 25: 'erase',
    26: 'ellipse', 27: 'up', 28: 'stamp', 29: 'save', 30: 'credits', 31: 'big erase',
    32: 'filled ell', 33: 'down', 34: 'no/cancel', 35: 'load brush', 36: 'crayon size', 37: 'clear',
    38: 'start', 39: 'left', 40: 'yes/ok', 41: 'save brush', 42: 'stop', 43: 'delete', 44: 'border',
    45: 'right/play', 46: 'quit/back', 47: 'music', 48: 'lookup', 49: 'font', 50: 'spare',
    51: 'direction', 52: 'delete all', 53: 'score', 54: 'speed', 55: 'speech', 56: 'spare',
    65: 'overlay', 66: 'stamp 1', 67: 'stamp 2', 68: 'stamp 3', 69: 'stamp 4',
}


# --- the large pictures ------------------------------------------------------

def l_generic(cr):
    art.egg(cr, 62, 64, 62, 80, cracked=False)


def l_create(cr):
    rrect(cr, 22, 18, 80, 72, 4)
    fill_stroke(cr, WHITE)
    art.sun(cr, 80, 38, 9)
    smooth(cr, [(30, 82), (44, 56), (60, 66), (74, 50), (94, 82)], False)
    rgb(cr, GREEN)
    cr.set_line_width(5)
    cr.stroke()
    cr.save()
    cr.translate(58, 92)
    crayon(cr, RED, -0.9, 2.0)
    cr.restore()
    cr.save()
    cr.translate(90, 96)
    crayon(cr, BLUE, -1.3, 1.6)
    cr.restore()


def l_games(cr):
    rrect(cr, 16, 44, 92, 50, 24)
    fill_stroke(cr, PURPLE)
    rrect(cr, 28, 64, 20, 8, 2)
    rrect(cr, 34, 58, 8, 20, 2)
    fill_stroke(cr, WHITE)
    for (x, y, c) in ((82, 60, RED), (94, 70, YELLOW), (82, 80, GREEN), (70, 70, BLUE)):
        circle(cr, x, y, 5.5)
        fill_stroke(cr, c)
    star(cr, 30, 26, 10)
    fill_stroke(cr, YELLOW)
    star(cr, 96, 24, 7)
    fill_stroke(cr, ORANGE)


def l_explore(cr):
    circle(cr, 52, 52, 30)
    fill_stroke(cr, SKY)
    cr.save()
    cr.translate(52, 54)
    art.cutedino(cr, 0, 22, 40, pose={'look': 1})
    cr.restore()
    circle(cr, 52, 52, 30)
    fill_stroke(cr, None, INK, 3)
    line(cr, [(74, 74), (104, 104)], INK, 14)
    line(cr, [(74, 74), (104, 104)], BROWN, 10)


def l_drawing(cr):
    rrect(cr, 14, 14, 96, 80, 4)
    fill_stroke(cr, WHITE)
    smooth(cr, [(24, 70), (40, 30), (60, 60), (80, 26), (100, 56)], False)
    rgb(cr, RED)
    cr.set_line_width(5)
    cr.stroke()
    circle(cr, 40, 80, 8)
    fill_stroke(cr, YELLOW)
    cr.save()
    cr.translate(84, 96)
    crayon(cr, BLUE, -0.8, 2.2)
    cr.restore()


def l_stamps(cr):
    for k, col in enumerate((PINK, SKY)):
        rrect(cr, 18 + k * 36, 70 - k * 4, 50, 40, 3)
        fill_stroke(cr, WHITE)
        star(cr, 43 + k * 36, 90 - k * 4, 14)
        fill_stroke(cr, col)
    cr.save()
    cr.translate(64, 40)
    cr.scale(2.2, 2.2)
    i_stamp(cr)
    cr.restore()


def l_animation(cr):
    rrect(cr, 12, 22, 100, 80, 4)
    fill_stroke(cr, PURPLE)
    for k in range(6):
        rrect(cr, 18 + k * 16, 26, 8, 6, 1)
        rrect(cr, 18 + k * 16, 92, 8, 6, 1)
    rgb(cr, WHITE)
    cr.fill()
    rrect(cr, 18, 36, 88, 52, 2)
    fill_stroke(cr, SKY, None)
    art.cutedino(cr, 62, 86, 48, pose={'step': 1, 'mouth': 'open'})
    for k in range(3):
        line(cr, [(22 + k * 4, 52 + k * 8), (34 + k * 4, 52 + k * 8)], WHITE, 2.5)


def l_concentration(cr):
    for k, (x, y, a) in enumerate(((18, 30, -0.12), (46, 24, 0.0), (74, 30, 0.12))):
        cr.save()
        cr.translate(x + 16, y + 36)
        cr.rotate(a)
        rrect(cr, -17, -30, 34, 60, 4)
        fill_stroke(cr, WHITE if k == 1 else BLUE)
        if k == 1:
            star(cr, 0, 0, 12)
            fill_stroke(cr, YELLOW)
        else:
            rrect(cr, -12, -25, 24, 50, 3)
            fill_stroke(cr, None, WHITE, 2)
            text(cr, '?', 0, 9, 24, WHITE, None, 'center')
        cr.restore()


def l_tictactoe(cr):
    for k in (1, 2):
        line(cr, [(22 + k * 27, 20), (22 + k * 27, 102)], INK, 5)
        line(cr, [(20, 20 + k * 27), (102, 20 + k * 27)], INK, 5)
    for (cx, cy, x) in ((35, 33, 1), (62, 60, 0), (89, 87, 1), (89, 33, 0), (35, 87, 0)):
        if x:
            line(cr, [(cx - 8, cy - 8), (cx + 8, cy + 8)], RED, 6)
            line(cr, [(cx + 8, cy - 8), (cx - 8, cy + 8)], RED, 6)
        else:
            circle(cr, cx, cy, 9)
            fill_stroke(cr, None, BLUE, 5)


def l_fruit(cr):
    poly(cr, [(22, 78), (102, 78), (92, 108), (32, 108)])
    fill_stroke(cr, BROWN)
    for y in (86, 96):
        line(cr, [(26, y), (98, y)], darker(BROWN, 0.3), 1.5)
    for (x, y, col, r) in ((40, 30, RED, 12), (70, 18, YELLOW, 11), (90, 46, ORANGE, 12), (56, 58, GREEN, 10)):
        circle(cr, x, y, r)
        fill_stroke(cr, col)
        line(cr, [(x, y - r), (x + 2, y - r - 6)], BROWN, 2.5)


def l_maze(cr):
    # a small labyrinth seen from above: walls round five by five cells, an
    # opening at the top left where the dinosaur starts, a dotted way through
    # to the star at the opening on the right
    x0, y0, c = 17, 17, 18
    rrect(cr, 12, 12, 100, 100, 8)
    fill_stroke(cr, lighter(GREEN, 0.55))

    def p(i, j):
        return (x0 + i * c, y0 + j * c)

    walls = [  # in cell corners: (i0, j0, i1, j1)
        (1, 0, 5, 0), (0, 0, 0, 5), (0, 5, 5, 5), (5, 0, 5, 3), (5, 4, 5, 5),
        (1, 0, 1, 2), (1, 3, 1, 5), (2, 1, 4, 1), (2, 1, 2, 4), (3, 2, 3, 5), (4, 2, 5, 2), (4, 3, 4, 4)]
    for (i0, j0, i1, j1) in walls:
        line(cr, [p(i0, j0), p(i1, j1)], DKGREEN, 6)
    way = [(0.5, -0.3), (0.5, 2.5), (1.5, 2.5), (1.5, 4.5), (2.5, 4.5), (2.5, 1.5), (3.5, 1.5), (4.5, 1.5),
           (4.5, 2.5), (3.5, 2.5), (3.5, 3.5), (4.5, 3.5), (5.4, 3.5)]
    cr.set_dash([3, 4])
    line(cr, [p(i, j) for (i, j) in way], RED, 2.5)
    cr.set_dash([])
    art.cutedino(cr, x0 + 0.5 * c + 2, y0 + 0.9 * c, 24)
    star(cr, x0 + 5.4 * c + 2, y0 + 3.5 * c, 8)
    fill_stroke(cr, YELLOW)


def l_museum(cr):
    poly(cr, [(14, 46), (62, 14), (110, 46)])
    fill_stroke(cr, CREAM)
    rrect(cr, 18, 46, 88, 8, 1)
    fill_stroke(cr, CREAM)
    for x in (24, 46, 68, 90):
        rrect(cr, x, 54, 10, 44, 1)
        fill_stroke(cr, WHITE)
    rrect(cr, 12, 98, 100, 12, 1)
    fill_stroke(cr, STONE)
    circle(cr, 62, 34, 7)
    fill_stroke(cr, YELLOW)


def l_digging(cr):
    ellipse(cr, 62, 92, 48, 16)
    fill_stroke(cr, art.EARTH)
    cr.save()
    cr.translate(52, 90)
    cr.rotate(-0.3)
    bone(cr, 0, 0, 44, 12)
    cr.restore()
    cr.save()
    cr.translate(82, 46)
    cr.rotate(0.6)
    rrect(cr, -3, -36, 6, 40, 2)
    fill_stroke(cr, BROWN)
    poly(cr, [(-12, 4), (12, 4), (10, 22), (0, 30), (-10, 22)])
    fill_stroke(cr, GREY)
    cr.restore()


def bone(cr, x, y, length, thick, fill=BONE, ink=INK):
    h = length / 2
    t = thick / 2
    for sx in (-1, 1):
        circle(cr, x + sx * h, y - t * 0.7, t * 0.9)
        circle(cr, x + sx * h, y + t * 0.7, t * 0.9)
    cr.rectangle(x - h, y - t * 0.6, length, t * 1.2)
    rgb(cr, ink)
    cr.set_line_width(LINE_W * 2)
    cr.stroke_preserve()
    rgb(cr, fill)
    cr.fill()


LINE_W = 1.6


def l_cards(cr):
    for k, (x, a, col) in enumerate(((24, -0.25, YELLOW), (48, 0.0, SKY), (72, 0.25, PINK))):
        cr.save()
        cr.translate(x + 14, 66)
        cr.rotate(a)
        rrect(cr, -22, -38, 44, 70, 5)
        fill_stroke(cr, WHITE)
        rrect(cr, -17, -33, 34, 34, 3)
        fill_stroke(cr, col, None)
        if k == 2:
            art.cutedino(cr, 0, -2, 28)
        cr.restore()


def l_level(n):
    def f(cr):
        cols = [GREEN, ORANGE, RED]
        circle(cr, 62, 54, 40)
        fill_stroke(cr, lighter(cols[n - 1], 0.55))
        for k in range(3):
            star(cr, 38 + k * 24, 54, 11)
            fill_stroke(cr, YELLOW if k < n else WHITE)
        text(cr, ['Easy', 'Medium', 'Hard'][n - 1], 62, 112, 22, cols[n - 1], INK, 'center', width=3.5)
    return f


LARGE = {
    0: l_generic, 1: l_create, 2: l_games, 3: l_explore, 4: l_drawing, 5: l_stamps, 6: l_generic,
    7: l_animation, 8: l_concentration, 9: l_generic, 10: l_tictactoe, 11: l_fruit, 12: l_maze,
    13: l_museum, 14: l_digging, 15: l_cards, 16: l_level(1), 17: l_level(2), 18: l_level(3),
}
LARGE_NAMES = {
    0: 'spare', 1: 'Create', 2: 'Games', 3: 'Explore', 4: 'Drawing', 5: 'Stamps', 6: 'spare',
    7: 'Animation', 8: 'Concentration', 9: 'spare', 10: 'Tic Tac Toe', 11: 'Fruit', 12: 'Maze',
    13: 'Museum', 14: 'Digging', 15: 'Cards', 16: 'Easy', 17: 'Medium', 18: 'Hard',
}
