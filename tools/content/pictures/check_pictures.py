#!/usr/bin/env python3
"""Checks the built qlbgraph.rsc against what the program loads and cuts:

* every picture the screens load is an entry of the right type, and the most
  used ones sit in the first directory block;
* every sheet cell the program cuts holds a picture, the cells of buttons and
  figures keep a transparent (pure black) margin, and no drawn pixel is so
  dark that a 16-bit page would turn it into the transparent value;
* every pointer shape is drawn where it clicks;
* the dinosaurs agree with master.dta: six whole walking frames, bones inside
  their picture, smaller than 258 x 219 and holding bone, skeleton outlines
  inside "digdinos", and every bone laid over its outline.

Usage: check_pictures.py --run <working dir> --data <data dir>
"""
import argparse
import io
import os
import struct
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))
import gamepics  # noqa: E402
import layout  # noqa: E402

BMP, JPEG = 8, 9
SHEETS = ['winanim', 'ddanim', 'cursors', 'misc', 'bigstone', 'bigicon1', 'bigicon2', 'smllicon']
SCREENS_BMP = ['titlsprt', 'ttlsprt2', 'mmsprite', 'mouse', 'mouse2', 'digdinos']
SCREENS_JPEG = ['OXL', 'titlebk', 'mainmenu', 'CREATEBK', 'PLAYBK', 'EXPLORBK', 'credits', 'scores'] + \
    ['help%d' % n for n in range(1, 14)]
# the system menu's pictures (help, credits, scores, the dinosaur cards) at (60, 45)
SYSTEM_PAGE = (640, 506)
# the drawing studio's backgrounds, loaded onto the canvas at (0, 45)
BACKGROUNDS = ['back1', 'back2']
CANVAS = (740, 511)
# and its borders, laid over the canvas with black transparent
BORDERS = ['border1', 'border2']
# the drawing screen (800 x 600, its canvas x 0-739, y 45-555 plain paper) and
# the wiping figure of "Clear" (the same picture as tic-tac-toe's "clear"):
# three 100 x 100 frames at x 0, 103, 206, rows 460-559
STUDIO_JPEG = ['drawing']
STUDIO_BMP = []
CLEAR_FRAMES = [(0, 460, 100, 100), (103, 460, 100, 100), (206, 460, 100, 100)]
BONE_MAX = (258, 219)
# The 16-bit page keeps five bits of red and blue and six of green.
NEAR_BLACK = (8, 4, 8)


class Faults(list):
    def add(self, where, what):
        self.append(f'{where}: {what}')


def read_rsc(path):
    """[(name, type, data, block)] in directory order."""
    with open(path, 'rb') as f:
        blob = f.read()
    out, pos, block, seen = [], 0, 0, set()
    while True:
        if pos in seen or pos + 792 > len(blob):
            raise ValueError(f'directory block at {pos} is outside the file or repeats')
        seen.add(pos)
        nxt = None
        for i in range(33):
            e = blob[pos + 24 * i: pos + 24 * i + 24]
            if e[0] == 0xFF:
                nxt = struct.unpack_from('<I', e, 12)[0]
                break
            name = e[:12].split(b'\0', 1)[0].decode('ascii')
            off, length = struct.unpack_from('<II', e, 12)
            if off + length > len(blob):
                raise ValueError(f'{name} lies outside the file')
            out.append((name, e[20], blob[off:off + length], block))
        if nxt is None:
            raise ValueError(f'directory block {block} has no end entry')
        if nxt == 0:
            return out
        pos, block = nxt, block + 1


def decode(data):
    return np.asarray(Image.open(io.BytesIO(data)).convert('RGB'))


def cell(px, rect):
    x, y, w, h = rect
    return px[y:y + h, x:x + w]


def drawn(a):
    return a.any(axis=2)


def component_share(mask, y, x):
    """The share of the drawn pixels that are connected (8 ways) to the drawn
    pixels of the 7 x 7 window round (x, y): 0 when the window is empty."""
    h, w = mask.shape
    seen = np.zeros_like(mask)
    stack = [(j, i) for j in range(max(0, y - 3), min(h, y + 4)) for i in range(max(0, x - 3), min(w, x + 4))
             if mask[j, i]]
    for j, i in stack:
        seen[j, i] = True
    while stack:
        j, i = stack.pop()
        for dj in (-1, 0, 1):
            for di in (-1, 0, 1):
                a, b = j + dj, i + di
                if 0 <= a < h and 0 <= b < w and mask[a, b] and not seen[a, b]:
                    seen[a, b] = True
                    stack.append((a, b))
    total = int(mask.sum())
    return seen.sum() / total if total else 0.0


