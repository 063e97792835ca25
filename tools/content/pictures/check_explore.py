"""Checks of the museum's and the digging's pictures against where the
program cuts them (app/explore): every cell holds a picture, the cells the
digging copies opaque (the label, the signs) have no transparent pixel, the
host's frames leave the two rows below the band drawhost puts back empty (or
the host would leave a trail on the step), the case is glass in the middle,
the hole is a pit all through its middle, and the name tags match the master
data.
"""
import numpy as np

import check_pictures as cp

EXPLORE_BMP = ['mussprt1', 'mussprt2', 'musmtag', 'digsprte']
EXPLORE_JPEG = ['museum', 'digback', 'DigEarth']

HOST_FRAMES = [(1, 1), (153, 1), (305, 1), (457, 1), (608, 1), (1, 210), (153, 210), (305, 210), (457, 210)]
HOST_W, HOST_H = 151, 208
DETAILS = [(e, 419, 75, 75) for e in (1, 77, 153)]
CASE = (1, 40, 271, 270)
LABEL = (2, 1, 179, 54)
SIGNS = [(182, 2, 35, 34), (218, 2, 35, 34)]
HOLE = (1, 58, 112, 113)


def check_explore(pics, master, faults):
    px = pics.get('MUSSPRT1')
    if px is not None:
        for f, (x, y) in enumerate(HOST_FRAMES, 1):
            cp.check_cell(f'mussprt1 frame {f}', px, (x, y, HOST_W, HOST_H), faults, margin=False)
            if cp.drawn(cp.cell(px, (x, y + HOST_H - 2, HOST_W, 2))).any():
                faults.add('mussprt1', f'frame {f} draws in its last two rows, below the band put back')
        for d, rect in enumerate(DETAILS, 1):
            cp.check_cell(f'mussprt1 detail {d}', px, rect, faults, min_fill=0.01)
    px = pics.get('MUSSPRT2')
    if px is not None:
        cp.check_cell('mussprt2', px, CASE, faults, margin=False)
        x, y, w, h = CASE
        glass = cp.drawn(cp.cell(px, (x + 30, y + 30, w - 60, h - 60)))
        if glass.mean() > 0.2:
            faults.add('mussprt2', 'the case hides what stands in it: its middle is not transparent')
    px = pics.get('MUSMTAG')
    if px is not None:
        if px.shape[1] < 720 or px.shape[0] < 596:
            faults.add('musmtag', f'{px.shape[1]} x {px.shape[0]}: the entries reach x 719 and y 595')
        if len(master) > 8:
            faults.add('musmtag', f'eight name tags for {len(master)} dinosaurs')
        for a in range(1, len(master) + 1):
            cp.check_cell(f'musmtag name {a}', px, (0, 35 * a - 34, 180, 34), faults, margin=False)
        if px.shape[0] >= 406:
            for u in (315, 345, 375):
                cp.check_cell(f'musmtag fact button {u}', px, (540, u - 1, 150, 32), faults, margin=False)
    px = pics.get('DIGSPRTE')
    if px is not None:
        # copied opaque: a transparent pixel would show as black on the screen
        for name, rect in zip(('label', 'right sign', 'wrong sign'), [LABEL] + SIGNS):
            cp.check_cell(f'digsprte {name}', px, rect, faults, margin=False)
            if not cp.drawn(cp.cell(px, rect)).all():
                faults.add('digsprte', f'the {name} is copied opaque but has transparent pixels')
        cp.check_cell('digsprte hole', px, HOLE, faults, margin=False)
        x, y, w, h = HOLE
        if not cp.drawn(cp.cell(px, (x + 20, y + 20, w - 40, h - 40))).all():
            faults.add('digsprte', 'the hole has transparent pixels in its middle: the spot would show through')
    for name in EXPLORE_JPEG:
        px = pics.get(name.upper())
        if px is not None and (px.shape[1], px.shape[0]) != (800, 600):
            faults.add(name, f'{px.shape[1]} x {px.shape[0]}, not a whole screen')
