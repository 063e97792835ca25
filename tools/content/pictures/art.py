"""Shared drawing helpers for the picture generators: one palette, one outline
weight, one font and one friendly dinosaur, so every picture looks of a piece.

Pictures are drawn with cairo on a transparent surface and written with PIL:
sheets as 24-bit BMP, where pure black (0, 0, 0) marks the transparent pixels
and every drawn pixel is kept clear of black (the program's 16-bit pages turn
anything darker than about (8, 4, 8) into black too); backgrounds as JPEG.
"""
import argparse
import math
import os

import cairo
from PIL import Image

# The palette: bright, warm, never pure black.
INK = (0.16, 0.13, 0.22)          # outlines, about (41, 33, 56)
WHITE = (1.0, 1.0, 0.97)
CREAM = (1.0, 0.96, 0.84)
SKY = (0.55, 0.82, 0.98)
SKY2 = (0.80, 0.93, 1.0)
GRASS = (0.45, 0.78, 0.30)
GRASS2 = (0.33, 0.64, 0.22)
EARTH = (0.72, 0.52, 0.32)
SAND = (0.96, 0.85, 0.58)
STONE = (0.70, 0.67, 0.62)
STONE2 = (0.56, 0.53, 0.49)
GREEN = (0.38, 0.76, 0.30)
DKGREEN = (0.20, 0.52, 0.20)
YELLOW = (1.0, 0.85, 0.20)
ORANGE = (1.0, 0.58, 0.15)
RED = (0.90, 0.22, 0.20)
PINK = (1.0, 0.55, 0.70)
PURPLE = (0.58, 0.40, 0.85)
BLUE = (0.24, 0.52, 0.92)
TEAL = (0.18, 0.70, 0.70)
BROWN = (0.55, 0.36, 0.20)
BONE = (0.98, 0.94, 0.82)
BONE_INK = (0.45, 0.34, 0.22)
GREY = (0.62, 0.64, 0.68)

FONT = 'Andika'
LINE = 2.2


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return s, cairo.Context(s)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.3):
    return mix(c, (0.1, 0.08, 0.15), t)


def rgb(cr, c, a=None):
    if a is None:
        cr.set_source_rgb(*c)
    else:
        cr.set_source_rgba(c[0], c[1], c[2], a)