def check_sheet_pixels(name, px, faults):
    r, g, b = px[:, :, 0].astype(int), px[:, :, 1].astype(int), px[:, :, 2].astype(int)
    dark = (r < NEAR_BLACK[0] * 2) & (g < NEAR_BLACK[1] * 4) & (b < NEAR_BLACK[2] * 2) & ((r + g + b) > 0)
    if dark.any():
        y, x = np.argwhere(dark)[0]
        faults.add(name, f'{int(dark.sum())} pixels are nearly black (first at {x}, {y}); '
                   'a 16-bit page would make them transparent')


def check_cell(name, px, rect, faults, margin=True, min_fill=0.05):
    x, y, w, h = rect
    if x < 0 or y < 0 or x + w > px.shape[1] or y + h > px.shape[0]:
        faults.add(name, f'cell {rect} lies outside the picture')
        return
    c = drawn(cell(px, rect))
    if c.mean() < min_fill:
        faults.add(name, f'cell {rect} is empty')
    if margin and (c[0, :].any() or c[-1, :].any() or c[:, 0].any() or c[:, -1].any()):
        faults.add(name, f'cell {rect} reaches its edge: its transparent margin is not pure black')


def check_fill_seed(name, pic, seed, faults):
    """The program flood-fills the picture from seed: the seed must lie in a
    region of one colour closed all round by drawn pixels (the outline) and
    clear of the picture's sides and top (the bottom row falls below the page)."""
    sx, sy = seed
    h, w = pic.shape[:2]
    colour = pic[sy, sx]
    if not colour.any():
        faults.add(name, f'fill seed {seed} lies on a transparent pixel')
        return
    same = (pic == colour).all(axis=2)
    seen = np.zeros_like(same)
    stack = [(sx, sy)]
    while stack:
        x, y = stack.pop()
        if not (0 <= x < w and 0 <= y < h) or seen[y, x]:
            continue
        if not same[y, x]:
            if not pic[y, x].any():
                faults.add(name, f'the region filled from {seed} is not closed by the outline at ({x}, {y})')
                return
            continue
        seen[y, x] = True
        if x in (0, w - 1) or y == 0:
            faults.add(name, f'the fill from {seed} leaks out at ({x}, {y})')
            return
        stack += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    if seen.sum() < 100:
        faults.add(name, f'the fill from {seed} covers only {int(seen.sum())} pixels')


def check_footprint(name, px, normal, hot, what, faults):
    """The normal form is drawn over the highlighted one with black as the
    transparent value: it must cover every pixel the highlighted form has, or
    a rim stays behind when the pointer leaves."""
    left = cell(px, hot).any(axis=2) & ~cell(px, normal).any(axis=2)
    if left.any():
        faults.add(name, f'{what}: {int(left.sum())} pixels of the highlighted form stay when the normal one is drawn over it')


