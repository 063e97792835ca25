#!/usr/bin/env python3
"""Writes small seed inputs for the picture, sound and resource fuzz targets.

    makeseeds.py OUTDIR

makes OUTDIR/<target>/ for jpeg_fuzz, bmp_fuzz, pcx_fuzz, brushfiles_fuzz,
wav_fuzz and resource_fuzz. Each seed is a few hundred bytes: a fuzzer
starts from files its reader accepts, in every layout the reader handles,
instead of having to find a valid header by chance. The pictures are made
here with Pillow and by hand (layouts Pillow does not write); nothing is
read from the program's content.
"""

import io
import os
import struct
import sys
import wave

from PIL import Image


def picture(width, height, mode="RGB"):
    im = Image.new("RGB", (width, height))
    im.putdata([((x * 37) % 256, (y * 59) % 256, ((x + y) * 11) % 256)
                for y in range(height) for x in range(width)])
    return im if mode == "RGB" else im.convert(mode)


def encoded(im, fmt, **options):
    out = io.BytesIO()
    im.save(out, fmt, **options)
    return out.getvalue()


def jpegs():
    """Baseline, progressive, every chroma subsampling, grey, CMYK with
    Adobe's marker, optimised and custom tables, odd sizes, metadata
    segments, and the damaged cases the decoder must refuse or survive."""
    seeds = {
        "base420.jpg": encoded(picture(16, 16), "JPEG", quality=75),
        "base422.jpg": encoded(picture(17, 9), "JPEG", subsampling=1),
        "base444.jpg": encoded(picture(9, 7), "JPEG", subsampling=0, quality=95),
        "grey.jpg": encoded(picture(9, 5, "L"), "JPEG"),
        "progressive.jpg": encoded(picture(24, 16), "JPEG", progressive=True),
        "progressive444.jpg": encoded(picture(33, 3), "JPEG", progressive=True, subsampling=0),
        "progressivegrey.jpg": encoded(picture(5, 12, "L"), "JPEG", progressive=True),
        "cmyk.jpg": encoded(picture(13, 11, "CMYK"), "JPEG"),
        "optimised.jpg": encoded(picture(20, 12), "JPEG", optimize=True, quality=30),
        "onepixel.jpg": encoded(picture(1, 1), "JPEG"),
        "tables.jpg": encoded(picture(8, 8), "JPEG", qtables=[[1] * 64, [255] * 64]),
        "exificc.jpg": encoded(picture(8, 8), "JPEG", exif=b"Exif\0\0II*\0\x08\0\0\0\0\0",
                               icc_profile=b"\0" * 128, dpi=(72, 72)),
    }
    base = seeds["base420.jpg"]
    # Frame header sizes patched: huge (the memory limit) and zero.
    sof = base.index(b"\xff\xc0")
    for name, side in (("huge.jpg", 65500), ("zero.jpg", 0)):
        b = bytearray(base)
        struct.pack_into(">HH", b, sof + 5, side, side)
        seeds[name] = bytes(b)
    # Cut short inside the scan: the decoder warns and fills the rest.
    seeds["truncated.jpg"] = base[: len(base) * 2 // 3]
    seeds["truncatedprogressive.jpg"] = seeds["progressive.jpg"][: len(seeds["progressive.jpg"]) // 2]
    return seeds


def bmp(width, height, bpp, core=False, topdown=False):
    """An uncompressed BMP with a BITMAPCOREHEADER (core) or BITMAPINFOHEADER."""
    colours = 1 << bpp if bpp <= 8 else 0
    entry = 3 if core else 4
    palette = b"".join(bytes([(i * 85) % 256, (i * 40) % 256, (i * 13) % 256] + [0] * (entry - 3))
                       for i in range(colours))
    stride = (width * bpp + 31) // 32 * 4
    rows = b""
    for y in range(height):
        if bpp == 24:
            row = b"".join(bytes([x * 9 % 256, y * 31 % 256, (x ^ y) * 7 % 256]) for x in range(width))
        else:
            row = bytes(((x * 29 + y * 7) * 3) % 256 for x in range((width * bpp + 7) // 8))
        rows += row.ljust(stride, b"\0")
    if core:
        info = struct.pack("<IHHHH", 12, width, height, 1, bpp)
    else:
        info = struct.pack("<IiiHHIIiiII", 40, width, -height if topdown else height, 1, bpp, 0,
                           len(rows), 2835, 2835, colours, 0)
    offbits = 14 + len(info) + len(palette)
    return struct.pack("<2sIHHI", b"BM", offbits + len(rows), 0, 0, offbits) + info + palette + rows


def rle(data):
    out = bytearray()
    i = 0
    while i < len(data):
        run = 1
        while i + run < len(data) and run < 63 and data[i + run] == data[i]:
            run += 1
        if run > 1 or data[i] >= 0xC0:
            out += bytes([0xC0 | run, data[i]])
        else:
            out.append(data[i])
        i += run
    return bytes(out)


def pcx(width, height, bpp, planes, compressed=True, tail=False):
    """A PCX of any layout the reader draws; 8-bit single-plane files carry
    the 256-colour palette at the end."""
    bytesperline = (width * bpp + 7) // 8
    bytesperline += bytesperline % 2
    header = bytearray(128)
    header[0:4] = bytes([10, 5, 1 if compressed else 0, bpp])
    struct.pack_into("<HHHHHH", header, 4, 0, 0, width - 1, height - 1, 72, 72)
    header[16:64] = bytes((i * 53) % 256 for i in range(48))
    header[65] = planes
    struct.pack_into("<HH", header, 66, bytesperline, 1)
    body = b""
    for y in range(height):
        line = bytes(((x * 5 + y * 3 + p * 11) * 7) % 256 for p in range(planes) for x in range(bytesperline))
        body += rle(line) if compressed else line
    if tail or (bpp == 8 and planes == 1):
        body += b"\x0c" + bytes((i * 7) % 256 for i in range(768))
    return bytes(header) + body


def wav(rate, channels, width, frames):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(bytes((i * 37) % 256 for i in range(frames * channels * width)))
    return out.getvalue()


def resource(entries):
    """One 792-byte directory block of 24-byte entries (name, offset, length,
    type) ended by a 0xFF entry, then the data."""
    block = bytearray(792)
    offset, data = 792, b""
    for k, (name, kind, body) in enumerate(entries):
        block[k * 24:k * 24 + 12] = name.ljust(12, b"\0")
        struct.pack_into("<III", block, k * 24 + 12, offset, len(body), kind)
        offset += len(body)
        data += body
    block[len(entries) * 24] = 0xFF
    return bytes(block) + data


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: makeseeds.py OUTDIR")
    root = sys.argv[1]
    pictures = {
        "bmp_fuzz": {
            "rgb24.bmp": bmp(5, 3, 24), "topdown24.bmp": bmp(7, 4, 24, topdown=True),
            "pal8.bmp": bmp(9, 6, 8), "pal4.bmp": bmp(11, 5, 4), "mono.bmp": bmp(13, 3, 1),
            "core8.bmp": bmp(6, 4, 8, core=True), "core24.bmp": bmp(3, 3, 24, core=True),
            "pillow.bmp": encoded(picture(10, 10, "P"), "BMP"),
        },
        "pcx_fuzz": {
            "pal8.pcx": pcx(9, 6, 8, 1), "rgb24.pcx": pcx(7, 5, 8, 3), "rgb32.pcx": pcx(4, 4, 8, 4),
            "ega.pcx": pcx(12, 4, 1, 4), "mono.pcx": pcx(17, 3, 1, 1), "cga.pcx": pcx(10, 3, 2, 1),
            "nibble.pcx": pcx(9, 5, 4, 1), "raw8.pcx": pcx(6, 3, 8, 1, compressed=False),
            "pillow.pcx": encoded(picture(10, 6), "PCX"),
        },
        "jpeg_fuzz": jpegs(),
        "wav_fuzz": {
            "mono8.wav": wav(11025, 1, 1, 40), "stereo16.wav": wav(22050, 2, 2, 30),
            "mono16.wav": wav(8000, 1, 2, 10), "empty.wav": wav(22050, 1, 2, 0),
        },
    }
    # Saved drawings and brushes are 24-bit PCX files.
    pictures["brushfiles_fuzz"] = {"brush.pcx": pcx(6, 5, 8, 3), "drawing.pcx": pcx(40, 8, 8, 3)}
    jpeg = pictures["jpeg_fuzz"]
    pictures["resource_fuzz"] = {
        "three.rsc": resource([(b"PIC.PCX", 1, pictures["pcx_fuzz"]["pal8.pcx"]),
                               (b"PIC.BMP", 8, pictures["bmp_fuzz"]["pal8.bmp"]),
                               (b"PIC.JPG", 9, jpeg["base420.jpg"])]),
        "kinds.rsc": resource([(b"A.JPG", 9, jpeg["progressive.jpg"]),
                               (b"B.PCX", 1, pictures["pcx_fuzz"]["rgb24.pcx"]),
                               (b"C.BMP", 8, pictures["bmp_fuzz"]["rgb24.bmp"])]),
    }
    for target, seeds in pictures.items():
        os.makedirs(os.path.join(root, target), exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(root, target, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
