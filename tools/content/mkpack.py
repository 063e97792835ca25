#!/usr/bin/env python3
"""Pack the pictures into qlbgraph.rsc with `qlbpic pack`, most used first.

The pictures named in the order file (one picture name a line, without
extension) come first, in that order, so that they sit in the first directory
block; the rest follow by name.
"""
import argparse
import os
import subprocess


def ordered(pictures, order_file):
    with open(order_file, encoding='utf-8') as f:
        order = [ln.split('#', 1)[0].strip().lower() for ln in f]
    rank = {name: i for i, name in enumerate(n for n in order if n)}

    def key(path):
        stem = os.path.splitext(os.path.basename(path))[0].lower()
        return (rank.get(stem, len(rank)), stem)
    return sorted(pictures, key=key)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--qlbpic', required=True)
    ap.add_argument('--order', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('pictures', nargs='+')
    a = ap.parse_args()
    tmp = a.out + '.tmp'
    files = ordered(a.pictures, a.order)
    subprocess.run([a.qlbpic, 'pack', tmp] + files, check=True)
    os.replace(tmp, a.out)
    # What went in, in order, for the checker to compare with the directory.
    with open(a.out + '.list.tmp', 'w', encoding='utf-8') as f:
        f.write(''.join(os.path.basename(p) + '\n' for p in files))
    os.replace(a.out + '.list.tmp', os.path.splitext(a.out)[0] + '.list')


if __name__ == '__main__':
    main()