def check_sheets(pics, faults):
    if 'SMLLICON' in pics:
        px = pics['SMLLICON']
        for j in range(70):
            for hot in (0, 1):
                check_cell('smllicon', px, layout.small_button_cell(j, hot), faults)
            # the highlighted form must differ from the normal one
            if np.array_equal(cell(px, layout.small_button_cell(j, 0)), cell(px, layout.small_button_cell(j, 1))):
                faults.add('smllicon', f'button {j} has no highlighted form')
            check_footprint('smllicon', px, layout.small_button_cell(j, 0), layout.small_button_cell(j, 1),
                            f'button {j}', faults)
        for k in range(8):
            check_cell('smllicon', px, layout.small_frame_cell(k), faults)
        check_cell('smllicon', px, layout.CRAYON_OUTLINE, faults, margin=False)
        check_fill_seed('smllicon', cell(px, layout.CRAYON_OUTLINE), (9, 24), faults)
    for sheet, first in (('BIGICON1', 0), ('BIGICON2', 9)):
        if sheet in pics:
            # the second sheet has a tenth cell: large picture 18 (" Hard ") and 38
            for k in range(10 if first == 9 else 9):
                for hot in (0, 1):
                    check_cell(sheet.lower(), pics[sheet], layout.large_cell(k, hot), faults)
                check_footprint(sheet.lower(), pics[sheet], layout.large_cell(k, 0), layout.large_cell(k, 1),
                                f'picture {first + k}', faults)
    if 'CURSORS' in pics:
        px = pics['CURSORS']
        for k in range(16):
            rect = layout.pointer_cell(k)
            check_cell('cursors', px, rect, faults, margin=False, min_fill=0.02)
            # the click point lies at (dx, dy - 1) of the picture, whose top row is one below the pointer
            dx, dy = layout.POINTER_HOTSPOTS.get(k, (0, 0))
            # and what is drawn there is the pointer's working part, joined to
            # the rest of it, not a mark beside a tool drawn elsewhere
            c = drawn(cell(px, rect))
            if component_share(c, max(0, dy - 1), dx) < 0.6:
                faults.add('cursors', f'pointer {k} is not drawn at its click point ({dx}, {dy})')
    if 'MISC' in pics:
        px = pics['MISC']
        check_cell('misc', px, layout.START_MARKER, faults, min_fill=0.1)
        for r in layout.BALLOONS:
            check_cell('misc', px, r, faults, min_fill=0.5)
    if 'WINANIM' in pics:
        for slot in layout.WINDOW_SLOTS:
            check_cell('winanim', pics['WINANIM'], layout.window_cell(slot), faults)
    if 'DDANIM' in pics:
        px = pics['DDANIM']
        for (x, y) in layout.GUIDE_ARMS:
            w, h = layout.GUIDE_ARM_SIZE
            check_cell('ddanim', px, (x, y, w + 1, h + 1), faults)
        for n, (x, y) in layout.GUIDE_BODY_POSES.items():
            check_cell('ddanim', px, (x, y, 130, 126), faults)
        for k in range(6):
            check_cell('ddanim', px, layout.guide_frame_cell(k), faults)
        for r in layout.GUIDE_EYES:
            check_cell('ddanim', px, r, faults)
    if 'BIGSTONE' in pics:
        w, h = layout.STONE_SIZE
        # the chooser copies exactly W x H from the top-left: the stone lies
        # inside with its outline whole, nothing outside
        px = pics['BIGSTONE']
        check_cell('bigstone', px, (0, 0, w, h), faults, margin=True, min_fill=0.5)
        outside = drawn(px).copy()
        outside[:h, :w] = False
        if outside.any():
            y, x = np.argwhere(outside)[0]
            faults.add('bigstone', f'drawn outside the copied {w} x {h} (at {x}, {y})')
    if 'MOUSE' in pics:
        px = pics['MOUSE']
        check_cell('mouse', px, layout.MOUSE_PANEL, faults, margin=False, min_fill=0.8)
        # the question's pose frame is restored from a plain stretch of the panel
        back = cell(px, layout.MOUSE_POSE_BACK).reshape(-1, 3)
        if not drawn(back[None])[0].all() or np.ptp(back.astype(int), axis=0).max() > 24:
            faults.add('mouse', 'the pose frame background is not a plain stretch of the panel')
    if 'MOUSE2' in pics:
        px = pics['MOUSE2']
        # copied opaque: black there would show as black
        check_cell('mouse2', px, layout.MOUSE2_PANEL, faults, margin=False, min_fill=1.0)
        check_cell('mouse2', px, layout.MOUSE2_PARTY, faults, margin=False, min_fill=0.5)
        # both copies end on a plain row, so no star or border is cut in half
        for rect in (layout.MOUSE2_PANEL, layout.MOUSE2_PLAYER_PANEL):
            x, y, w, h = rect
            last = px[y + h - 1, x:x + w].astype(int)
            if np.ptp(last, axis=0).max() > 24:
                faults.add('mouse2', f'the panel copied to row {y + h - 1} cuts its drawing in half there')
    if 'MMSPRITE' in pics:
        for p in range(1, 7):
            check_cell('mmsprite', pics['MMSPRITE'], layout.MM_POSE(p), faults, margin=False, min_fill=0.2)
        for r in layout.MM_SURPRISES:
            check_cell('mmsprite', pics['MMSPRITE'], r, faults, margin=False)
    if 'TTLSPRT2' in pics:
        for r in layout.TITLE_WALKER:
            check_cell('ttlsprt2', pics['TTLSPRT2'], r, faults)
        # copied transparently over the last angle: no transparent pixel may
        # let an earlier angle show through
        for r in layout.TITLE_LETTERING:
            check_cell('ttlsprt2', pics['TTLSPRT2'], r, faults, margin=False, min_fill=1.0)
    if 'TITLSPRT' in pics:
        for r in layout.TITLE_FIGURE + [layout.TITLE_CORNER]:
            check_cell('titlsprt', pics['TITLSPRT'], r, faults, margin=False)
        check_cell('titlsprt', pics['TITLSPRT'], layout.TITLE_BLOCK, faults, margin=False, min_fill=1.0)
        # the opaque block meets the title's background on every edge: nothing
        # drawn in it is cut off there
        if 'TITLEBK.JPG' in pics:
            x, y, w, h = layout.TITLE_BLOCK
            sx, sy = layout.TITLE_BLOCK_AT
            block = cell(pics['TITLSPRT'], layout.TITLE_BLOCK).astype(int)
            back = pics['TITLEBK.JPG'][sy:sy + h, sx:sx + w].astype(int)
            for edge, a, b in (('bottom', block[-1], back[-1]), ('top', block[0], back[0]),
                               ('left', block[:, 0], back[:, 0]), ('right', block[:, -1], back[:, -1])):
                if np.abs(a - b).max(axis=1).mean() > 12:
                    faults.add('titlsprt', f'the block does not meet the title background along its {edge} edge')


