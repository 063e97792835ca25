#!/usr/bin/env python3
"""Checks the maze's and the fruit game's pictures in the built qlbgraph.rsc:
each is there with the type the program loads it as, the backgrounds fill
the screen, every cell the program cuts holds a picture, the cells of
figures keep their transparent margin, and no drawn pixel of the sheets is
so dark that a 16-bit page would make it transparent.

Usage: check_games2.py --run <working dir>
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))
import check_pictures as cp  # noqa: E402
import gamecells as gc  # noqa: E402

SHEETS = {'MAZEBACK': gc.maze_cells, 'CLEAR': gc.fruit_cells}
BACKGROUNDS = ['MAZE', 'BREAKOUT']


def check(run, faults=None):
    faults = cp.Faults() if faults is None else faults
    try:
        entries = cp.read_rsc(os.path.join(run, 'qlbgraph.rsc'))
    except (OSError, ValueError) as e:
        faults.add('qlbgraph.rsc', str(e))
        return faults
    found = {name: (typ, blob) for name, typ, blob, _ in entries}
    for stem, cells in SHEETS.items():
        entry = stem + '.BMP'
        if entry not in found or found[entry][0] != cp.BMP:
            faults.add('qlbgraph.rsc', f'{entry} is missing or not a BMP')
            continue
        px = cp.decode(found[entry][1])
        if px.shape[:2] != (600, 800):
            faults.add(entry, f'is {px.shape[1]} x {px.shape[0]}, the sheet page is 800 x 600')
            continue
        cp.check_sheet_pixels(entry, px, faults)
        for rect, margin in cells():
            cp.check_cell(entry, px, rect, faults, margin=margin)
    for stem in BACKGROUNDS:
        entry = stem + '.JPG'
        if entry not in found or found[entry][0] != cp.JPEG:
            faults.add('qlbgraph.rsc', f'{entry} is missing or not a JPEG')
            continue
        px = cp.decode(found[entry][1])
        if px.shape[:2] != (600, 800):
            faults.add(entry, f'is {px.shape[1]} x {px.shape[0]}, not the whole screen')
    return faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--run', required=True)
    a = ap.parse_args()
    faults = check(a.run)
    for f in faults:
        print(f)
    print(f'{len(faults)} faults in the game pictures of {a.run}')
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
