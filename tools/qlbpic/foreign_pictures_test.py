#!/usr/bin/python3
"""Pictures and a resource file written by other programs, read through qlbpic.

Usage: foreign_pictures_test.py QLBPIC WORKDIR
Pictures come from netpbm (ppmtopcx, ppmtobmp, pnmtojpeg) and PIL at odd
sizes; qlbpic must decode each exactly as that program meant it (after RGB565
quantisation; JPEG within a small tolerance of PIL's own decoding). The
resource file is laid out by hand, not by qlbpic pack.
"""
import os
import struct
import subprocess
import sys

from PIL import Image

QLBPIC, WORK = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def q565(rgb):
    r, g, b = rgb[:3]
    return ((r >> 3) * 255 // 31, (g >> 2) * 255 // 63, (b >> 3) * 255 // 31)


def run(*args, stdout=None):
    return subprocess.run(list(args), stdout=stdout or subprocess.PIPE, stderr=subprocess.PIPE, check=False)


def netpbm(tool, args, src, out):
    with open(out, "wb") as f:
        r = subprocess.run([tool] + args + [src], stdout=f, stderr=subprocess.DEVNULL, check=False)
    if r.returncode != 0:
        sys.exit(f"{tool} {args} failed")


def picture(w, h, seed):
    im = Image.new("RGB", (w, h))
    im.putdata([((x * 37 + y * 11 + seed) & 255, (x * 5 + y * 29 + 3 * seed) & 255, (x * y * 3 + 200) & 255)
                for y in range(h) for x in range(w)])
    return im


def smooth(w, h):
    im = Image.new("RGB", (w, h))
    im.putdata([(x * 255 // max(w - 1, 1), y * 255 // max(h - 1, 1), 128) for y in range(h) for x in range(w)])
    return im


def differs(expected, got, x0=0, y0=0, tolerance=0):
    """Pixels of `expected` (an RGB image) that differ from `got` at (x0, y0)."""
    bad = 0
    for y in range(expected.size[1]):
        for x in range(expected.size[0]):
            a = q565(expected.getpixel((x, y)))
            b = got.getpixel((x0 + x, y0 + y))
            if max(abs(a[i] - b[i]) for i in range(3)) > tolerance:
                bad += 1
    return bad


def topng(path):
    out = path + ".png"
    r = run(QLBPIC, "topng", path, out)
    if r.returncode != 0:
        return None
    return Image.open(out).convert("RGB")


def loose_pictures():
    """(file, expected RGB image, tolerance) written by netpbm and PIL."""
    cases = []
    for w, h in [(1, 1), (2, 3), (3, 2), (7, 5), (61, 37)]:
        base = f"p{w}x{h}"
        im = picture(w, h, w + h)
        im.save(base + ".ppm")
        pal = im.quantize(min(200, w * h) if w * h > 1 else 2).convert("RGB")
        pal.save(base + "-pal.ppm")
        few = im.quantize(16).convert("RGB")
        few.save(base + "-16.ppm")
        two = im.convert("1").convert("RGB")
        two.save(base + "-2.ppm")
        # netpbm: PCX 24-bit, 8-bit palette, 16 colours in 4 bit planes and
        # packed 4 bits; BMP (Windows and OS/2 core headers) of 1, 4, 8, 24 bits.
        for name, args, src, exp in [
            ("np24.pcx", ["-24bit"], base + ".ppm", im),
            ("np8.pcx", ["-8bit"], base + "-pal.ppm", pal),
            ("np16.pcx", [], base + "-16.ppm", few),
            ("np16p.pcx", ["-packed"], base + "-16.ppm", few),
        ]:
            netpbm("ppmtopcx", args, src, f"{base}-{name}")
            cases.append((f"{base}-{name}", exp, 0))
        for bpp, src, exp in [(24, base + ".ppm", im), (8, base + "-pal.ppm", pal), (4, base + "-16.ppm", few),
                              (1, base + "-2.ppm", two)]:
            for kind in ("windows", "os2"):
                out = f"{base}-np{bpp}{kind}.bmp"
                netpbm("ppmtobmp", ["-" + kind, "-bpp", str(bpp)], src, out)
                cases.append((out, exp, 0))
        # PIL: PCX and BMP of RGB, palette, grey and 1-bit pictures. (PIL's own
        # RGB PCX writer drops a plane of a 1 x 1 picture, which nothing reads.)
        for mode, exp in [("RGB", im), ("P", None), ("L", None), ("1", None)]:
            conv = im if mode == "RGB" else (im.quantize(min(200, max(2, w * h))) if mode == "P" else im.convert(mode))
            for ext in ("pcx", "bmp"):
                if (w, h) == (1, 1) and mode == "RGB" and ext == "pcx":
                    continue
                out = f"{base}-pil{mode}.{ext}"
                conv.save(out)
                cases.append((out, conv.convert("RGB"), 0))
        # JPEG: smooth pictures, as photographs are, baseline and progressive.
        sm = smooth(w, h)
        sm.save(base + "-smooth.ppm")
        netpbm("pnmtojpeg", ["-quality=95"], base + "-smooth.ppm", base + "-np.jpg")
        netpbm("pnmtojpeg", ["-quality=95", "-progressive"], base + "-smooth.ppm", base + "-npp.jpg")
        sm.save(base + "-pil.jpg", quality=95)
        sm.save(base + "-pilp.jpg", quality=95, progressive=True)
        sm.convert("L").save(base + "-pilgrey.jpg", quality=95)
        for jpg in ("np", "npp", "pil", "pilp", "pilgrey"):
            f = f"{base}-{jpg}.jpg"
            cases.append((f, Image.open(f).convert("RGB"), 8))
    return cases


def resource_file(entries):
    """A resource file laid out by hand: block 0 holds three entries, the next
    block lies after the first pictures' data at an offset that is no multiple
    of 792, unused fields and the slots after each end entry hold junk."""
    junk = bytes((i * 7 + 3) & 0xFF for i in range(24))

    def entry(name, offset, length, kind):
        return name.encode().ljust(12, b"\0") + struct.pack("<IIB", offset, length, kind) + b"\xAA\x55\x01"

    def end(nxt):
        return b"\xFF" + b"JUNKJUNKJUN" + struct.pack("<I", nxt) + b"\x99\x88\x77\x66" + b"\x05\x44\x33\x22"

    first, second = entries[:3], entries[3:]
    data = b""
    where = 792
    dir0 = b""
    for name, kind, blob in first:
        dir0 += entry(name, where + len(data), len(blob), kind)
        data += blob
    block1 = where + len(data)
    dir0 += end(block1)
    dir0 += junk * (33 - len(first) - 1)
    tail = b""
    dir1 = b""
    start = block1 + 792
    for name, kind, blob in second:
        dir1 += entry(name, start + len(tail), len(blob), kind)
        tail += blob
    dir1 += end(0) + junk * (33 - len(second) - 1)
    assert len(dir0) == 792 and len(dir1) == 792
    return dir0 + data + dir1 + tail, [(n, k) for n, k, _ in entries]


def main():
    os.makedirs(WORK, exist_ok=True)
    os.chdir(WORK)

    for path, expected, tolerance in loose_pictures():
        got = topng(path)
        check(got is not None, f"{path}: topng failed")
        if got is None:
            continue
        check(got.size == expected.size, f"{path}: size {got.size}, expected {expected.size}")
        if got.size == expected.size:
            bad = differs(expected, got, tolerance=tolerance)
            check(bad == 0, f"{path}: {bad} pixels differ")

    # The resource file: an 8-bit PCX whose palette is found through its
    # entry's length (other data follows it), a 24-bit PCX of odd width, an
    # OS/2 BMP, a progressive JPEG, names of exactly twelve characters and a
    # name repeated in the second block (the first one wins).
    im = picture(61, 37, 5)
    im.save("r.ppm")
    pal = im.quantize(200).convert("RGB")
    pal.save("rpal.ppm")
    netpbm("ppmtopcx", ["-8bit"], "rpal.ppm", "r8.pcx")
    netpbm("ppmtopcx", ["-24bit"], "r.ppm", "r24.pcx")
    netpbm("ppmtobmp", ["-os2", "-bpp", "24"], "r.ppm", "r.bmp")
    sm = smooth(45, 33)
    sm.save("r.jpg", quality=95, progressive=True)
    other = picture(3, 3, 99)
    other.save("other.bmp")
    blobs = {f: open(f, "rb").read() for f in ("r8.pcx", "r24.pcx", "r.bmp", "r.jpg", "other.bmp")}
    rsc, order = resource_file([
        ("PALETTED.PCX", 1, blobs["r8.pcx"]),
        ("TRUECOL.PCX", 1, blobs["r24.pcx"]),
        ("SHEET.BMP", 8, blobs["r.bmp"]),
        ("MAINMENU.JPG", 9, blobs["r.jpg"]),
        ("SHEET.BMP", 8, blobs["other.bmp"]),
        ("PICS/TWO.PCX", 1, blobs["r24.pcx"]),
    ])
    with open("hand.rsc", "wb") as f:
        f.write(rsc)

    listing = run(QLBPIC, "list", "hand.rsc")
    lines = listing.stdout.decode().splitlines()
    check(listing.returncode == 0, "list: exit status")
    check([(l.split()[0], int(l.split()[1])) for l in lines] == order, f"list: {lines}")
    # OFFSET and LENGTH as the directory gives them.
    for line in lines:
        name, kind, offset, length = line.split()
        blob = rsc[int(offset):int(offset) + int(length)]
        check(kind in ("1", "8", "9") and len(blob) == int(length), f"list: {line}")

    for name, mode, expected, x0, tol in [
        ("paletted", 1, pal, 0, 0),
        ("truecol", 1, im, 0, 0),
        ("sheet", 3, im, 0, 0),  # the first SHEET.BMP
        ("mainmenu", 2, Image.open("r.jpg").convert("RGB"), 0, 8),
        ("pics/two", 1, im, 0, 0),
    ]:
        r = run(QLBPIC, "render", "--rsc", "hand.rsc", name, str(mode), "out.png")
        check(r.returncode == 0, f"render {name}: {r.stdout!r}")
        if r.returncode != 0:
            continue
        page = Image.open("out.png").convert("RGB")
        check(page.size == (800, 600), f"render {name}: page size {page.size}")
        bad = differs(expected, page, x0, 0, tol)
        check(bad == 0, f"render {name}: {bad} pixels differ")
        w, h = expected.size
        check(page.getpixel((w, 0)) == (0, 0, 0) and page.getpixel((0, h)) == (0, 0, 0),
              f"render {name}: drawn past the picture")

    for name, mode, line in [("mainmenu", 1, "mainmenu.PCX error = -2"), ("sheet", 2, "sheet.JPG error = -2"),
                             ("sheet.bmp", 1, "sheet.bmp error = -3"), ("paletted", 3, "paletted.BMP error = -2")]:
        r = run(QLBPIC, "render", "--rsc", "hand.rsc", name, str(mode), "fail.png")
        check(r.returncode == 1 and r.stdout.decode() == line + "\n", f"render {name} {mode}: {r.stdout!r}")

    if failures:
        print(len(failures), "failures")
        return 1
    print("all pictures read as their writers meant them")
    return 0


sys.exit(main())
