"""The eight animals of data/dinosaurs.json: their bodies in any walking
phase, their faces for the small buttons, and their skeletons bone by bone.

An animal is drawn into its own w x h box (x right, y down), facing right;
shapes are given in units of that box (0..1) so the same drawing fits any
size the description gives. The skeleton is drawn bone box by bone box: each
bone's shape lies inside its box, so the bones cut by the digging and the
outline they are laid on always agree.
"""
import math

import art
from art import INK, WHITE, fill_stroke, smooth, poly, ellipse, circle, rrect, rgb, lighter, darker

COLOURS = {
    1: ((0.36, 0.72, 0.34), (0.96, 0.86, 0.45)),   # Tyrannosaurus: green, yellow belly
    2: ((0.98, 0.62, 0.22), (1.0, 0.86, 0.55)),    # Stegosaurus: orange, plates red
    3: ((0.40, 0.60, 0.95), (0.80, 0.88, 1.0)),    # Triceratops: blue
    4: ((0.60, 0.86, 0.50), (1.0, 0.93, 0.70)),    # Hatchling: light green
    5: ((0.70, 0.50, 0.90), (0.95, 0.85, 1.0)),    # Pteranodon: purple
    6: ((0.22, 0.72, 0.74), (0.78, 0.95, 0.90)),   # Plesiosaurus: teal
    7: ((0.95, 0.42, 0.42), (1.0, 0.80, 0.70)),    # Coelophysis: red
    8: ((0.95, 0.78, 0.25), (1.0, 0.95, 0.75)),    # Gallimimus: yellow
}


# Each animal's mouth in units of its box: the corner at the cheek and the
# tip at the snout (the Pteranodon's runs along its beak). Every mouth is
# drawn as a smile, so all eight look friendly at any size.
MOUTHS = {
    1: ((0.78, 0.24), (0.97, 0.21)),
    2: ((0.84, 0.58), (0.97, 0.57)),
    3: ((0.84, 0.6), (0.97, 0.6)),
    4: ((0.8, 0.33), (0.96, 0.3)),
    5: ((0.76, 0.19), (0.92, 0.2)),
    6: ((0.895, 0.115), (0.975, 0.115)),
    7: ((0.85, 0.155), (0.965, 0.14)),
    8: ((0.83, 0.12), (0.955, 0.112)),
}


class Box:
    """Maps unit coordinates of an animal's box onto the page."""

    def __init__(self, x, y, w, h, flip=False):
        self.x, self.y, self.w, self.h, self.flip = x, y, w, h, flip

    def __call__(self, u, v):
        if self.flip:
            u = 1 - u
        return self.x + u * self.w, self.y + v * self.h

    def pts(self, seq):
        return [self(u, v) for (u, v) in seq]

    def s(self, d):
        return d * min(self.w, self.h)


def _eye(cr, b, u, v, r=0.035, closed=False):
    x, y = b(u, v)
    rr = b.s(r)
    if closed:
        cr.move_to(x - rr, y)
        cr.line_to(x + rr, y)
        rgb(cr, INK)
        cr.set_line_width(max(1.5, rr * 0.4))
        cr.stroke()
        return
    circle(cr, x, y, rr)
    fill_stroke(cr, WHITE, INK, max(1.2, rr * 0.25))
    circle(cr, x + rr * 0.3 * (-1 if b.flip else 1), y + rr * 0.1, rr * 0.55)
    rgb(cr, INK)
    cr.fill()
    circle(cr, x + rr * 0.45 * (-1 if b.flip else 1), y - rr * 0.25, rr * 0.2)
    rgb(cr, WHITE)
    cr.fill()


def _smile(cr, b, k, lw):
    """Animal k's mouth: a curve from the snout to the cheek that dips in the
    middle, with the corner turned up."""
    (cu, cv), (tu, tv) = MOUTHS[k]
    cx, cy = b(cu, cv)
    tx, ty = b(tu, tv)
    length = math.hypot(tx - cx, ty - cy)
    sag = max(1.6, length * 0.28)
    back = (cx - tx) / max(length, 1e-6)
    cr.move_to(tx, ty)
    cr.curve_to(tx + (cx - tx) * 0.3, ty + (cy - ty) * 0.3 + sag, cx - (cx - tx) * 0.25, cy + sag * 0.9, cx, cy)
    cr.line_to(cx + back * max(1.2, length * 0.1), cy - max(1.6, length * 0.22))
    rgb(cr, INK)
    cr.set_line_width(max(1.3, lw))
    cr.set_line_cap(1)
    cr.set_line_join(1)
    cr.stroke()


