#!/usr/bin/env python3
"""The dinosaur pictures, from data/dinosaurs.json through dinogeom.py:
"dino<n>" (six walking frames and the skeleton the bones are cut from),
"Dino<n>" (the look-up portrait) and "digdinos" (every skeleton outline).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import art  # noqa: E402
import dinoart  # noqa: E402
import dinogeom  # noqa: E402
from art import (INK, WHITE, YELLOW, ORANGE, RED, BLUE, GREEN, DKGREEN, BROWN, SKY, SKY2, GRASS,  # noqa: E402
                 GRASS2, SAND, fill_stroke, rrect, circle, ellipse, smooth, star, rgb, text, lighter,
                 darker)

WORDS = {
    'period': ('Triassic', 'Jurassic', 'Mesozoic'),
    'diet': ('Herbivore', 'Carnivore', 'Omnivore'),
    'habitat': ('Plains', 'Forest', 'Sea'),
    'travel': ('Walk', 'Swim', 'Fly'),
}
LABELS = {'period': 'Lived', 'diet': 'Ate', 'habitat': 'Home', 'travel': 'Moved by'}
DIET_WORDS = {1: 'plants', 2: 'meat', 3: 'plants and meat'}

OUTLINE_FILL = (0.50, 0.38, 0.30)
OUTLINE_INK = (0.96, 0.90, 0.78)


def walking_sheet(d, out):
    w, h = d['width'], d['height']
    pw, ph = dinogeom.picture_size(d)
    s, cr = art.surface(pw, ph)
    for f in range(6):
        x, y = dinogeom.frame_topleft(d, f)
        art.clip_cell(cr, (x, y, w, h))
        # drawn a little inside the frame: legs and tail swing out a bit, and the
        # frame's edge must stay transparent
        m = max(3, min(w, h) // 25)
        dinoart.draw(cr, d["number"], x + m, y + m, w - 2 * m, h - 2 * m, phase=(f + 0.5) / 6.0)
        cr.restore()
    x, y = dinogeom.skeleton_topleft(d)
    art.clip_cell(cr, (x, y, w, h), 0)
    dinoart.skeleton(cr, d, x, y)
    cr.restore()
    art.save_bmp(s, out)


def digdinos(dinos, out):
    s, cr = art.surface(*dinogeom.SHEET)
    for d in dinos:
        x, y = dinogeom.sheet_pos(d)
        cr.save()
        cr.rectangle(x, y, d['width'], d['height'])
        cr.clip()
        dinoart.skeleton(cr, d, x, y, OUTLINE_FILL, OUTLINE_INK)
        cr.restore()
    art.save_bmp(s, out)


def scenery(cr, d, W, H):
    habitat = d['facts']['habitat']
    flyer = d['facts']['travel'] == 3
    if habitat == 3:
        art.vgrad(cr, 0, 0, W, H * 0.55, SKY, SKY2)
        art.vgrad(cr, 0, H * 0.55, W, H * 0.45, (0.25, 0.62, 0.90), (0.12, 0.40, 0.75))
        for k in range(8):
            y = H * 0.6 + k * 22
            cr.move_to(0, y)
            for x in range(0, W + 40, 40):
                cr.curve_to(x + 10, y - 6, x + 30, y - 6, x + 40, y)
            rgb(cr, WHITE, 0.25)
            cr.set_line_width(2)
            cr.stroke()
        art.cloud(cr, 40, 40, 120)
        art.sun(cr, W - 60, 60, 30)
        if flyer:
            smooth(cr, [(0, H * 0.56), (120, H * 0.5), (220, H * 0.56)], False)
            cr.line_to(0, H * 0.56)
            fill_stroke(cr, SAND, None)
    elif habitat == 2:
        art.landscape(cr, W, H, H * 0.62)
        for x, hh in ((30, 300), (150, 240), (560, 320), (620, 260)):
            art.palm(cr, x, H * 0.66, hh)
        art.bush(cr, -10, H * 0.55, 260, 60, DKGREEN)
    else:
        art.landscape(cr, W, H, H * 0.58)
        art.cloud(cr, 60, 40, 120)
        art.sun(cr, W - 70, 60, 30)
        art.bush(cr, 380, H * 0.52, 240, 40, GRASS2)
    if d['number'] == 4:
        ellipse(cr, W * 0.34, H * 0.88, 150, 30)
        fill_stroke(cr, (0.78, 0.62, 0.40), INK, 3)
        for k in range(3):
            art.egg(cr, W * 0.2 + k * 40, H * 0.84, 30, 38)


def portrait(d, out):
    W, H = 640, 506  # the system menu's page, like help and credits
    s, cr = art.surface(W, H)
    scenery(cr, d, W, H)
    w, h = d['width'], d['height']
    scale = min(360.0 / w, 280.0 / h)
    if d['number'] == 4:
        scale = min(scale, 2.4)
    dw, dh = w * scale, h * scale
    x0 = 20 + (380 - dw) / 2
    y0 = (H - 40 - dh) if d['facts']['travel'] != 3 else 70
    if d['facts']['travel'] == 2:
        y0 = H * 0.5 - dh * 0.3
    dinoart.draw(cr, d['number'], x0, y0, dw, dh, phase=1 / 6.0)
    # the card with the name and the four facts
    rrect(cr, 420, 20, 204, 300, 18)
    fill_stroke(cr, (1.0, 0.98, 0.88), INK, 3)
    name = d['name']
    size = 30
    while art.text_width(cr, name, size) > 190 and size > 16:
        size -= 1
    text(cr, name, 522, 62, size, RED, None, 'center')
    y = 104
    for k in ('period', 'diet', 'habitat', 'travel'):
        text(cr, LABELS[k] + ':', 436, y, 17, BROWN, None, 'left', bold=False)
        text(cr, WORDS[k][d['facts'][k] - 1], 436, y + 26, 22, BLUE, None, 'left')
        y += 54
    # framed like the other system-menu pages
    cr.rectangle(1.5, 1.5, W - 3, H - 3)
    fill_stroke(cr, None, INK, 3)
    if d['number'] == 4:
        rrect(cr, 420, 330, 204, 70, 14)
        fill_stroke(cr, (1.0, 0.98, 0.88), INK, 3)
        text(cr, 'A baby Maiasaura,', 522, 358, 17, INK, None, 'center', bold=False)
        text(cr, 'just out of its egg!', 522, 382, 17, INK, None, 'center', bold=False)
    art.save_jpeg(s, out)


def main():
    a = art.generator_args()
    dinos = dinogeom.load(os.path.join(a.data, 'dinosaurs.json'))
    dinogeom.check(dinos)
    for d in dinos:
        walking_sheet(d, os.path.join(a.out, d['picture'] + '.bmp'))
        portrait(d, os.path.join(a.out, d['portrait'] + '.jpg'))
    digdinos(dinos, os.path.join(a.out, 'digdinos.bmp'))

if __name__ == '__main__':
    main()
