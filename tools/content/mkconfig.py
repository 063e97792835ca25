#!/usr/bin/env python3
"""Write config.ini for the working directory.

The program finds each key at its first place in the file, skips the three
characters " = " after it and drops the last character of the line (the CR of
CR LF), so every line is "KEY = value" with CR LF, and no value may contain an
earlier key. Values hold at most 62 characters.

The saves directory is per user and outside the build, so it survives
rebuilds: --saves when given, else $XDG_DATA_HOME/quillbee/saves, else
~/.local/share/quillbee/saves. The file is only rewritten when its text
changes, so a rebuild does not touch it.
"""
import argparse
import os
import sys

KEYS = ('SOUND', 'GRAPHICS', 'SPEECH', 'SAVES')
MAXLEN = 62


def default_saves():
    base = os.environ.get('XDG_DATA_HOME', '')
    if not os.path.isabs(base):  # unset, empty or relative: the XDG default
        base = os.path.join(os.path.expanduser('~'), '.local', 'share')
    return os.path.join(base, 'quillbee', 'saves')


def render(values):
    lines = []
    for key in KEYS:
        v = values[key]
        if len(v) > MAXLEN:
            raise ValueError(f'{key} path is longer than {MAXLEN} characters: {v}')
        lines.append(f'{key} = {v}\r\n')
    text = ''.join(lines)
    for key in KEYS:  # the reader takes the first occurrence anywhere in the file
        pos = text.find(key)
        if (pos > 0 and text[pos - 1] != '\n') or not text.startswith(f'{key} = ', pos):
            raise ValueError(f'the key {key} appears inside an earlier value')
    return text


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--run', required=True, help='the working directory')
    ap.add_argument('--saves', default='')
    a = ap.parse_args()
    run = os.path.abspath(a.run)
    saves = os.path.abspath(a.saves or default_saves())
    values = {'SOUND': os.path.join(run, 'sound'), 'GRAPHICS': run,
              'SPEECH': os.path.join(run, 'speech'), 'SAVES': saves}
    for key, v in list(values.items()):
        if len(v) > MAXLEN and v.startswith(run + os.sep):
            # Too deep a build tree: the program is started in the working
            # directory, where the relative name works as well.
            values[key] = os.path.relpath(v, run)
            print(f'mkconfig: {key} path too long, using {values[key]} relative to {run}', file=sys.stderr)
    if len(values['SAVES']) > MAXLEN:
        values['SAVES'] = 'saves'
        print(f'mkconfig: saves path too long, using {run}/saves', file=sys.stderr)
    text = render(values)
    for key in ('SAVES', 'SOUND', 'SPEECH'):
        os.makedirs(os.path.join(run, values[key]), exist_ok=True)
    out = os.path.join(run, 'config.ini')
    try:
        with open(out, 'rb') as f:
            if f.read() == text.encode():
                return
    except FileNotFoundError:
        pass
    with open(out + '.tmp', 'wb') as f:
        f.write(text.encode())
    os.replace(out + '.tmp', out)


if __name__ == '__main__':
    main()
