#!/usr/bin/env python3
"""The window's icon, "qlb.bmp": the friendly dinosaur on a square of sky and
grass, 64 x 64, opaque (a 24-bit BMP has no transparency to give the window
system).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402

SIZE = 64


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True, help='the icon file to write')
    args = ap.parse_args()
    s, cr = art.surface(SIZE, SIZE)
    art.vgrad(cr, 0, 0, SIZE, SIZE, art.SKY2, art.SKY)
    art.rgb(cr, art.GRASS)
    cr.rectangle(0, SIZE * 0.78, SIZE, SIZE)
    cr.fill()
    art.cutedino(cr, SIZE * 0.46, SIZE * 0.93, 50, pose={'arm': 'wave', 'look': 0.0})
    cr.rectangle(1, 1, SIZE - 2, SIZE - 2)
    art.rgb(cr, art.INK)
    cr.set_line_width(2)
    cr.stroke()
    art.to_image(s, False).save(args.out, 'BMP')


if __name__ == '__main__':
    main()