def _shape(cr, b, seq, fill, lw, closed=True):
    smooth(cr, b.pts(seq), closed)
    fill_stroke(cr, fill, INK, lw)


def _leg(cr, b, hip, length, swing, width, fill, lw, foot=0.06, bend=0.0):
    """A leg from the hip, swung by `swing` radians, with a knee bend."""
    hx, hy = b(*hip)
    L = b.h * length
    sgn = -1 if b.flip else 1
    a = swing
    kx, ky = hx + sgn * math.sin(a) * L * 0.5, hy + math.cos(a) * L * 0.5
    a2 = swing - bend
    fx, fy = kx + sgn * math.sin(a2) * L * 0.5, ky + math.cos(a2) * L * 0.5
    wpx = b.w * width
    rgb(cr, INK)
    cr.set_line_cap(1)
    cr.set_line_join(1)
    cr.move_to(hx, hy)
    cr.line_to(kx, ky)
    cr.line_to(fx, fy)
    cr.set_line_width(wpx + lw * 2)
    cr.stroke()
    ellipse(cr, fx + sgn * wpx * 0.35, fy, wpx * 0.75, wpx * 0.38)
    fill_stroke(cr, fill, INK, lw)
    rgb(cr, fill)
    cr.move_to(hx, hy)
    cr.line_to(kx, ky)
    cr.line_to(fx, fy)
    cr.set_line_width(wpx)
    cr.stroke()


def draw(cr, k, x, y, w, h, phase=0.0, flip=False, eyes_closed=False, mouth=True):
    """Animal k in the w x h box at (x, y); phase 0..1 is the walking cycle.
    mouth=False leaves the mouth out (the checks measure it by difference)."""
    b = Box(x, y, w, h, flip)
    body, belly = COLOURS[k]
    lw = max(1.6, min(w, h) / 70)
    sw = math.sin(phase * 2 * math.pi)
    bob = abs(math.cos(phase * 2 * math.pi)) * 0.015
    far = darker(body, 0.18)
    cr.save()
    cr.translate(0, -bob * h)
    smile = (lambda: _smile(cr, b, k, lw)) if mouth else (lambda: None)
    if k in (1, 7, 8, 4):
        _biped(cr, b, k, body, belly, far, lw, sw, eyes_closed, smile)
    elif k in (2, 3):
        _quadruped(cr, b, k, body, belly, far, lw, sw, eyes_closed, smile)
    elif k == 5:
        _flyer(cr, b, body, belly, far, lw, phase, eyes_closed, smile)
    else:
        _swimmer(cr, b, body, belly, far, lw, sw, eyes_closed, smile)
    cr.restore()


