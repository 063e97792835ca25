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
        # sheets: only the part that holds pictures, so small sheets stay readable
        ys, xs = np.nonzero(im.any(axis=2))
        if len(xs):
            im = im[ys.min():ys.max() + 1, xs.min():xs.max() + 1].copy()
        black = ~im.any(axis=2)
        im[black] = checker(im.shape[1], im.shape[0])[black]
        # a tall strip (the pointer shapes) is folded into columns
        h, w = im.shape[:2]
        if h > 4 * w:
            k = int(np.ceil(np.sqrt(h / w / 1.4)))
            step = int(np.ceil(h / k))
            cols = [im[i * step:(i + 1) * step] for i in range(k)]
            cols = [np.pad(c, ((0, step - c.shape[0]), (0, 4), (0, 0)), constant_values=40) for c in cols]
            im = np.concatenate(cols, axis=1)
    pic = Image.fromarray(im)
    box = (TILE_W - 8, TILE_H - LABEL - 8)
    if pic.width < box[0] // 2 and pic.height < box[1] // 2:
        pic = pic.resize((pic.width * 2, pic.height * 2), Image.NEAREST)
    pic.thumbnail(box)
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
