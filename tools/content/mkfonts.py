#!/usr/bin/env python3
"""Make the bitmap fonts of data/fonts.txt with fgfmake (format: docs/fgf.md).

Each line of the list is: output file, source font under /usr/share/fonts,
pixel size, and optionally the coverage threshold (1-255) fgfmake sets a pixel
at. Afterwards the fonts are read back to check that "Change Music" fits the
hover balloon in font 2, and a sample sheet (PNG) shows every font.
"""
import argparse
import os
import struct
import subprocess
import sys
import zlib

FONTROOT = '/usr/share/fonts'
SAMPLE = ['ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz', '0123456789 !?.,:;\'"()-+*/=',
          'Change Music  Play Games  Dino ID  \xc4\xd6\xdc \xe4\xf6\xfc \xdf \xe9']


def read_fgf(blob):
    """(height, ascent, {code: (width, rows of bits)}); raises ValueError for a damaged file."""
    if len(blob) < 2056 or blob[:4] != b'FGF1' or not 1 <= blob[5] <= blob[4]:
        raise ValueError('not a valid .fgf font')
    height, ascent = blob[4], blob[5]
    cells = {}
    for code in range(256):
        width, _, offset = struct.unpack_from('<HHI', blob, 8 + 8 * code)
        if not width:
            continue
        stride = (width + 7) // 8
        if offset + height * stride > len(blob):
            raise ValueError(f'glyph {code} lies outside the file')
        rows = []
        for r in range(height):
            row = blob[offset + r * stride:offset + (r + 1) * stride]
            rows.append([(row[x >> 3] >> (7 - (x & 7))) & 1 for x in range(width)])
        cells[code] = (width, rows)
    return height, ascent, cells


def fgf_bytes(height, ascent, cells):
    """Encode cells ({code: (width, rows of bits)}) as an .fgf file."""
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


# The hover balloon: its text starts 20 pixels into the 133-pixel picture
# and wraps at 108 pixels (the room inside the outline), into at most three
# lines (the balloon's height).
BALLOON_WRAP = 108
BALLOON_LINES = 3


def balloon_lines(cells, text):
    """The lines the balloon wraps the text into: each word a token with a
    blank before and after it, a token that would pass the width starting a
    new line."""
    lines = ['']
    for word in text.replace('*', ' ').replace('\r', ' ').split(' '):
        if not word:
            continue
        token = ' ' + word + ' '
        if lines[-1] and text_width(cells, token) + text_width(cells, lines[-1]) > BALLOON_WRAP:
            lines.append('')
        lines[-1] += token
    return lines


def hover_faults(cells, texts):
    faults = []
    for t in texts:
        lines = balloon_lines(cells, t)
        widest = max(text_width(cells, line) for line in lines)
        if widest > BALLOON_WRAP or len(lines) > BALLOON_LINES:
            faults.append(f'"{t}" does not fit the hover balloon ({len(lines)} lines, {widest} pixels wide)')
    return faults


def read_hovertexts(path):
    texts = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            texts.append(line[1:-1] if len(line) > 1 and line[0] == line[-1] == '"' else line)
    return texts


def write_png(path, pixels, width, height):
    raw = b''.join(b'\x00' + bytes(pixels[y * width:(y + 1) * width]) for y in range(height))

    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 0, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path + '.tmp', 'wb') as f:
        f.write(png)
    os.replace(path + '.tmp', path)


def sample_sheet(fonts, path):
    width = 800
    total = sum(h * (len(SAMPLE) + 1) + 8 for _, (h, _, _) in fonts)
    pix = bytearray([255]) * (width * total)
    y0 = 0
    for name, (height, _, cells) in fonts:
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
    ap.add_argument('--fgfmake', required=True)
    ap.add_argument('--list', required=True)
    ap.add_argument('--hover', help='the hover texts to check against the balloon')
    ap.add_argument('--run', required=True)
    ap.add_argument('--sheet', help='write a sample sheet PNG here')
    a = ap.parse_args()
    made = []
    with open(a.list, encoding='utf-8') as f:
        for line in f:
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            out, src, size = words[0], os.path.join(FONTROOT, words[1]), words[2]
            path = os.path.join(a.run, out)
            subprocess.run([a.fgfmake, src, size, path] + words[3:4], check=True)
            with open(path, 'rb') as g:
                font = read_fgf(g.read())
            cells = font[2]
            if out == 'font2.fgf' and text_width(cells, ' Change  Music ') > 118:
                sys.exit(f'mkfonts: "Change Music" does not fit 118 pixels in {out}')
            if out == 'font2.fgf' and a.hover:
                faults = hover_faults(cells, read_hovertexts(a.hover))
                if faults:
                    sys.exit('mkfonts: ' + '; '.join(faults))
            made.append((out, font))
    if a.sheet:
        sample_sheet(made, a.sheet)


if __name__ == '__main__':
    main()