def check_dinos(pics, master, faults):
    outlines = pics.get('DIGDINOS')
    for n, d in enumerate(master, 1):
        where = f'{d["picture"]} ({d["name"]})'
        px = pics.get(d['picture'].upper())
        if px is None:
            continue
        w, h = d['w'], d['h']
        H, W = px.shape[:2]
        if W < 3 * w + 4 or H < 2 * h + 4:
            faults.add(where, f'{W} x {H} cannot hold six frames of {w} x {h}')
            continue
        for f in range(6):
            # the editor cuts frame f with its lower-left corner at (1 + (f mod 3)(w + 1), h + 1 + (f div 3)(h + 1))
            x = 1 + (f % 3) * (w + 1)
            bottom = h + 1 + (f // 3) * (h + 1)
            check_cell(where, px, layout.from_lower_left(x, bottom, w, h), faults)
        frames = [cell(px, layout.from_lower_left(1 + (f % 3) * (w + 1), h + 1 + (f // 3) * (h + 1), w, h))
                  for f in range(6)]
        if len({f.tobytes() for f in frames}) < 4:
            faults.add(where, 'the walking frames hardly change: no walk')
        sx, sy = d['sheet']
        ox, oy = d['outline']
        if outlines is not None:
            if sx < 0 or sy < 0 or sx + w >= outlines.shape[1] or sy + h >= outlines.shape[0]:
                faults.add(where, f'outline at ({sx}, {sy}) lies outside digdinos')
                outlines_ok = False
            else:
                outlines_ok = True
                if not drawn(outlines[sy:sy + h + 1, sx:sx + w + 1]).any():
                    faults.add(where, 'no skeleton outline on digdinos')
        for b, (x1, y1, x2, y2) in enumerate(d['rects'], 1):
            bw, bh = x2 - x1, y2 - y1
            if bw < 1 or bh < 1 or bw >= BONE_MAX[0] or bh >= BONE_MAX[1]:
                faults.add(where, f'bone {b} is {bw} x {bh}, not within 1 x 1 to 257 x 218')
                continue
            if x1 < 0 or y1 + 1 < 0 or x2 > W or y2 >= H:
                faults.add(where, f'bone {b} ({x1}, {y1}, {x2}, {y2}) lies outside its {W} x {H} picture')
                continue
            block = drawn(px[y1 + 1:y2 + 1, x1:x2])
            if block.mean() < 0.03:
                faults.add(where, f'bone {b} holds no bone')
                continue
            if outlines is None or not outlines_ok or n == 4:
                continue
            # where the digging lays the bone on screen, and what the outline shows there
            pxl, pyl = d['places'][b - 1]
            bx, by = pxl + 520, pyl - h + 320
            ys, xs = np.nonzero(block)
            scr_x = bx + xs
            scr_y = by - bh + 1 + ys
            col = sx + (scr_x - ox)
            row = sy + h - (oy - scr_y)
            inside = (col >= 0) & (row >= 0) & (col < outlines.shape[1]) & (row < outlines.shape[0])
            hit = np.zeros(len(xs), bool)
            hit[inside] = drawn(outlines[row[inside], col[inside]][None])[0]
            if hit.mean() < 0.9:
                faults.add(where, f'bone {b} does not fit its outline ({hit.mean():.0%} of it lands on the outline)')


def skull_mask(px, rect, size=24):
    """The drawn part of a bone block, scaled to size x size, to compare shapes."""
    x1, y1, x2, y2 = rect
    block = drawn(px[y1 + 1:y2 + 1, x1:x2])
    if not block.any():
        return None
    ys, xs = np.nonzero(block)
    block = block[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    # into a square, keeping the skull's proportions
    side = max(block.shape)
    square = np.zeros((side, side), bool)
    oy, ox = (side - block.shape[0]) // 2, (side - block.shape[1]) // 2
    square[oy:oy + block.shape[0], ox:ox + block.shape[1]] = block
    i = (np.arange(size) * side / size).astype(int)
    return square[i][:, i]


def check_skulls(pics, master, faults):
    """A child tells the animals apart by their bones when digging: no two
    skulls (the first bone) may have nearly the same shape."""
    masks = []
    for d in master:
        px = pics.get(d['picture'].upper())
        if px is None or not d['rects']:
            continue
        m = skull_mask(px, d['rects'][0])
        if m is not None:
            masks.append((d['name'], m))
    for i in range(len(masks)):
        for j in range(i + 1, len(masks)):
            (a, ma), (b, mb) = masks[i], masks[j]
            overlap = (ma & mb).sum() / max(1, (ma | mb).sum())
            if overlap > 0.8:
                faults.add('skulls', f'{a} and {b} have nearly the same skull ({overlap:.0%} alike)')


def check_borders(pics, faults):
    """A border fills the canvas with its frame and leaves the middle transparent."""
    for name in BORDERS:
        px = pics.get(name.upper())
        if px is None:
            continue
        if px.shape[1] < CANVAS[0] or px.shape[0] < CANVAS[1] - 1:
            faults.add(name, f'{px.shape[1]} x {px.shape[0]} does not cover the canvas')
            continue
        d = drawn(px)
        h, w = d.shape
        if d[h // 4:h - h // 4, w // 4:w - w // 4].any():
            faults.add(name, 'the middle is not transparent: the border would hide the picture')
        if d[:h // 8].mean() < 0.3 or d[:, :w // 8].mean() < 0.3:
            faults.add(name, 'no frame along the edges')


def check_drawing(name, px, faults):
    """The drawing screen's picture: the whole page, with a plain, light canvas
    (the child's drawing lies over it and the eye dropper picks from it)."""
    if px.shape[1] != 800 or px.shape[0] != 600:
        faults.add(name, f'{px.shape[1]} x {px.shape[0]} is not the whole 800 x 600 screen')
        return
    canvas = px[53:548, 8:732].astype(int)  # inside the JPEG blocks its edges lie in
    if canvas.min() < 200 or np.ptp(canvas.reshape(-1, 3), axis=0).max() > 24:
        faults.add(name, 'the canvas (x 0-739, y 45-555) is not plain light paper')


def check_clear(pics, faults):
    px = pics.get('CLEAR')
    if px is None:
        return
    for rect in CLEAR_FRAMES:
        check_cell('Clear', px, rect, faults, min_fill=0.2)
    frames = [cell(px, r) for r in CLEAR_FRAMES]
    if np.array_equal(frames[0], frames[1]) or np.array_equal(frames[1], frames[2]):
        faults.add('Clear', 'the wiping frames do not move')


def check_stamps(pics, stamps, faults):
    """Each stamp lies inside its width x height in the top-left corner of its
    picture (the program cuts it from there, from x 0 or x 1) on a transparent ground."""
    for n, st in enumerate(stamps, 1):
        name = 'stamp%02d' % n
        px = pics.get(name.upper())
        if px is None:
            continue
        w, h = st['width'], st['height']
        if w > px.shape[1] or h > px.shape[0]:
            faults.add(name, f'{px.shape[1]} x {px.shape[0]} cannot hold the stamp of {w} x {h}')
            continue
        d = drawn(px)
        if d[:h, :w].mean() < 0.05:
            faults.add(name, f'the stamp area {w} x {h} is empty')
        outside = d.copy()
        outside[1:h - 1, 1:w - 1] = False
        if outside.any():
            faults.add(name, f'the stamp reaches beyond the inside of its {w} x {h} area')


def check(run, data, faults=None):
    import check_explore  # noqa: PLC0415 - it uses this module's helpers
    import check_looks  # noqa: PLC0415
    import check_content
    faults = Faults() if faults is None else faults
    try:
        with open(os.path.join(run, 'master.dta'), encoding='ascii') as f:
            tables = check_content.parse_master(f.read())
        master, stamps = tables['dinos'], tables['stamps']
    except (OSError, ValueError) as e:
        faults.add('master.dta', str(e))
        master, stamps = [], []
    try:
        entries = read_rsc(os.path.join(run, 'qlbgraph.rsc'))
    except (OSError, ValueError) as e:
        faults.add('qlbgraph.rsc', str(e))
        return faults
    found = {}
    for name, typ, blob, block in entries:
        found.setdefault(name, (typ, blob, block))
    need = {n.upper(): BMP for n in SHEETS + SCREENS_BMP + BORDERS + gamepics.BMP_PICTURES + STUDIO_BMP}
    need.update({n.upper(): JPEG for n in SCREENS_JPEG + BACKGROUNDS + gamepics.JPEG_PICTURES + STUDIO_JPEG})
    need.update({n.upper(): BMP for n in check_explore.EXPLORE_BMP})
    need.update({n.upper(): JPEG for n in check_explore.EXPLORE_JPEG})
    for k in range(1, len(stamps) + 1):
        need['STAMP%02d' % k] = BMP
    for k, d in enumerate(master, 1):
        need[d['picture'].upper()] = BMP
        need['DINO%d' % k] = BMP
    entries_needed = {(n if '.' in n else n + ('.BMP' if t == BMP else '.JPG')): t for n, t in need.items()}
    for k in range(1, len(master) + 1):
        entries_needed['DINO%d.JPG' % k] = JPEG
    pics = {}
    for entry, typ in sorted(entries_needed.items()):
        if entry not in found:
            faults.add('qlbgraph.rsc', f'{entry} is missing')
            continue
        t, blob, _ = found[entry]
        if t != typ:
            faults.add('qlbgraph.rsc', f'{entry} has type {t}, expected {typ}')
            continue
        try:
            px = decode(blob)
        except Exception as e:  # noqa: BLE001 - any decoder complaint is a fault here
            faults.add(entry, f'does not decode: {e}')
            continue
        stem = entry.rsplit('.', 1)[0]
        if typ == JPEG:
            pics[entry] = px
        if typ == JPEG and (stem.startswith('HELP') or stem in ('CREDITS', 'SCORES') or stem.startswith('DINO')):
            # the system menu's views all cover the same page, so none leaves
            # another's edges or the menu's buttons showing around it
            if (px.shape[1], px.shape[0]) != SYSTEM_PAGE:
                faults.add(entry, f'{px.shape[1]} x {px.shape[0]}, not the system page of '
                                  f'{SYSTEM_PAGE[0]} x {SYSTEM_PAGE[1]}')
        if typ == BMP or stem in {n.upper() for n in check_explore.EXPLORE_JPEG}:
            pics[stem] = px
        if typ == BMP:
            check_sheet_pixels(entry, px, faults)
        elif stem.lower() in BACKGROUNDS and (px.shape[1] < CANVAS[0] or px.shape[0] < CANVAS[1]):
            faults.add(entry, f'{px.shape[1]} x {px.shape[0]} does not fill the {CANVAS[0]} x {CANVAS[1]} canvas')
        elif stem == 'DRAWING':
            check_drawing(entry, px, faults)
        elif stem.startswith('HELP') or stem == 'CREDITS':
            # copied with black as the transparent value
            if (px.astype(int).sum(axis=2) < 12).mean() > 0.001:
                faults.add(entry, 'holds black, which the system menu would show as holes')
    order = os.path.join(data, 'pictures.order')
    if os.path.isfile(order):
        with open(order, encoding='utf-8') as f:
            first = [ln.split('#', 1)[0].strip().upper() for ln in f]
        for stem in filter(None, first):
            hits = [e for e in found if e.rsplit('.', 1)[0] == stem]
            if hits and all(found[e][2] != 0 for e in hits):
                faults.add('qlbgraph.rsc', f'{stem} is not in the first directory block')
    check_sheets(pics, faults)
    gamepics.check(pics, faults, check_cell)
    check_dinos(pics, master, faults)
    check_skulls(pics, master, faults)
    check_stamps(pics, stamps, faults)
    check_borders(pics, faults)
    check_clear(pics, faults)
    check_explore.check_explore(pics, master, faults)
    check_looks.check_looks(pics, faults)
    return faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--run', required=True)
    ap.add_argument('--data', required=True)
    a = ap.parse_args()
    faults = check(a.run, a.data)
    for f in faults:
        print(f)
    print(f'{len(faults)} faults in the pictures of {a.run}')
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