def _biped(cr, b, k, body, belly, far, lw, sw, closed, smile):
    # proportions per species: (hip, leg length, leg width, neck/head layout)
    if k == 1:      # Tyrannosaurus: big head, tiny arms, heavy tail
        hip, L, lwid = (0.45, 0.52), 0.47, 0.085
        tail = [(0.0, 0.22), (0.18, 0.25), (0.34, 0.34), (0.36, 0.5), (0.2, 0.38), (0.02, 0.27)]
        torso = [(0.3, 0.36), (0.46, 0.26), (0.62, 0.24), (0.72, 0.32), (0.7, 0.5), (0.58, 0.62),
                 (0.42, 0.6), (0.32, 0.5)]
        head = [(0.64, 0.2), (0.7, 0.06), (0.86, 0.04), (0.99, 0.1), (0.99, 0.24), (0.86, 0.3),
                (0.74, 0.34)]
        eye, arm = (0.8, 0.11), (0.7, 0.42)
    elif k == 7:    # Coelophysis: slim, long neck and tail
        hip, L, lwid = (0.45, 0.62), 0.37, 0.05
        tail = [(0.0, 0.22), (0.2, 0.33), (0.36, 0.46), (0.36, 0.6), (0.18, 0.42), (0.01, 0.27)]
        torso = [(0.33, 0.5), (0.45, 0.42), (0.6, 0.42), (0.68, 0.5), (0.6, 0.66), (0.44, 0.68)]
        head = [(0.62, 0.44), (0.7, 0.2), (0.78, 0.1), (0.9, 0.08), (0.99, 0.14), (0.92, 0.2),
                (0.8, 0.22), (0.72, 0.48)]
        eye, arm = (0.84, 0.12), (0.66, 0.56)
    elif k == 8:    # Gallimimus: long legs, long neck, small beaked head
        hip, L, lwid = (0.46, 0.5), 0.5, 0.055
        tail = [(0.0, 0.2), (0.2, 0.28), (0.36, 0.36), (0.36, 0.5), (0.18, 0.36), (0.01, 0.25)]
        torso = [(0.32, 0.36), (0.46, 0.3), (0.62, 0.32), (0.68, 0.42), (0.58, 0.56), (0.42, 0.56)]
        head = [(0.6, 0.36), (0.7, 0.12), (0.78, 0.05), (0.88, 0.05), (0.99, 0.1), (0.88, 0.14),
                (0.8, 0.16), (0.72, 0.42)]
        eye, arm = (0.83, 0.08), (0.64, 0.46)
    else:           # the Hatchling: big head, round body, bits of shell
        hip, L, lwid = (0.45, 0.66), 0.33, 0.1
        tail = [(0.0, 0.45), (0.16, 0.42), (0.32, 0.48), (0.34, 0.66), (0.16, 0.58), (0.02, 0.52)]
        torso = [(0.26, 0.5), (0.42, 0.36), (0.62, 0.38), (0.7, 0.54), (0.6, 0.76), (0.38, 0.78),
                 (0.26, 0.66)]
        head = [(0.5, 0.3), (0.56, 0.08), (0.76, 0.02), (0.96, 0.1), (0.99, 0.3), (0.86, 0.44),
                (0.62, 0.46)]
        eye, arm = (0.78, 0.18), (0.64, 0.56)
    _leg(cr, b, hip, L, -0.45 * sw, lwid, far, lw, bend=0.5)
    _shape(cr, b, tail, body, lw)
    _shape(cr, b, torso, body, lw)
    # belly patch
    cx = sum(p[0] for p in torso) / len(torso)
    cy = sum(p[1] for p in torso) / len(torso)
    bx, by = b(cx + 0.04, cy + 0.04)
    ellipse(cr, bx, by, b.w * 0.09, b.h * 0.09)
    fill_stroke(cr, belly, None)
    _shape(cr, b, head, body, lw)
    if k == 4:
        # a cap of egg shell on the head
        _shape(cr, b, [(0.58, 0.1), (0.66, 0.0), (0.8, -0.01), (0.9, 0.04), (0.8, 0.08), (0.72, 0.05),
                       (0.64, 0.1)], art.CREAM, lw)
    if k == 1:
        for i in range(4):
            tx, ty = b(0.83 + i * 0.035, 0.24)
            poly(cr, [(tx, ty), (tx + b.w * 0.01, ty + b.h * 0.03), (tx + b.w * 0.02, ty)])
            fill_stroke(cr, WHITE, INK, 1)
    if k == 8:
        _shape(cr, b, [(0.9, 0.07), (0.99, 0.1), (0.9, 0.13)], art.ORANGE, lw)
    _eye(cr, b, *eye, r=0.06 if k == 4 else 0.045, closed=closed)
    smile()
    # arm
    ax, ay = b(*arm)
    sgn = -1 if b.flip else 1
    alen = b.w * (0.05 if k == 1 else 0.09)
    cr.move_to(ax, ay)
    cr.line_to(ax + sgn * alen, ay + alen * 0.5)
    cr.line_to(ax + sgn * alen * 1.3, ay + alen * 0.2)
    rgb(cr, INK)
    cr.set_line_width(b.w * 0.028 + lw * 2)
    cr.stroke_preserve()
    rgb(cr, body)
    cr.set_line_width(b.w * 0.028)
    cr.stroke()
    _leg(cr, b, hip, L, 0.45 * sw, lwid, body, lw, bend=0.5)
    # stripes along the back
    if k in (1, 7):
        for i in range(3):
            sx, sy = b(0.4 + i * 0.08, 0.3 + (0.12 if k == 7 else 0) + i * 0.0)
            ellipse(cr, sx, sy + b.h * 0.03, b.w * 0.018, b.h * 0.05, 0.3)
            rgb(cr, darker(body, 0.2))
            cr.fill()