def fill_stroke(cr, fill, ink=INK, width=LINE):
    if fill is not None:
        rgb(cr, fill)
        if ink is None:
            cr.fill()
            return
        cr.fill_preserve()
    if ink is not None:
        rgb(cr, ink)
        cr.set_line_width(width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
    else:
        cr.new_path()


def rrect(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def ellipse(cr, cx, cy, rx, ry, angle=0.0):
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    cr.scale(max(rx, 0.01), max(ry, 0.01))
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def circle(cr, cx, cy, r):
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)


def poly(cr, pts, close=True):
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    if close:
        cr.close_path()


def smooth(cr, pts, close=True):
    """A closed (or open) curve through the points (Catmull-Rom as Bezier)."""
    n = len(pts)
    if n < 3:
        poly(cr, pts, close)
        return
    cr.move_to(*pts[0])
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (close or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (close or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        cr.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if close:
        cr.close_path()


def font(cr, size, bold=True):
    cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)


def text(cr, s, x, y, size, fill=INK, ink=None, align='left', bold=True, width=3.0):
    """Text with its baseline at y; align 'left', 'center' or 'right' on x."""
    font(cr, size, bold)
    ext = cr.text_extents(s)
    if align == 'center':
        x -= ext.x_advance / 2
    elif align == 'right':
        x -= ext.x_advance
    cr.move_to(x, y)
    cr.text_path(s)
    if ink is not None:
        rgb(cr, ink)
        cr.set_line_width(width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    rgb(cr, fill)
    cr.fill()
    return ext.x_advance


def text_width(cr, s, size, bold=True):
    font(cr, size, bold)
    return cr.text_extents(s).x_advance


def star(cr, cx, cy, r, points=5, inner=0.45, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = rot + i * math.pi / points
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(cr, pts)


def vgrad(cr, x, y, w, h, top, bottom):
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    cr.rectangle(x, y, w, h)
    cr.set_source(g)
    cr.fill()


# ---------------------------------------------------------------- output

def to_image(s, transparent=True):
    """The surface as an RGB image; with transparency, pixels under half
    covered become pure black and drawn pixels are kept away from black."""
    s.flush()
    w, h = s.get_width(), s.get_height()
    img = Image.frombuffer('RGBA', (w, h), bytes(s.get_data()), 'raw', 'BGRA', s.get_stride(), 1)
    r, g, b, a = img.split()
    if not transparent:
        return Image.merge('RGB', (r, g, b))
    import numpy as np
    px = np.asarray(img).astype(np.float32)
    alpha = px[:, :, 3:4]
    colour = np.where(alpha > 0, px[:, :, :3] * 255.0 / np.maximum(alpha, 1), 0)
    colour = np.clip(colour + 0.5, 0, 255).astype(np.uint8)
    solid = px[:, :, 3] >= 128
    dark = solid & (colour[:, :, 0] < 20) & (colour[:, :, 1] < 20) & (colour[:, :, 2] < 24)
    colour[dark] = (24, 24, 32)
    colour[~solid] = 0
    return Image.fromarray(colour, 'RGB')


def save_bmp(s, path):
    to_image(s, True).save(path, 'BMP')


def save_jpeg(s, path, quality=90):
    """JPEG over an opaque picture; nothing in it is allowed to be black, since
    some screens copy these pictures with black as the transparent value."""
    import numpy as np
    img = to_image(s, False)
    px = np.asarray(img).copy()
    dark = (px[:, :, 0] < 20) & (px[:, :, 1] < 20) & (px[:, :, 2] < 24)
    px[dark] = (24, 24, 32)
    Image.fromarray(px, 'RGB').save(path, 'JPEG', quality=quality, subsampling=0)


def clip_cell(cr, rect, inset=1):
    """Saves the context and clips drawing to the cell rect (x, y, w, h),
    inset pixels in from its edges (the transparent margin a cut cell keeps);
    the caller restores."""
    x, y, w, h = rect
    cr.save()
    cr.rectangle(x + inset, y + inset, w - 2 * inset, h - 2 * inset)
    cr.clip()


def generator_args():
    """The arguments every picture generator takes: --data, the sources in
    data/, and --out, the folder the pictures go to (made when missing)."""
    ap = argparse.ArgumentParser()
    ap.add_argument('--data', required=True)
    ap.add_argument('--out', required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    return a


def write_pictures(out, pictures):
    """Draws each picture into the folder out: pictures is a list of
    (file name, drawing function, its further arguments); the function is
    called with the file's path first."""
    for name, draw, *more in pictures:
        draw(os.path.join(out, name), *more)


# ---------------------------------------------------------------- the friendly dinosaur

def cutedino(cr, x, y, size, body=GREEN, belly=YELLOW, spikes=ORANGE, pose=None, facing=1):
    """The program's friendly dinosaur standing with its feet on (x, y), about
    size pixels tall. pose keys: arm (-1 down .. 1 up, or 'wave', 'point'),
    step (-1..1 walking phase), mouth ('smile', 'open', 'o'), eyes ('open',
    'closed', 'wink'), look (-1..1 pupils), head (tilt in radians), bounce."""
    p = dict(arm=0.0, step=0.0, mouth='smile', eyes='open', look=0.3, head=0.0, bounce=0.0,
             tail=0.0, point=None)
    if pose:
        p.update(pose)
    s = size / 100.0
    cr.save()
    cr.translate(x, y - p['bounce'] * s * 6)
    cr.scale(s * facing, s)
    ink = INK
    lw = LINE / s * 1.1
    st = p['step']
    # tail
    cr.save()
    cr.translate(-14, -36)
    cr.rotate(p['tail'] * 0.2)
    smooth(cr, [(0, -12), (-22, -10), (-40, -4 - 8), (-48, -14), (-36, 2), (-16, 10), (0, 10)])
    fill_stroke(cr, body, ink, lw)
    cr.restore()
    # far leg
    legs = [(-8 + 6 * st, darker(body, 0.15)), (8 - 6 * st, body)]
    for i, (dx, col) in enumerate(legs):
        lift = max(0.0, (st if i == 0 else -st)) * 6
        rrect(cr, dx - 8, -30 - lift, 17, 30, 7)
        fill_stroke(cr, col, ink, lw)
        ellipse(cr, dx + 2, -3 - lift, 11, 5)
        fill_stroke(cr, col, ink, lw)
        if i == 0:
            # body goes between the legs
            ellipse(cr, 0, -45, 28, 26)
            fill_stroke(cr, body, ink, lw)
            ellipse(cr, 6, -40, 17, 19)
            fill_stroke(cr, belly, None)
            # belly stripes
            rgb(cr, darker(belly, 0.12))
            cr.set_line_width(lw * 0.8)
            for k in range(3):
                cr.move_to(-4 + 0, -48 + k * 9)
                cr.line_to(16, -48 + k * 9)
            cr.stroke()
    # spikes along the back
    for k in range(4):
        a = math.radians(200 + k * 28)
        bx, by = 27 * math.cos(a) * 0.95, -45 + 26 * math.sin(a)
        star_pts = [(bx - 6, by + 2), (bx - 1 + math.cos(a) * 10, by + math.sin(a) * 12), (bx + 6, by + 2)]
        poly(cr, star_pts)
        fill_stroke(cr, spikes, ink, lw * 0.9)
    # arm: raised arms are drawn after the head, so they wave in front of it
    arm = p['arm']
    ang = 0.9 - arm * 1.15 if isinstance(arm, (int, float)) else -0.25
    if p['point'] is not None:
        ang = p['point']

    def draw_arm():
        cr.save()
        cr.translate(18, -52)
        cr.rotate(ang)
        rrect(cr, -5, -5, 24, 10, 5)
        fill_stroke(cr, body, ink, lw)
        circle(cr, 21, 0, 6)
        fill_stroke(cr, body, ink, lw)
        cr.restore()

    if ang >= -0.3:
        draw_arm()
    # head
    cr.save()
    cr.translate(12, -74)
    cr.rotate(p['head'])
    smooth(cr, [(-18, 0), (-14, -18), (4, -24), (24, -18), (32, -6), (30, 8), (12, 12), (-10, 12)])
    fill_stroke(cr, body, ink, lw)
    # cheek
    ellipse(cr, 14, 4, 5, 3.2)
    rgb(cr, PINK, 0.75)
    cr.fill()
    # nostril
    circle(cr, 28, -6, 1.4)
    rgb(cr, ink)
    cr.fill()
    # eye
    ex, ey = 8, -10
    if p['eyes'] == 'closed':
        cr.move_to(ex - 6, ey)
        cr.curve_to(ex - 3, ey + 4, ex + 3, ey + 4, ex + 6, ey)
        rgb(cr, ink)
        cr.set_line_width(lw)
        cr.stroke()
    else:
        ellipse(cr, ex, ey, 7, 8)
        fill_stroke(cr, WHITE, ink, lw * 0.8)
        circle(cr, ex + 2 + p['look'] * 2.5, ey + 1, 3.8)
        rgb(cr, ink)
        cr.fill()
        circle(cr, ex + 3 + p['look'] * 2.5, ey - 1, 1.3)
        rgb(cr, WHITE)
        cr.fill()
    # mouth
    m = p['mouth']
    rgb(cr, ink)
    cr.set_line_width(lw)
    if m == 'open':
        smooth(cr, [(10, 3), (30, 1), (24, 11), (14, 10)])
        fill_stroke(cr, (0.85, 0.30, 0.35), ink, lw * 0.8)
    elif m == 'o':
        ellipse(cr, 24, 6, 4, 4)
        fill_stroke(cr, (0.85, 0.30, 0.35), ink, lw * 0.8)
    else:
        cr.move_to(12, 4)
        cr.curve_to(18, 9, 26, 8, 30, 2)
        cr.stroke()
    cr.restore()
    if ang < -0.3:
        draw_arm()
    cr.restore()


def egg(cr, cx, cy, w, h, colour=CREAM, spots=TEAL, cracked=False):
    smooth(cr, [(cx, cy - h / 2), (cx + w * 0.42, cy - h * 0.12), (cx + w / 2, cy + h * 0.2),
                (cx, cy + h / 2), (cx - w / 2, cy + h * 0.2), (cx - w * 0.42, cy - h * 0.12)])
    fill_stroke(cr, colour)
    for (dx, dy, r) in ((-0.18, -0.1, 0.09), (0.2, 0.12, 0.07), (-0.05, 0.28, 0.06)):
        circle(cr, cx + dx * w, cy + dy * h, r * w)
        rgb(cr, spots)
        cr.fill()
    if cracked:
        poly(cr, [(cx - w * 0.45, cy), (cx - w * 0.25, cy - h * 0.1), (cx - w * 0.1, cy + h * 0.02),
                  (cx + w * 0.1, cy - h * 0.12), (cx + w * 0.25, cy), (cx + w * 0.45, cy - h * 0.08)], False)
        rgb(cr, INK)
        cr.set_line_width(LINE)
        cr.stroke()


# A dinosaur's three-toed footprint, toes up, in a box of 1 x 1 centred on
# (0, 0): one print (heel and toes joined, as a foot presses it), three long
# toes spreading from a small heel, each ending in a pointed claw.
FOOTPRINT = [(0, 0.42),
             (-0.19, 0.31), (-0.21, 0.15), (-0.36, 0), (-0.48, -0.23), (-0.4, -0.31), (-0.22, -0.16),
             (-0.1, -0.06), (-0.12, -0.3), (-0.05, -0.47),
             (0.05, -0.47), (0.12, -0.3), (0.1, -0.06),
             (0.22, -0.16), (0.4, -0.31), (0.48, -0.23), (0.36, 0), (0.21, 0.15), (0.19, 0.31)]
FOOTPRINT_CLAWS = [((-0.455, -0.285), -0.9), ((0.0, -0.48), 0.0), ((0.455, -0.285), 0.9)]


def dino_footprint(cr, cx, cy, size, col=BROWN, ink=INK, width=LINE, claws=None):
    """A three-toed dinosaur footprint size wide and tall, centred on (cx, cy)."""
    cr.save()
    cr.translate(cx, cy)
    cr.scale(size, size)
    smooth(cr, FOOTPRINT)
    cr.restore()
    fill_stroke(cr, col, ink, width)
    for (u, v), a in FOOTPRINT_CLAWS:
        cr.save()
        cr.translate(cx + u * size, cy + v * size)
        cr.rotate(a)
        poly(cr, [(-size * 0.04, size * 0.02), (0, -size * 0.07), (size * 0.04, size * 0.02)])
        cr.restore()
        fill_stroke(cr, claws or lighter(col, 0.5), ink, width * 0.7)


def bush(cr, x, y, w, h, col=GRASS2):
    n = max(3, int(w / (h * 0.6)))
    for i in range(n):
        cx = x + w * (i + 0.5) / n
        circle(cr, cx, y + h * 0.55 - (0.25 if i % 2 else 0.0) * h, h * 0.5)
        fill_stroke(cr, col if i % 2 == 0 else lighter(col, 0.12))


def palm(cr, x, y, h):
    cr.move_to(x, y)
    cr.curve_to(x + h * 0.05, y - h * 0.4, x - h * 0.06, y - h * 0.7, x + h * 0.04, y - h)
    rgb(cr, BROWN)
    cr.set_line_width(h * 0.07)
    cr.stroke_preserve()
    rgb(cr, INK)
    cr.set_line_width(1.2)
    cr.stroke()
    tx, ty = x + h * 0.04, y - h
    for k in range(6):
        a = math.radians(-170 + k * 36)
        ex, ey = tx + math.cos(a) * h * 0.45, ty + math.sin(a) * h * 0.25 + h * 0.12
        mx, my = tx + math.cos(a) * h * 0.25, ty + math.sin(a) * h * 0.2 - h * 0.08
        cr.move_to(tx, ty)
        cr.curve_to(mx, my - h * 0.05, mx, my, ex, ey)
        cr.curve_to(mx, my + h * 0.06, mx, my + h * 0.05, tx, ty)
        fill_stroke(cr, GREEN if k % 2 else DKGREEN)


def sun(cr, cx, cy, r):
    for k in range(12):
        a = k * math.pi / 6
        poly(cr, [(cx + math.cos(a - 0.12) * r * 1.1, cy + math.sin(a - 0.12) * r * 1.1),
                  (cx + math.cos(a) * r * 1.55, cy + math.sin(a) * r * 1.55),
                  (cx + math.cos(a + 0.12) * r * 1.1, cy + math.sin(a + 0.12) * r * 1.1)])
        fill_stroke(cr, ORANGE, None)
    circle(cr, cx, cy, r)
    fill_stroke(cr, YELLOW)
    circle(cr, cx - r * 0.3, cy - r * 0.1, r * 0.1)
    circle(cr, cx + r * 0.3, cy - r * 0.1, r * 0.1)
    rgb(cr, INK)
    cr.fill()
    cr.arc(cx, cy + r * 0.05, r * 0.4, 0.3, math.pi - 0.3)
    cr.set_line_width(LINE)
    cr.stroke()


def cloud(cr, x, y, w):
    h = w * 0.45
    for (dx, dy, r) in ((0.25, 0.6, 0.25), (0.5, 0.4, 0.32), (0.75, 0.6, 0.24)):
        circle(cr, x + dx * w, y + dy * h, r * w)
    rrect(cr, x + 0.05 * w, y + 0.55 * h, 0.9 * w, 0.45 * h, 0.2 * h)
    rgb(cr, WHITE)
    cr.fill()


def volcano(cr, x, y, w, h):
    poly(cr, [(x, y), (x + w * 0.38, y - h), (x + w * 0.62, y - h), (x + w, y)])
    fill_stroke(cr, (0.62, 0.45, 0.55))
    smooth(cr, [(x + w * 0.38, y - h), (x + w * 0.45, y - h * 0.8), (x + w * 0.5, y - h * 0.9),
                (x + w * 0.56, y - h * 0.75), (x + w * 0.62, y - h)])
    fill_stroke(cr, ORANGE)
    for k, (dx, r) in enumerate(((0.45, 0.09), (0.55, 0.12), (0.5, 0.16))):
        circle(cr, x + w * dx, y - h - h * (0.15 + 0.2 * k), w * r * 0.5)
        rgb(cr, (0.95, 0.95, 0.98), 0.9)
        cr.fill()


def landscape(cr, w, h, horizon, sky=SKY, ground=GRASS, hills=True):
    vgrad(cr, 0, 0, w, horizon + 2, sky, SKY2)
    if hills:
        for k, col in enumerate((lighter(GRASS2, 0.25), lighter(GRASS, 0.1))):
            pts = [(0, horizon + 4)]
            for i in range(9):
                pts.append((w * i / 8, horizon - 30 + 18 * math.sin(i * 1.7 + k * 2) - 10 * k))
            pts.append((w, horizon + 4))
            smooth(cr, pts, False)
            cr.line_to(w, horizon + 20)
            cr.line_to(0, horizon + 20)
            cr.close_path()
            fill_stroke(cr, col, None)
    vgrad(cr, 0, horizon, w, h - horizon, ground, darker(ground, 0.12))
    cr.move_to(0, horizon)
    cr.line_to(w, horizon)
    rgb(cr, darker(ground, 0.3))
    cr.set_line_width(2)
    cr.stroke()
