#!/usr/bin/env python3
"""The contact sheet: every generated picture with its name, for review.
Pure black, the transparent value of the sheets, shows as a grey check."""
import argparse
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

TILE_W, TILE_H, LABEL = 320, 240, 22
COLS = 6


def checker(w, h):
    y, x = np.mgrid[0:h, 0:w]
    c = np.where(((x // 8) + (y // 8)) % 2 == 0, 70, 90).astype(np.uint8)
    return np.dstack([c, c, c])


def tile(path):
    im = np.asarray(Image.open(path).convert('RGB')).copy()
    if path.lower().endswith('.bmp'):
        black = ~im.any(axis=2)
        im[black] = checker(im.shape[1], im.shape[0])[black]
    pic = Image.fromarray(im)
    pic.thumbnail((TILE_W - 8, TILE_H - LABEL - 8))
    return pic


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('pictures', nargs='+')
    a = ap.parse_args()
    pics = sorted(a.pictures, key=lambda p: os.path.basename(p).lower())
    rows = (len(pics) + COLS - 1) // COLS
    sheet = Image.new('RGB', (COLS * TILE_W, rows * TILE_H), (40, 40, 48))
    draw = ImageDraw.Draw(sheet)
    try:
        font = ImageFont.truetype('/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf', 15)
    except OSError:
        font = ImageFont.load_default()
    for i, p in enumerate(pics):
        x, y = (i % COLS) * TILE_W, (i // COLS) * TILE_H
        t = tile(p)
        sheet.paste(t, (x + (TILE_W - t.width) // 2, y + 4))
        w, h = Image.open(p).size
        draw.text((x + 6, y + TILE_H - LABEL), f'{os.path.basename(p)}  {w}x{h}', fill=(240, 240, 240), font=font)
    tmp = a.out + '.tmp.png'
    sheet.save(tmp)
    os.replace(tmp, a.out)


if __name__ == '__main__':
    main()