def _quadruped(cr, b, k, body, belly, far, lw, sw, closed, smile):
    plates = art.RED if k == 2 else None
    # far legs
    for hip, ph in (((0.36, 0.62), 1), ((0.68, 0.62), -1)):
        _leg(cr, b, (hip[0] + 0.03, hip[1]), 0.38, 0.5 * sw * ph, 0.08, far, lw, bend=-0.1)
    if k == 2:
        # plates on the back
        for i in range(7):
            u = 0.24 + i * 0.085
            top = 0.02 + 0.12 * abs(i - 3) / 3
            x0, y0 = b(u - 0.04, 0.3 + 0.05 * abs(i - 3) / 3)
            x1, y1 = b(u, top)
            x2, y2 = b(u + 0.04, 0.3 + 0.05 * abs(i - 3) / 3)
            poly(cr, [(x0, y0), (x1, y1), (x2, y2)])
            fill_stroke(cr, plates if i % 2 else art.ORANGE, INK, lw)
        tail = [(0.02, 0.3), (0.16, 0.38), (0.3, 0.44), (0.3, 0.6), (0.14, 0.48), (0.01, 0.36)]
        torso = [(0.22, 0.46), (0.36, 0.26), (0.56, 0.22), (0.74, 0.3), (0.8, 0.5), (0.7, 0.68),
                 (0.4, 0.7), (0.24, 0.62)]
        head = [(0.74, 0.44), (0.86, 0.4), (0.98, 0.5), (0.96, 0.6), (0.84, 0.62), (0.76, 0.58)]
        eye = (0.9, 0.48)
        # tail spikes
        for (u, v) in ((0.04, 0.3), (0.1, 0.33)):
            x0, y0 = b(u, v + 0.03)
            x1, y1 = b(u - 0.03, v - 0.12)
            x2, y2 = b(u + 0.03, v + 0.02)
            poly(cr, [(x0, y0), (x1, y1), (x2, y2)])
            fill_stroke(cr, art.CREAM, INK, lw)
    else:
        tail = [(0.02, 0.4), (0.16, 0.42), (0.3, 0.44), (0.3, 0.6), (0.14, 0.5), (0.01, 0.44)]
        torso = [(0.2, 0.5), (0.32, 0.3), (0.56, 0.26), (0.72, 0.34), (0.76, 0.56), (0.66, 0.7),
                 (0.38, 0.72), (0.22, 0.64)]
        head = [(0.7, 0.44), (0.76, 0.32), (0.9, 0.4), (0.99, 0.56), (0.94, 0.68), (0.8, 0.68)]
        eye = (0.86, 0.46)
    _shape(cr, b, tail, body, lw)
    _shape(cr, b, torso, body, lw)
    bx, by = b(0.5, 0.6)
    ellipse(cr, bx, by, b.w * 0.16, b.h * 0.06)
    fill_stroke(cr, belly, None)
    if k == 3:
        # the frill behind the head, then horns
        _shape(cr, b, [(0.66, 0.5), (0.64, 0.3), (0.7, 0.14), (0.8, 0.12), (0.84, 0.26), (0.8, 0.44),
                       (0.74, 0.58)], lighter(body, 0.35), lw)
        for (u, v) in ((0.67, 0.2), (0.7, 0.14), (0.75, 0.12), (0.8, 0.14)):
            circle(cr, *b(u, v), b.s(0.02))
            fill_stroke(cr, art.YELLOW, INK, 1)
    _shape(cr, b, head, body, lw)
    if k == 3:
        for (base, tip) in (((0.84, 0.38), (0.95, 0.2)), ((0.78, 0.38), (0.86, 0.18)),
                            ((0.95, 0.52), (0.99, 0.42))):
            x0, y0 = b(base[0] - 0.015, base[1])
            x1, y1 = b(*tip)
            x2, y2 = b(base[0] + 0.02, base[1] + 0.02)
            poly(cr, [(x0, y0), (x1, y1), (x2, y2)])
            fill_stroke(cr, art.CREAM, INK, lw)
    _eye(cr, b, *eye, r=0.05, closed=closed)
    smile()
    for hip, ph in (((0.36, 0.62), -1), ((0.68, 0.62), 1)):
        _leg(cr, b, hip, 0.38, 0.5 * sw * ph, 0.085, body, lw, bend=-0.1)
    # spots
    for (u, v, r) in ((0.4, 0.42, 0.03), (0.5, 0.36, 0.025), (0.58, 0.46, 0.03)):
        circle(cr, *b(u, v), b.s(r))
        rgb(cr, darker(body, 0.15))
        cr.fill()


