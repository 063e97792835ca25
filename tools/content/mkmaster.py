#!/usr/bin/env python3
"""Write master.dta from data/sounds.txt, data/stamps.txt and data/dinosaurs.json.

The file is a whitespace-separated token stream; lines and blank lines here
only make it readable.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentlists  # noqa: E402
import dinogeom  # noqa: E402

SPARE = ('spare', 'ui', 'tick')


def folders_of(sounds):
    names = [SPARE[1]]
    for _, _, folder, _, _ in sounds:
        if folder not in names:
            names.append(folder)
    return names


def sound_table(sounds):
    """Every number from 1 to the highest, holes filled with the spare tick."""
    by_number = {s[0]: s for s in sounds}
    rows = []
    for n in range(1, max(by_number) + 1):
        if n in by_number:
            _, label, folder, file, _ = by_number[n]
        else:
            label, folder, file = SPARE
        rows.append((n, folder, label, file))
    return rows


def render(sounds, stamps, dinos):
    folders = folders_of(sounds)
    out = ['Folders', str(len(folders))] + folders + ['']
    rows = sound_table(sounds)
    out += ['Sounds', str(len(rows))]
    out += [f'{n} {folders.index(folder) + 1} {label} {file}' for n, folder, label, file in rows]
    out += ['', 'SoundsRead Stamps', str(len(stamps))]
    out += [f'{i} {name} {w} {h}' for i, (name, w, h) in enumerate(stamps, 1)]
    out += ['', 'StampsRead', str(len(dinos))]
    for d in dinos:
        f = d['facts']
        out += ['', f'{d["picture"]} {d["name"]}', d['sound'],
                ' '.join(str(f[k]) for k in dinogeom.FACTS),
                f'{d["width"]} {d["height"]}']
        out += [' '.join(map(str, dinogeom.bone_rect(d, b))) for b in range(6)]
        out.append('  '.join('%d %d' % dinogeom.bone_place(d, b) for b in range(6)))
        out.append('%d %d' % dinogeom.sheet_pos(d))
        out.append('%d %d' % dinogeom.outline_pos(d))
        out.append('  '.join('%d %d' % dinogeom.bone_offset(d, b) for b in range(6)))
        out.append('%d %d' % dinogeom.editor_values(d))
    out += ['', 'DinosaursRead', '']
    return '\n'.join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--data', required=True)
    ap.add_argument('--out', required=True)
    a = ap.parse_args()
    sounds = contentlists.sounds(os.path.join(a.data, 'sounds.txt'))
    stamps = contentlists.stamps(os.path.join(a.data, 'stamps.txt'))
    dinos = dinogeom.load(os.path.join(a.data, 'dinosaurs.json'))
    dinogeom.check(dinos)
    text = render(sounds, stamps, dinos)
    tmp = a.out + '.tmp'
    with open(tmp, 'w', encoding='ascii', newline='\n') as f:
        f.write(text)
    os.replace(tmp, a.out)


if __name__ == '__main__':
    main()
