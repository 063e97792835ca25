#!/usr/bin/python3
"""Draws the pictures of cradlet with cairo.

usage: petart.py PARAMETERS.json OUTDIR

Writes baby.png, the four button faces (feed, play, cure, educate), the four
overlays that lie on the baby (overlay-sad, -shot, -glass, -feed) and the
window icon, all PNG with alpha. Overlays are drawn in the baby's own
coordinates, shifted by their place, so they line up with the face.
"""
import json
import math
import os
import sys

import cairo


def rgb(c, alpha=1.0):
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, alpha)


class Art:
    def __init__(self, params):
        self.p = params
        self.c = {k: rgb(v) for k, v in params["colours"].items()}

    def surface(self, w, h):
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        return s, cairo.Context(s)

    def fill(self, cr, colour, outline=None, width=1.2):
        cr.set_source_rgba(*colour)
        if outline:
            cr.fill_preserve()
            cr.set_source_rgba(*outline)
            cr.set_line_width(width)
            cr.stroke()
        else:
            cr.fill()

    def ellipse(self, cr, x, y, rx, ry):
        cr.save()
        cr.translate(x, y)
        cr.scale(rx, ry)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()

    def rounded(self, cr, x, y, w, h, r):
        cr.new_sub_path()
        cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
        cr.close_path()

    # The face, shared by the baby and the icon.
    def face(self, cr):
        c, b = self.c, self.p["baby"]
        hx, hy, hr = b["head"]
        # ears
        for ex in (hx - hr + 1, hx + hr - 1):
            self.ellipse(cr, ex, hy + 2, 5, 7)
            self.fill(cr, c["skin"], c["outline"])
        self.ellipse(cr, hx, hy, hr, hr * 0.95)
        self.fill(cr, c["skin"], c["outline"])
        # a curl of hair
        cr.set_source_rgba(*c["hair"])
        cr.set_line_width(3)
        cr.arc(hx + 2, hy - hr + 7, 5, math.pi * 0.9, math.pi * 2.4)
        cr.stroke()
        self.ellipse(cr, hx - 4, hy - hr + 3, 7, 3)
        self.fill(cr, c["hair"])
        # eyes with a shine
        for ex, ey in b["eyes"]:
            self.ellipse(cr, ex, ey, 3.6, 4.4)
            self.fill(cr, c["eye"])
            cr.arc(ex + 1.2, ey - 1.5, 1.3, 0, 2 * math.pi)
            self.fill(cr, (1, 1, 1, 1))
        # cheeks
        for ex, ey in b["eyes"]:
            side = -1 if ex < hx else 1
            self.ellipse(cr, ex + side * 4, ey + 11, 5, 3.2)
            self.fill(cr, rgb(self.p["colours"]["cheek"], 0.6))
        # smile
        mx, my = b["mouth"]
        cr.set_source_rgba(*c["mouth"])
        cr.set_line_width(2)
        cr.arc(mx, my - 4, 5, math.pi * 0.2, math.pi * 0.8)
        cr.stroke()

    def baby(self):
        c = self.c
        w, h = self.p["baby"]["size"]
        s, cr = self.surface(w, h)
        # legs and feet
        for fx in (26, 52):
            self.rounded(cr, fx - 10, 118, 20, 22, 9)
            self.fill(cr, c["onesie"], c["outline"])
            self.ellipse(cr, fx, 137, 9, 5)
            self.fill(cr, c["onesieshade"], c["outline"])
        # arms reaching out
        for sx, hx in ((20, 7), (58, 71)):
            cr.move_to(sx, 74)
            cr.line_to(hx, 94)
            cr.set_line_cap(cairo.LINE_CAP_ROUND)
            cr.set_line_width(12)
            cr.set_source_rgba(*c["outline"])
            cr.stroke_preserve()
            cr.set_line_width(9.6)
            cr.set_source_rgba(*c["onesie"])
            cr.stroke()
            cr.arc(hx, 97, 5.5, 0, 2 * math.pi)
            self.fill(cr, c["skin"], c["outline"])
        # body in a sleeper
        self.rounded(cr, 14, 64, 50, 62, 20)
        self.fill(cr, c["onesie"], c["outline"])
        # a heart on the chest
        cr.move_to(39, 100)
        cr.curve_to(28, 92, 32, 82, 39, 88)
        cr.curve_to(46, 82, 50, 92, 39, 100)
        self.fill(cr, c["heart"])
        # buttons of the sleeper
        for by in (108, 116):
            cr.arc(39, by, 1.6, 0, 2 * math.pi)
            self.fill(cr, c["onesieshade"])
        self.face(cr)
        return s

    def overlay(self, name, draw):
        o = self.p["overlays"][name]
        s, cr = self.surface(*o["size"])
        cr.translate(-o["place"][0], -o["place"][1])  # draw in the baby's coordinates
        draw(cr)
        return s

    def sad(self, cr):
        c, b = self.c, self.p["baby"]
        mx, my = b["mouth"]
        self.ellipse(cr, mx, my - 2, 7.5, 5)  # covers the smile
        self.fill(cr, c["skin"])
        cr.set_source_rgba(*c["mouth"])
        cr.set_line_width(2)
        cr.arc(mx, my + 3, 5, math.pi * 1.2, math.pi * 1.8)
        cr.stroke()
        ex, ey = b["eyes"][1]
        cr.move_to(ex, ey + 4)
        cr.curve_to(ex + 4, ey + 10, ex + 3, ey + 14, ex, ey + 14)
        cr.curve_to(ex - 3, ey + 14, ex - 4, ey + 10, ex, ey + 4)
        self.fill(cr, c["tear"], rgb((40, 90, 200)), 0.8)

    def shot(self, cr):
        c = self.c
        cr.save()
        cr.translate(-30, 54)
        cr.rotate(math.radians(22))
        self.rounded(cr, 0, 0, 28, 9, 2)  # barrel
        self.fill(cr, c["syringe"], c["outline"])
        cr.rectangle(12, 1.5, 14, 6)
        self.fill(cr, c["syringefluid"])
        for tx in (6, 10, 14, 18, 22):
            cr.move_to(tx, 0.5)
            cr.line_to(tx, 3)
        cr.set_source_rgba(*c["outline"])
        cr.set_line_width(0.8)
        cr.stroke()
        cr.rectangle(-7, 3, 7, 3)  # plunger
        self.fill(cr, c["needle"], c["outline"], 0.8)
        cr.rectangle(-10, 0, 3, 9)
        self.fill(cr, c["needle"], c["outline"], 0.8)
        cr.move_to(28, 4.5)  # needle
        cr.line_to(50, 4.5)
        cr.set_source_rgba(*c["needle"])
        cr.set_line_width(1.4)
        cr.stroke()
        cr.restore()

    def glass(self, cr):
        c, b = self.c, self.p["baby"]
        (lx, ly), (rx, ry) = b["eyes"]
        for ex, ey in b["eyes"]:
            cr.arc(ex, ey, 8.5, 0, 2 * math.pi)
            cr.set_source_rgba(*rgb(self.p["colours"]["glasslens"], 0.45))
            cr.fill_preserve()
            cr.set_source_rgba(*c["glassframe"])
            cr.set_line_width(2.2)
            cr.stroke()
        cr.move_to(lx + 8.5, ly - 1)
        cr.curve_to(lx + 11, ly - 4, rx - 11, ry - 4, rx - 8.5, ry - 1)
        cr.move_to(lx - 8.5, ly - 1)
        cr.line_to(lx - 16, ly - 3)
        cr.move_to(rx + 8.5, ry - 1)
        cr.line_to(rx + 16, ry - 3)
        cr.stroke()

    def feed(self, cr):
        c, b = self.c, self.p["baby"]
        mx, my = b["mouth"]
        cr.save()
        cr.translate(mx + 1, my - 1)
        cr.rotate(math.radians(-35))
        cr.move_to(-3, 2)  # teat
        cr.curve_to(-3, -5, 3, -5, 3, 2)
        self.fill(cr, c["nipple"], c["outline"], 0.8)
        self.rounded(cr, -6, 2, 12, 4, 1.5)  # cap
        self.fill(cr, c["bottlecap"], c["outline"], 0.8)
        self.rounded(cr, -7, 6, 14, 30, 4)  # bottle
        self.fill(cr, c["bottle"], c["outline"])
        self.rounded(cr, -5.5, 16, 11, 18.5, 3)
        self.fill(cr, c["milk"])
        cr.set_source_rgba(*c["outline"])
        cr.set_line_width(0.8)
        for ty in (14, 20, 26):
            cr.move_to(-6, ty)
            cr.line_to(-2, ty)
        cr.stroke()
        cr.restore()

    def tile(self, cr, name, w, h):
        self.rounded(cr, 1, 1, w - 2, h - 2, 9)
        cr.set_source_rgba(*rgb(self.p["buttons"][name]["tile"]))
        cr.fill_preserve()
        cr.set_source_rgba(*rgb((120, 120, 170)))
        cr.set_line_width(1.5)
        cr.stroke()

    def button(self, name):
        w, h = self.p["buttons"]["size"]
        s, cr = self.surface(w, h)
        self.tile(cr, name, w, h)
        c = self.c
        cx, cy = w / 2, h / 2
        if name == "feed":  # a bottle of milk
            cr.save()
            cr.translate(cx, cy + 2)
            cr.rotate(math.radians(-20))
            cr.move_to(-6, -20)
            cr.curve_to(-6, -32, 6, -32, 6, -20)
            self.fill(cr, c["nipple"], c["outline"])
            self.rounded(cr, -11, -21, 22, 8, 2)
            self.fill(cr, c["bottlecap"], c["outline"])
            self.rounded(cr, -12, -13, 24, 38, 6)
            self.fill(cr, c["bottle"], c["outline"], 1.5)
            self.rounded(cr, -10, -2, 20, 25, 5)
            self.fill(cr, c["milk"])
            cr.set_source_rgba(*c["outline"])
            cr.set_line_width(1)
            for ty in (-6, 2, 10, 18):
                cr.move_to(-11, ty)
                cr.line_to(-5, ty)
            cr.stroke()
            cr.restore()
        elif name == "play":  # a beach ball
            r = 24
            colours = [(230, 60, 60), (255, 210, 40), (60, 120, 230), (250, 140, 40), (80, 190, 90), (170, 90, 210)]
            for i in range(6):
                cr.move_to(cx, cy)
                cr.arc(cx, cy, r, i * math.pi / 3, (i + 1) * math.pi / 3)
                cr.close_path()
                cr.set_source_rgba(*rgb(colours[i]))
                cr.fill()
            cr.arc(cx, cy, 6, 0, 2 * math.pi)
            self.fill(cr, (1, 1, 1, 1))
            cr.arc(cx, cy, r, 0, 2 * math.pi)
            cr.set_source_rgba(*c["outline"])
            cr.set_line_width(1.8)
            cr.stroke()
            cr.arc(cx - 9, cy - 10, 5, 0, 2 * math.pi)
            self.fill(cr, (1, 1, 1, 0.5))
        elif name == "cure":  # a first-aid kit
            self.rounded(cr, cx - 15, cy - 22, 30, 10, 4)  # handle
            cr.set_source_rgba(*c["outline"])
            cr.set_line_width(3)
            cr.stroke()
            self.rounded(cr, cx - 26, cy - 16, 52, 38, 6)
            self.fill(cr, (1, 1, 1, 1), c["outline"], 1.8)
            cr.rectangle(cx - 5, cy - 12, 10, 30)
            cr.rectangle(cx - 15, cy - 2, 30, 10)
            self.fill(cr, rgb((220, 40, 50)))
        else:  # educate: an open book with an A on it
            cr.move_to(cx, cy - 14)
            cr.curve_to(cx - 10, cy - 20, cx - 22, cy - 20, cx - 30, cy - 15)
            cr.line_to(cx - 30, cy + 20)
            cr.curve_to(cx - 22, cy + 15, cx - 10, cy + 15, cx, cy + 21)
            cr.curve_to(cx + 10, cy + 15, cx + 22, cy + 15, cx + 30, cy + 20)
            cr.line_to(cx + 30, cy - 15)
            cr.curve_to(cx + 22, cy - 20, cx + 10, cy - 20, cx, cy - 14)
            cr.close_path()
            self.fill(cr, (1, 1, 1, 1), c["outline"], 1.8)
            cr.move_to(cx, cy - 14)
            cr.line_to(cx, cy + 21)
            cr.stroke()
            cr.set_source_rgba(*rgb((220, 60, 60)))  # the letter A
            cr.set_line_width(3)
            cr.move_to(cx - 24, cy + 10)
            cr.line_to(cx - 16, cy - 10)
            cr.line_to(cx - 8, cy + 10)
            cr.move_to(cx - 21, cy + 3)
            cr.line_to(cx - 11, cy + 3)
            cr.stroke()
            cr.set_source_rgba(*rgb((60, 120, 230)))  # lines of text
            cr.set_line_width(2)
            for ty in (-6, 0, 6, 12):
                cr.move_to(cx + 7, cy + ty)
                cr.line_to(cx + 24, cy + ty)
            cr.stroke()
        return s

    def icon(self):
        n = self.p["icon"]["size"]
        s, cr = self.surface(n, n)
        hx, hy, hr = self.p["baby"]["head"]
        scale = (n / 2 - 1) / (hr + 5)
        cr.translate(n / 2, n / 2 + 1)
        cr.scale(scale, scale)
        cr.translate(-hx, -hy)
        self.face(cr)
        return s


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        params = json.load(f)
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    art = Art(params)
    pictures = {
        "baby.png": art.baby(),
        "overlay-sad.png": art.overlay("sad", art.sad),
        "overlay-shot.png": art.overlay("shot", art.shot),
        "overlay-glass.png": art.overlay("glass", art.glass),
        "overlay-feed.png": art.overlay("feed", art.feed),
        "icon.png": art.icon(),
    }
    for name in ("feed", "play", "cure", "educate"):
        pictures[name + ".png"] = art.button(name)
    for name, surface in pictures.items():
        temp = os.path.join(out, name + ".tmp")
        surface.write_to_png(temp)
        os.replace(temp, os.path.join(out, name))


if __name__ == "__main__":
    main()