def _flyer(cr, b, body, belly, far, lw, phase, closed, smile):
    flap = math.sin(phase * 2 * math.pi)          # -1 wings down, 1 wings up
    wing = lighter(body, 0.3)
    # far wing (to the right, behind)
    tip_far = (0.95, 0.35 - 0.3 * flap)
    _shape(cr, b, [(0.5, 0.48), (0.7, 0.42 - 0.15 * flap), tip_far, (0.78, 0.56), (0.56, 0.62)],
           darker(wing, 0.12), lw)
    # body
    _shape(cr, b, [(0.38, 0.5), (0.5, 0.42), (0.64, 0.44), (0.66, 0.56), (0.52, 0.66), (0.4, 0.6)],
           body, lw)
    # legs trailing
    for dx in (0.0, 0.04):
        x0, y0 = b(0.44 + dx, 0.62)
        x1, y1 = b(0.44 + dx, 0.8)
        cr.move_to(x0, y0)
        cr.line_to(x1, y1)
        rgb(cr, INK)
        cr.set_line_width(b.w * 0.018 + 2 * lw)
        cr.stroke_preserve()
        rgb(cr, body)
        cr.set_line_width(b.w * 0.018)
        cr.stroke()
    # neck and head with the long crest and beak
    _shape(cr, b, [(0.6, 0.46), (0.66, 0.3), (0.72, 0.18), (0.78, 0.2), (0.7, 0.36), (0.66, 0.5)],
           body, lw)
    _shape(cr, b, [(0.64, 0.14), (0.72, 0.1), (0.99, 0.2), (0.8, 0.26), (0.7, 0.26)], art.YELLOW, lw)
    _shape(cr, b, [(0.6, 0.06), (0.72, 0.1), (0.68, 0.16)], art.ORANGE, lw)
    _shape(cr, b, [(0.64, 0.14), (0.72, 0.1), (0.78, 0.14), (0.76, 0.22), (0.68, 0.22)], body, lw)
    _eye(cr, b, 0.71, 0.15, r=0.04, closed=closed)
    smile()
    # near wing (to the left, in front)
    tip = (0.02, 0.45 - 0.38 * flap)
    _shape(cr, b, [(0.56, 0.5), (0.34, 0.46 - 0.2 * flap), tip, (0.2, 0.6 - 0.1 * flap), (0.42, 0.62)],
           wing, lw)
    x0, y0 = b(0.56, 0.5)
    x1, y1 = b(0.3, 0.47 - 0.2 * flap)
    cr.move_to(x0, y0)
    cr.line_to(x1, y1)
    cr.line_to(*b(*tip))
    rgb(cr, darker(wing, 0.25))
    cr.set_line_width(lw)
    cr.stroke()


def _swimmer(cr, b, body, belly, far, lw, sw, closed, smile):
    fl = 0.5 * sw
    flipper = darker(body, 0.1)

    def fin(hip, ang, col):
        hx, hy = b(*hip)
        sgn = -1 if b.flip else 1
        L = b.w * 0.16
        cr.save()
        cr.translate(hx, hy)
        cr.scale(sgn, 1)
        cr.rotate(ang)
        ellipse(cr, -L * 0.5, L * 0.22, L * 0.62, L * 0.18, 0.5)
        fill_stroke(cr, col, INK, lw)
        cr.restore()

    fin((0.36, 0.64), 0.3 - fl, darker(flipper, 0.12))
    fin((0.62, 0.62), 0.3 + fl, darker(flipper, 0.12))
    _shape(cr, b, [(0.0, 0.56), (0.16, 0.5), (0.3, 0.46), (0.3, 0.62), (0.14, 0.6)], body, lw)
    _shape(cr, b, [(0.24, 0.52), (0.36, 0.36), (0.56, 0.32), (0.68, 0.4), (0.66, 0.62), (0.5, 0.7),
                   (0.3, 0.66)], body, lw)
    bx, by = b(0.46, 0.58)
    ellipse(cr, bx, by, b.w * 0.14, b.h * 0.07)
    fill_stroke(cr, belly, None)
    # long neck rising to the small head
    _shape(cr, b, [(0.58, 0.4), (0.66, 0.24), (0.78, 0.12), (0.86, 0.1), (0.86, 0.2), (0.76, 0.26),
                   (0.7, 0.4), (0.66, 0.5)], body, lw)
    _shape(cr, b, [(0.8, 0.1), (0.86, 0.04), (0.96, 0.08), (0.99, 0.14), (0.9, 0.18), (0.82, 0.18)],
           body, lw)
    _eye(cr, b, 0.88, 0.09, r=0.045, closed=closed)
    smile()
    fin((0.36, 0.64), 0.5 + fl, flipper)
    fin((0.62, 0.62), 0.5 - fl, flipper)
    for (u, v, r) in ((0.4, 0.42, 0.03), (0.5, 0.38, 0.025)):
        circle(cr, *b(u, v), b.s(r))
        rgb(cr, darker(body, 0.15))
        cr.fill()


def face(cr, k, cx, cy, size, desc=None):
    """Animal k fitted into a box about 1.5 size wide and size tall centred on (cx, cy)."""
    aspect = {1: 1.33, 2: 1.67, 3: 1.53, 4: 1.2, 5: 1.67, 6: 1.79, 7: 1.54, 8: 1.24}[k]
    w = size * 1.5
    h = w / aspect
    if h > size:
        h = size
        w = h * aspect
    draw(cr, k, cx - w / 2, cy - h / 2, w, h, 0.0)


