#!/usr/bin/env python3
"""Review aid: the core screens put together from the generated pictures the
way the program copies them (same blocks, same places, black transparent),
so the art can be judged in place before the screens exist. Writes one PNG of
eight screens."""
import argparse
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402


class Pics:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def __call__(self, name):
        if name not in self.cache:
            for ext in ('.bmp', '.jpg'):
                p = os.path.join(self.folder, name + ext)
                if os.path.isfile(p):
                    self.cache[name] = np.asarray(Image.open(p).convert('RGB'))
                    break
            else:
                raise FileNotFoundError(name)
        return self.cache[name]


def copy(dst, src, minx, maxx, miny, maxy, x, y, transparent):
    """The program's block copy: rectangle (inclusive) with its lower-left corner at (x, y)."""
    blk = src[miny:maxy + 1, minx:maxx + 1]
    paste(dst, blk, x, y, transparent)


def paste(dst, blk, x, y, transparent=True):
    h, w = blk.shape[:2]
    top = y - h + 1
    y0, x0 = max(0, top), max(0, x)
    y1, x1 = min(dst.shape[0], top + h), min(dst.shape[1], x + w)
    if y0 >= y1 or x0 >= x1:
        return
    part = blk[y0 - top:y1 - top, x0 - x:x1 - x]
    reg = dst[y0:y1, x0:x1]
    if transparent:
        m = part.any(axis=2)
        reg[m] = part[m]
    else:
        reg[:] = part


def cut(src, rect):
    x, y, w, h = rect
    return src[y:y + h, x:x + w]


def page(pics, name):
    p = np.zeros((600, 800, 3), np.uint8)
    paste(p, pics(name), 0, pics(name).shape[0] - 1, False)
    return p


def small(pics, j, hot=0):
    return cut(pics('smllicon'), layout.small_button_cell(j, hot))


def large(pics, n, hot=0):
    return cut(pics('bigicon1' if n < 9 else 'bigicon2'), layout.large_cell(n if n < 9 else n - 9, hot))


def standard(pics, p):
    for j, left in ((11, 680), (46, 740), (47, 620)):
        paste(p, small(pics, j), left, 560 + 39)


def guide(pics, p, state):
    X, Y = {200: (438, 112), 400: (359, 114)}.get(state, (374, 100))
    ax, ay = {200: (280, 196), 400: (201, 198)}.get(state, (216, 184))
    ex, ey = {200: (430, 448), 400: (351, 450)}.get(state, (366, 436))
    dd = pics('ddanim')
    sx, sy = layout.GUIDE_BODY_POSES[3]
    copy(p, dd, sx, sx + 129, sy, sy + 125, X, Y + 125, True)
    copy(p, dd, 186, 186 + 182, 1, 219, ax, ay + 218, True)
    copy(p, dd, 1, 71, 441, 523, ex, ey + 82, True)


def title(pics):
    p2 = page(pics, 'titlebk')
    copy(p2, pics('ttlsprt2'), 0, 405, 140, 253, 77, 554, True)
    copy(p2, pics('titlsprt'), 129, 519, 128, 449, 217, 321, False)
    p = p2.copy()
    copy(p, pics('titlsprt'), 1, 127, 128, 298, 671, 170, True)
    copy(p, pics('titlsprt'), 313, 467, 1, 126, 608, 261, True)
    copy(p, pics('ttlsprt2'), 140, 280, 1, 70, 520, 100, True)
    return p


def mainmenu(pics):
    p = page(pics, 'mainmenu')
    copy(p, pics('mmsprite'), 139, 275, 1, 61, 477, 426, True)
    for n, left, top in ((1, 201, 169), (2, 114, 441), (3, 504, 106)):
        paste(p, large(pics, n, n == 3), left, top + 124)
    standard(pics, p)
    return p


def menu(pics, bg, state, items):
    p = page(pics, bg)
    guide(pics, p, state)
    for n, left, top in items:
        paste(p, large(pics, n), left, top + 124)
    standard(pics, p)
    return p


def question(pics, under):
    p = under.copy()
    m = pics('mouse')
    copy(p, m, 4, 431, 297, 587, 150, 380, True)
    copy(p, m, 44, 174, 331, 457, 410, 280, False)
    paste(p, cut(pics('ddanim'), layout.guide_frame_cell(2)), 410, 280)
    paste(p, small(pics, 40, 1), 275, 253 + 39)
    paste(p, small(pics, 34), 350, 253 + 39)
    return p


def players(pics, under):
    p = under.copy()
    copy(p, pics('mouse2'), 1, 431, 297, 587, 150, 390, False)
    for k in range(1, 9):
        left, top = (170 if k <= 4 else 392), 155 + 41 * ((k - 1) % 4)
        paste(p, small(pics, 40 if k == 1 else 34), left, top + 39)
    paste(p, small(pics, 45), 330, 324 + 39)
    return p


def celebration(pics, under):
    p = under.copy()
    paste(p, cut(pics('mouse2'), layout.MOUSE2_PARTY), 165, 446)
    paste(p, cut(pics('winanim'), layout.window_cell(9)), 290, 350)
    paste(p, cut(pics('winanim'), layout.window_cell(17)), 300, 390)
    return p


def lookup(pics, under):
    p = under.copy()
    copy(p, pics('mouse2'), 1, 431, 297, 596, 150, 390, False)
    x, y = 175, 155
    for i in range(1, 10):
        if i == 9:
            x, y = 275, 326
        paste(p, small(pics, 56 + i if i < 9 else 34, i == 3), x, y + 39)
        y += 41
        if i in (4, 8):
            x, y = x + 200, 155
    return p


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--pictures', required=True)
    ap.add_argument('--out', required=True)
    a = ap.parse_args()
    pics = Pics(a.pictures)
    games = menu(pics, 'PLAYBK', 300, ((10, 82, 86), (11, 86, 216), (12, 86, 346), (8, 157, 452)))
    shots = [
        title(pics), mainmenu(pics),
        menu(pics, 'CREATEBK', 200, ((4, 126, 66), (7, 126, 196), (5, 126, 326))),
        menu(pics, 'EXPLORBK', 400, ((14, 86, 86), (13, 86, 216), (15, 86, 346))),
        games, question(pics, games),
        players(pics, page(pics, 'mainmenu')), celebration(pics, games),
    ]
    lk = lookup(pics, page(pics, 'mainmenu'))
    shots.append(lk)
    help_ = page(pics, 'mainmenu')
    copy(help_, pics('help1'), 0, 639, 0, 505, 60, 550, True)
    shots.append(help_)
    sheet = Image.new('RGB', (1600, 300 * ((len(shots) + 1) // 2) * 2), (40, 40, 48))
    for i, s in enumerate(shots):
        sheet.paste(Image.fromarray(s), ((i % 2) * 800, (i // 2) * 600))
    tmp = a.out + '.tmp.png'
    sheet.save(tmp)
    os.replace(tmp, a.out)


if __name__ == '__main__':
    main()
