#!/usr/bin/env python3
"""Review aids for the sounds of a working directory: a table of measures
(review/sounds.txt) and a sheet of spectrograms (review/sounds.png, made with
sox and ImageMagick), one per file, named."""
import argparse
import os
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wavio  # noqa: E402


def measures(path):
    x, rate = wavio.read(path)
    m = x.mean(axis=1)
    peak = float(np.max(np.abs(x)))
    b = 1024
    r = np.array([np.sqrt(np.mean(m[i:i + b] ** 2)) for i in range(0, max(len(m) - b + 1, 1), b)] or [0.0])
    keep = r[r > r.max() * 10 ** (-45 / 20)] if r.max() > 0 else r
    rms = float(np.sqrt(np.mean(keep ** 2))) if len(keep) else 0.0
    seam = float(np.max(np.abs(x[0] - x[-1])))
    db = lambda v: 20 * np.log10(v) if v > 0 else -120.0  # noqa: E731
    return len(x) / rate, rate, x.shape[1], db(peak), db(rms), seam


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--run', required=True)
    ap.add_argument('--out', required=True, help='review directory')
    a = ap.parse_args()
    files = []
    for root, _, names in os.walk(a.run):
        for n in names:
            if n.lower().endswith(('.wav', '.mus')):
                files.append(os.path.join(root, n))
    files.sort()
    os.makedirs(a.out, exist_ok=True)
    lines = ['%-44s %7s %6s %3s %7s %7s %7s' % ('file', 'seconds', 'Hz', 'ch', 'peak', 'rms', 'seam')]
    for p in files:
        d, rate, ch, peak, rms, seam = measures(p)
        lines.append('%-44s %7.2f %6d %3d %7.1f %7.1f %7.4f' % (os.path.relpath(p, a.run), d, rate, ch, peak, rms, seam))
    with open(os.path.join(a.out, 'sounds.txt'), 'w') as f:
        f.write('Peak and RMS (of the sounding parts) in dBFS; seam: the jump from the last sample to the first.\n')
        f.write('\n'.join(lines) + '\n')
    with tempfile.TemporaryDirectory() as tmp:
        pngs = []
        for k, p in enumerate(files):
            png = os.path.join(tmp, '%03d.png' % k)
            subprocess.run(['sox', p, '-n', 'remix', '-', 'rate', '22050', 'spectrogram', '-x', '300', '-y', '129',
                            '-t', os.path.relpath(p, a.run), '-c', '', '-o', png], check=True)
            pngs.append(png)
        subprocess.run(['montage'] + pngs + ['-tile', '4x', '-geometry', '+2+2', os.path.join(a.out, 'sounds.png')],
                       check=True)


if __name__ == '__main__':
    main()