# --- skeletons ---------------------------------------------------------------

BONE = art.BONE


def _vertebrae(cr, x0, y0, x1, y1, r0, r1, fill, ink, lw):
    n = max(3, int(math.hypot(x1 - x0, y1 - y0) / max(3.0, (r0 + r1))))
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t
        r = r0 + (r1 - r0) * t
        ellipse(cr, x, y, r * 0.9, r, math.atan2(y1 - y0, x1 - x0))
        fill_stroke(cr, fill, ink, lw)


def _limb(cr, pts, width, fill, ink, lw):
    rgb(cr, ink)
    cr.set_line_cap(1)
    cr.set_line_join(1)
    poly(cr, pts, False)
    cr.set_line_width(width + 2 * lw)
    cr.stroke()
    rgb(cr, fill)
    poly(cr, pts, False)
    cr.set_line_width(width)
    cr.stroke()
    for (x, y) in pts:
        circle(cr, x, y, width * 0.7)
        fill_stroke(cr, fill, ink, lw)


def _flipper(cr, x, y, w, h, fill, ink, lw, facing):
    ellipse(cr, x + w / 2, y + h / 2, w / 2, h / 2 * 0.8, 0.25 if facing > 0 else -0.25)
    fill_stroke(cr, fill, ink, lw)
    for i in range(3):
        cr.move_to(x + w * (0.2 + 0.25 * i), y + h * 0.3)
        cr.line_to(x + w * (0.3 + 0.25 * i), y + h * 0.7)
    rgb(cr, ink)
    cr.set_line_width(lw)
    cr.stroke()


def _legs(cr, p, x, y, w, h, fill, ink, lw):
    """A pair of legs (or one): thigh, shin and foot bones."""
    width = max(3.0, min(w, h) * 0.14)
    pair = 'front' in p or 'back' in p or 'legs' in p
    xs = (0.3, 0.72) if pair else (0.5,)
    for u in xs:
        pts = [(x + w * u, y + h * 0.06), (x + w * (u + 0.1), y + h * 0.5), (x + w * (u - 0.08), y + h * 0.88)]
        _limb(cr, pts, width, fill, ink, lw)
        ellipse(cr, x + w * (u + 0.02), y + h * 0.92, width * 1.3, width * 0.5)
        fill_stroke(cr, fill, ink, lw)


