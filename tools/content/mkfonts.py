#!/usr/bin/env python3
"""Render the bitmap fonts of data/fonts.txt into .fgf files (format: docs/fgf.md).

Each glyph is rendered by FreeType in its hinted one-bit mode at the pixel size
given, for the printable Latin-1 characters. The cell is as tall as the
highest and lowest glyph need; a glyph's width is its advance, widened where
the ink would stick out to the right. Also writes fonts.png, a sample sheet.
"""
import argparse
import os
import struct
import sys
import zlib

import freetype

FONTROOT = '/usr/share/fonts'
CODES = list(range(32, 127)) + list(range(160, 256))
SAMPLE = ['ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz', '0123456789 !?.,:;\'"()-+*/=',
          'Change Music  Play Games  Dino ID  ÄÖÜ äöü ß é']


def render_glyphs(path, size):
    face = freetype.Face(path)
    face.set_pixel_sizes(0, size)
    glyphs = {}
    for code in CODES:
        if face.get_char_index(code) == 0 and code != 32:
            continue
        face.load_char(chr(code), freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO)
        g = face.glyph
        bm = g.bitmap
        rows = []
        for r in range(bm.rows):
            row = bm.buffer[r * bm.pitch:(r + 1) * bm.pitch]
            rows.append([(row[c >> 3] >> (7 - (c & 7))) & 1 for c in range(bm.width)])
        left = max(0, g.bitmap_left)
        advance = (g.advance.x + 32) >> 6
        width = max(advance, left + bm.width)
        glyphs[code] = dict(rows=rows, left=left, top=g.bitmap_top, width=width)
    return glyphs


def layout(glyphs):
    """(height, ascent, {code: (width, list of row bit lists)}) for the FGF cell."""
    ascent = max(max(g['top'] for g in glyphs.values() if g['rows']), 1)
    descent = max(max(len(g['rows']) - g['top'] for g in glyphs.values() if g['rows']), 0)
    height = ascent + descent
    if height > 255:
        raise ValueError('font too tall for the format')
    cells = {}
    for code, g in glyphs.items():
        grid = [[0] * g['width'] for _ in range(height)]
        for r, row in enumerate(g['rows']):
            y = ascent - g['top'] + r
            for c, bit in enumerate(row):
                x = g['left'] + c
                if bit and 0 <= y < height and x < g['width']:
                    grid[y][x] = 1
        cells[code] = (g['width'], grid)
    return height, ascent, cells


def fgf_bytes(height, ascent, cells):
    table = bytearray(256 * 8)
    bitmaps = bytearray()
    base = 8 + 256 * 8
    for code, (width, grid) in sorted(cells.items()):
        struct.pack_into('<HHI', table, code * 8, width, 0, base + len(bitmaps))
        stride = (width + 7) // 8
        for row in grid:
            b = bytearray(stride)
            for x, bit in enumerate(row):
                if bit:
                    b[x >> 3] |= 0x80 >> (x & 7)
            bitmaps += b
    return b'FGF1' + bytes([height, ascent, 0, 0]) + bytes(table) + bytes(bitmaps)


def text_width(cells, text):
    return sum(cells[ord(c)][0] for c in text if ord(c) in cells)


def write_png(path, pixels, width, height):
    raw = b''.join(b'\x00' + bytes(pixels[y * width:(y + 1) * width]) for y in range(height))
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 0, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def sample_sheet(fonts, path):
    width = 800
    lines = []
    for name, (height, ascent, cells) in fonts:
        lines.append((name, height, cells))
    total = sum(h * (len(SAMPLE) + 1) + 8 for _, h, _ in lines)
    pix = bytearray([255]) * (width * total)
    y0 = 0
    for name, height, cells in lines:
        for text in [name] + SAMPLE:
            x = 4
            for ch in text:
                cell = cells.get(ord(ch))
                if not cell:
                    continue
                w, grid = cell
                for r, row in enumerate(grid):
                    for c, bit in enumerate(row):
                        if bit and x + c < width:
                            pix[(y0 + r) * width + x + c] = 0
                x += w
            y0 += height
        y0 += 8
    write_png(path, pix, width, total)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--list', required=True)
    ap.add_argument('--run', required=True)
    ap.add_argument('--sheet', help='write a sample sheet PNG here')
    a = ap.parse_args()
    made = []
    with open(a.list, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].split()
            if not line:
                continue
            out, src, size = line[0], os.path.join(FONTROOT, line[1]), int(line[2])
            height, ascent, cells = layout(render_glyphs(src, size))
            if out == 'font2.fgf' and text_width(cells, ' Change  Music ') > 118:
                sys.exit(f'mkfonts: "Change Music" does not fit 118 pixels in {out}')
            blob = fgf_bytes(height, ascent, cells)
            path = os.path.join(a.run, out)
            with open(path + '.tmp', 'wb') as g:
                g.write(blob)
            os.replace(path + '.tmp', path)
            made.append((out, (height, ascent, cells)))
            print(f'{out}: {os.path.basename(src)} {size}px, cell {height} ({ascent} above), '
                  f'"A" {cells[65][0]} "M" {cells[77][0]}, " Change  Music " {text_width(cells, " Change  Music ")}')
    if a.sheet:
        sample_sheet(made, a.sheet)


if __name__ == '__main__':
    main()