def _skull(cr, species, x, y, w, h, fill, ink, lw, facing):
    """The skull of each animal its own shape, drawn facing right in the box
    (snout at the right) and mirrored for facing < 0: the child tells the
    animals apart by it when digging."""
    sp = (species or '').lower()

    def at(u, v):
        return (x + (u if facing > 0 else 1 - u) * w, y + v * h)

    def shape(pts):
        smooth(cr, [at(u, v) for (u, v) in pts])
        fill_stroke(cr, fill, ink, lw)

    def hole(u, v, ru, rv):
        cx, cy = at(u, v)
        ellipse(cr, cx, cy, w * ru, h * rv)
        fill_stroke(cr, darker(fill, 0.35), ink, lw)

    def teeth(u0, u1, v, n, length):
        for i in range(n):
            tx, ty = at(u0 + (u1 - u0) * (i + 0.5) / n, v)
            cr.move_to(tx, ty)
            cr.line_to(tx, ty + h * length)
        rgb(cr, ink)
        cr.set_line_width(lw)
        cr.stroke()

    def horn(base_u, base_v, tip_u, tip_v, width):
        du = width * max(w, h) / w  # the base's half-width, as wide whatever the box's shape
        poly(cr, [at(base_u - du, base_v), at(tip_u, tip_v), at(base_u + du, base_v)])
        fill_stroke(cr, fill, ink, lw)

    if 'triceratops' in sp:
        # the wide frill fanning up behind the head, two long brow horns, a
        # short nose horn and a beak
        smooth(cr, [at(0.06, 0.8), at(0.0, 0.4), at(0.08, 0.08), at(0.3, 0.0), at(0.5, 0.2), at(0.48, 0.62)])
        fill_stroke(cr, fill, ink, lw)
        for (u, v) in ((0.13, 0.22), (0.3, 0.14), (0.12, 0.5)):
            hole(u, v, 0.04, 0.05)
        horn(0.56, 0.45, 0.84, 0.04, 0.07)
        shape([(0.36, 0.5), (0.6, 0.4), (0.85, 0.5), (1.0, 0.66), (0.86, 0.84), (0.5, 0.9), (0.36, 0.75)])
        horn(0.66, 0.47, 0.96, 0.12, 0.06)
        horn(0.88, 0.55, 0.96, 0.36, 0.04)
        hole(0.6, 0.62, 0.06, 0.07)
    elif 'stegosaurus' in sp:
        # small, low and long, with a narrow beak
        shape([(0.0, 0.5), (0.15, 0.3), (0.5, 0.32), (0.85, 0.45), (1.0, 0.58), (0.85, 0.7), (0.4, 0.72),
               (0.1, 0.7)])
        hole(0.3, 0.45, 0.07, 0.07)
        teeth(0.45, 0.8, 0.66, 5, 0.06)
    elif 'pteranodon' in sp:
        # a long pointed beak and the crest sweeping back
        shape([(0.0, 0.35), (0.12, 0.05), (0.3, 0.25), (0.55, 0.4), (1.0, 0.55), (0.55, 0.68), (0.2, 0.7)])
        hole(0.25, 0.45, 0.05, 0.08)
    elif 'plesiosaurus' in sp:
        # small and flat with long pointed teeth
        shape([(0.0, 0.45), (0.2, 0.2), (0.6, 0.25), (1.0, 0.45), (0.7, 0.65), (0.2, 0.7)])
        hole(0.35, 0.38, 0.07, 0.09)
        teeth(0.4, 0.95, 0.55, 6, 0.14)
    elif 'gallimimus' in sp:
        # a small toothless beak like an ostrich's
        shape([(0.0, 0.5), (0.06, 0.12), (0.3, 0.0), (0.5, 0.14), (0.62, 0.36), (1.0, 0.56), (0.6, 0.62),
               (0.36, 0.84), (0.08, 0.8)])
        hole(0.28, 0.32, 0.1, 0.13)
    elif 'coelophysis' in sp:
        # long and narrow with many small teeth
        shape([(0.0, 0.5), (0.12, 0.2), (0.45, 0.22), (1.0, 0.45), (0.9, 0.6), (0.4, 0.72), (0.1, 0.72)])
        hole(0.25, 0.4, 0.07, 0.1)
        teeth(0.4, 0.95, 0.58, 8, 0.1)
    elif 'hatchling' in sp:
        # round and big-eyed, a baby's
        shape([(0.0, 0.55), (0.1, 0.15), (0.45, 0.0), (0.8, 0.15), (1.0, 0.5), (0.8, 0.85), (0.4, 0.95),
               (0.1, 0.85)])
        hole(0.45, 0.38, 0.16, 0.18)
    else:
        # a big hunter's head: deep jaws and large teeth
        shape([(0.0, 0.45), (0.1, 0.12), (0.4, 0.0), (0.75, 0.1), (1.0, 0.35), (0.95, 0.62), (0.6, 0.72),
               (0.45, 1.0), (0.25, 0.95), (0.08, 0.75)])
        hole(0.35, 0.35, 0.1, 0.12)
        hole(0.8, 0.35, 0.05, 0.05)
        teeth(0.5, 0.9, 0.62, 4, 0.14)


def bone_shape(cr, part, x, y, w, h, fill=BONE, ink=art.BONE_INK, facing=1, species=None):
    """The bone called `part` drawn inside the box (x, y, w, h) with a margin;
    `species` (the animal's name) gives skulls and backs their own shapes."""
    m = max(2.0, min(w, h) * 0.08)
    x, y, w, h = x + m, y + m, w - 2 * m, h - 2 * m
    lw = max(1.2, min(w, h) / 30)
    p = part.lower()
    sp = (species or '').lower()
    if 'skull' in p:
        _skull(cr, species, x, y, w, h, fill, ink, lw, facing)
        if 'crest' in p and 'pteranodon' not in sp:
            cx0 = x + (0.1 if facing > 0 else 0.9) * w
            poly(cr, [(cx0, y + 0.2 * h), (x + (0.0 if facing > 0 else 1.0) * w, y),
                      (x + 0.3 * w, y + 0.1 * h)])
            fill_stroke(cr, fill, ink, lw)
    elif 'leg' in p:
        _legs(cr, p, x, y, w, h, fill, ink, lw)
    elif 'flipper' in p:
        _flipper(cr, x, y, w, h, fill, ink, lw, facing)
    elif 'rib' in p or p == 'body':
        _vertebrae(cr, x, y + h * 0.12, x + w, y + h * 0.12, h * 0.1, h * 0.1, fill, ink, lw)
        n = max(3, int(w / 10))
        for i in range(n):
            rx = x + w * (i + 0.5) / n
            cr.move_to(rx, y + h * 0.2)
            cr.curve_to(rx - w * 0.06, y + h * 0.5, rx - w * 0.02, y + h * 0.85, rx + w * 0.03, y + h * 0.95)
            rgb(cr, ink)
            cr.set_line_width(max(3.0, w / n * 0.45) + 2 * lw)
            cr.stroke_preserve()
            rgb(cr, fill)
            cr.set_line_width(max(3.0, w / n * 0.45))
            cr.stroke()
        if 'hip' in p:
            ellipse(cr, x + w * 0.3, y + h * 0.55, w * 0.25, h * 0.3)
            fill_stroke(cr, fill, ink, lw)
            ellipse(cr, x + w * 0.3, y + h * 0.55, w * 0.08, h * 0.1)
            fill_stroke(cr, darker(fill, 0.35), ink, lw)
    elif 'tail' in p:
        # from the body end (near the animal) tapering away
        if facing > 0:
            _vertebrae(cr, x + w, y + h * 0.25, x, y + h * 0.8, h * 0.16, h * 0.07, fill, ink, lw)
        else:
            _vertebrae(cr, x, y + h * 0.25, x + w, y + h * 0.8, h * 0.16, h * 0.07, fill, ink, lw)
        if 'stegosaurus' in sp:
            # the spikes at the tail's end
            for k in range(2):
                u = 0.08 + 0.14 * k
                bx = x + (u if facing > 0 else 1 - u) * w
                by = y + h * (0.78 - 0.05 * k)
                for dx in (-1, 1):
                    poly(cr, [(bx - h * 0.07, by), (bx + dx * h * 0.12, by - h * 0.4), (bx + h * 0.07, by)])
                    fill_stroke(cr, fill, ink, lw)
    elif 'neck' in p or 'spine' in p or 'back' in p:
        r = min(h * 0.22, w * 0.1)
        if 'neck' in p and 'back' not in p:
            a, bb = (x, y + h * 0.9), (x + w, y + h * 0.1)
            if facing < 0:
                a, bb = (x + w, y + h * 0.9), (x, y + h * 0.1)
            _vertebrae(cr, a[0], a[1], bb[0], bb[1], r, r * 0.75, fill, ink, lw)
        else:
            _vertebrae(cr, x, y + h * 0.6, x + w, y + h * 0.35, r, r * 0.85, fill, ink, lw)
            if 'spine' in p and 'stegosaurus' in sp:
                n = 5
                for i in range(n):
                    px = x + w * (i + 0.5) / n
                    py = y + h * (0.6 - 0.25 * (i + 0.5) / n)
                    poly(cr, [(px - w * 0.05, py - r * 0.6), (px, y + h * 0.02 + abs(i - 2) * h * 0.08),
                              (px + w * 0.05, py - r * 0.6)])
                    fill_stroke(cr, fill, ink, lw)
    elif 'wing' in p:
        if (facing > 0) == ('near' in p):
            pts = [(x + w, y + h * 0.1), (x + w * 0.55, y + h * 0.35), (x + w * 0.25, y + h * 0.2),
                   (x, y + h * 0.9)]
        else:
            pts = [(x, y + h * 0.1), (x + w * 0.45, y + h * 0.35), (x + w * 0.75, y + h * 0.2),
                   (x + w, y + h * 0.9)]
        poly(cr, [pts[0], pts[1], pts[2], pts[3], (pts[1][0], y + h * 0.85)])
        fill_stroke(cr, lighter(fill, 0.2), None)
        _limb(cr, pts, max(3.0, h * 0.08), fill, ink, lw)
    elif 'arm' in p:
        width = max(3.0, min(w, h) * 0.16)
        s = 1 if facing > 0 else -1
        x0 = x if facing > 0 else x + w
        pts = [(x0 + s * w * 0.05, y + h * 0.05), (x0 + s * w * 0.45, y + h * 0.6), (x0 + s * w * 0.9, y + h * 0.5)]
        _limb(cr, pts, width, fill, ink, lw)
        for i in range(2):
            cr.move_to(*pts[2])
            cr.line_to(x0 + s * w * 0.95, y + h * (0.7 + 0.2 * i))
        rgb(cr, ink)
        cr.set_line_width(lw * 1.5)
        cr.stroke()


def skeleton(cr, d, x, y, fill=BONE, ink=art.BONE_INK):
    """Every bone of animal d in its box, the animal's box at (x, y)."""
    for bone in d['bones']:
        bx, by, bw, bh = bone['box']
        bone_shape(cr, bone['part'], x + bx, y + by, bw, bh, fill, ink, species=d['name'])
