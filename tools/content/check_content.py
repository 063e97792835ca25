#!/usr/bin/env python3
"""Check a built working directory against what the program reads from it.

  * config.ini: CR LF lines, the four keys, values read the way the program
    reads them (value starts three characters after the key, the last
    character of the line is dropped, "/" appended), existing directories;
  * master.dta: parsed token by token under its grammar, with the field and
    table limits, and its dinosaurs checked against the digging and the
    animation editor (bones within the picture and below the frame limit,
    placed bones over their outline, outlines inside "digdinos" and the frame);
  * every sound, phrase, nature loop, music track and animal call the program
    asks for exists, has the canonical 44-byte header and a data length the
    loader accepts, is not silent, does not clip, and loops without a jump
    where it is played looped; the phrases share one loudness;
  * the ten maze levels: well formed and every free cell reachable;
  * fonts and the resource file when the build makes them (--fonts, --pictures):
    the resource directory lists every packed picture in order, with its type.

Exit status 0 when everything holds; otherwise every fault is printed.
"""
import argparse
import os
import re
import struct
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentlists  # noqa: E402
import loudness  # noqa: E402
import wavio  # noqa: E402

KEYS = ('ROOT', 'CDROM', 'SOUND', 'GRAPHICS', 'AVI', 'INTRO', 'SPEECH', 'ANIMATIONS', 'SAVES')
NEEDED_KEYS = ('SOUND', 'GRAPHICS', 'SPEECH', 'SAVES')
# Every effect number a screen plays.
EFFECTS = [1, 2, 3, 4, 5, 6, 7, 38, 39, 41, 42, 43, 44] + list(range(46, 62)) + [64, 65, 66, 67] + list(range(69, 79))
LOOPED_EFFECTS = [71, 72]
PHRASES = ['selectname', 'mainmenu1', 'mainmenu2', 'wishtoexit', 'hello', 'createmenu1', 'createmenu2',
           'createmenu3', 'createmenu4', 'gamemenu1', 'gamemenu2', 'gamemenu3', 'gamemenu4', 'gamephrase1',
           'gamephrase2', 'dinoconcentration', 'explorationgamemenu', 'museummenu', 'dinodig']
FONTS = ['font1.fgf', 'font2.fgf', 'font3.fgf', 'QLB1.FGF', 'QLB2.FGF', 'QLB3.FGF']
FRAME = (480, 783, 50, 333)      # the digging's skeleton frame
SHEET = (800, 600)               # "digdinos" is drawn on a page
BONE_MAX = (258, 219)


class Faults(list):
    def add(self, where, what):
        self.append(f'{where}: {what}')


# ------------------------------------------------------------------ config.ini

def read_config(blob):
    """The settings as the program takes them: {key: value with "/"}; missing keys absent."""
    text = blob[:1200]
    out = {}
    for key in KEYS:
        pos = text.find(key.encode())
        if pos < 0:
            continue
        start = pos + len(key) + 3
        end = start
        while end < len(text) and text[end] not in (10, 0):
            end += 1
        out[key] = text[start:end][:-1][:62].decode('latin-1') + '/'
    return out


def check_config(run, faults):
    path = os.path.join(run, 'config.ini')
    try:
        with open(path, 'rb') as f:
            blob = f.read()
    except OSError as e:
        faults.add('config.ini', str(e))
        return {}
    if b'\n' not in blob or re.search(rb'(?<!\r)\n', blob) or re.search(rb'\r(?!\n)', blob) or not blob.endswith(b'\r\n'):
        faults.add('config.ini', 'every line must end with CR LF')
    for line in blob.split(b'\r\n')[:-1]:
        if not re.fullmatch(rb'[A-Z]+ = \S.*', line):
            faults.add('config.ini', f'line is not "KEY = value": {line!r}')
    if len(blob) > 1200:
        faults.add('config.ini', 'longer than the 1200 bytes the program reads')
    settings = read_config(blob)
    for key in NEEDED_KEYS:
        if key not in settings:
            faults.add('config.ini', f'no {key}')
            continue
        if not blob.startswith(f'{key} = '.encode()) and f'\r\n{key} = '.encode() not in blob:
            faults.add('config.ini', f'{key} is not at the start of its own line')
        value = settings[key]
        folder = value if os.path.isabs(value) else os.path.join(run, value)
        if not os.path.isdir(folder):
            faults.add('config.ini', f'{key} directory {value} does not exist')
    return settings


# ------------------------------------------------------------------ master.dta

class Tokens:
    def __init__(self, text):
        self.items = text.split()
        self.pos = 0

    def word(self, what, limit):
        if self.pos >= len(self.items):
            raise ValueError(f'file ends where {what} is expected')
        w = self.items[self.pos]
        self.pos += 1
        if len(w) > limit:
            raise ValueError(f'{what} "{w}" is longer than {limit} characters')
        return w

    def number(self, what, lo=-10 ** 6, hi=10 ** 6):
        w = self.word(what, 12)
        if not re.fullmatch(r'-?\d+', w):
            raise ValueError(f'{what}: expected a number, found "{w}"')
        n = int(w)
        if not lo <= n <= hi:
            raise ValueError(f'{what} {n} outside {lo}..{hi}')
        return n


def parse_master(text):
    """The four tables of master.dta as dicts; raises ValueError at the first token out of the grammar."""
    t = Tokens(text)
    t.word('folder heading', 10 ** 6)
    folders = [t.word(f'folder name {i + 1}', 59) for i in range(t.number('folder count', 0, 19))]
    t.word('sound heading', 10 ** 6)
    sounds = []
    for n in range(1, t.number('sound count', 0, 609) + 1):
        t.number(f'sound {n} label number')
        folder = t.number(f'sound {n} folder', 1, len(folders))
        label = t.word(f'sound {n} label', 29)
        file = t.word(f'sound {n} file name', 29)
        sounds.append(dict(folder=folders[folder - 1], label=label, file=file))
    t.word('logged word after the sounds', 10 ** 6)
    t.word('stamp heading', 10 ** 6)
    stamps = []
    for n in range(1, t.number('stamp count', 0, 49) + 1):
        t.number(f'stamp {n} number')
        stamps.append(dict(name=t.word(f'stamp {n} name', 19), width=t.number(f'stamp {n} width', 1, 800),
                           height=t.number(f'stamp {n} height', 1, 600)))
    t.word('logged word after the stamps', 10 ** 6)
    dinos = []
    for n in range(1, t.number('dinosaur count', 0, 11) + 1):
        d = dict(picture=t.word(f'dinosaur {n} picture name', 25), name=t.word(f'dinosaur {n} name', 49),
                 sound=t.word(f'dinosaur {n} sound name', 11))
        d['facts'] = [t.number(f'dinosaur {n} fact', 0, 3) for _ in range(4)]
        d['w'], d['h'] = t.number(f'dinosaur {n} width', 1, 800), t.number(f'dinosaur {n} height', 1, 600)
        d['rects'] = [[t.number(f'dinosaur {n} bone {b + 1} rectangle') for _ in range(4)] for b in range(6)]
        d['places'] = [[t.number(f'dinosaur {n} bone {b + 1} place') for _ in range(2)] for b in range(6)]
        d['sheet'] = [t.number(f'dinosaur {n} sheet position') for _ in range(2)]
        d['outline'] = [t.number(f'dinosaur {n} outline position') for _ in range(2)]
        d['offsets'] = [[t.number(f'dinosaur {n} bone {b + 1} offset') for _ in range(2)] for b in range(6)]
        d['editor'] = [t.number(f'dinosaur {n} editor value') for _ in range(2)]
        dinos.append(d)
    t.word('logged word at the end', 10 ** 6)
    if t.pos != len(t.items):
        raise ValueError(f'{len(t.items) - t.pos} tokens after the end')
    return dict(folders=folders, sounds=sounds, stamps=stamps, dinos=dinos)


def check_dinosaurs(dinos, faults):
    """The dinosaurs against the screens that use them."""
    if not 2 <= len(dinos) <= 8:
        faults.add('master.dta', f'{len(dinos)} dinosaurs; the museum and the digging need 2 to 8')
    names = [d['name'] for d in dinos]
    if len(set(n.lower() for n in names)) != len(names):
        faults.add('master.dta', 'dinosaur names repeat')
    for n, d in enumerate(dinos, 1):
        where = f'master.dta dinosaur {n} ({d["name"]})'
        w, h = d['w'], d['h']
        if d['picture'].lower() != f'dino{n}':
            faults.add(where, f'picture name {d["picture"]} is not dino{n}, the name the screens load')
        if n != 4 and any(f not in (1, 2, 3) for f in d['facts']):
            faults.add(where, f'facts {d["facts"]} must each be 1-3 (the museum teaches them)')
        # Six walking frames, two rows of three with one-pixel gaps: the picture must
        # be at least that big, and the bones lie below the frames.
        frames_w, frames_h = 3 * (w + 1) + 1, 2 * (h + 1) + 2
        ox, oy = d['outline']
        sx, sy = d['sheet']
        if frames_w > SHEET[0]:
            faults.add(where, f'six frames of {w} need {frames_w} pixels, more than a page')
        for b, (x1, y1, x2, y2) in enumerate(d['rects'], 1):
            bw, bh = x2 - x1, y2 - y1
            if bw < 1 or bh < 1:
                faults.add(where, f'bone {b} rectangle is empty')
                continue
            if bw > BONE_MAX[0] or bh > BONE_MAX[1]:
                faults.add(where, f'bone {b} ({bw} x {bh}) is too large for the frame')
            if x1 < 0 or x2 > SHEET[0] or y1 + 1 < frames_h or y2 >= SHEET[1]:
                faults.add(where, f'bone {b} lies outside the bone area of the picture')
            # where the placed bone lands must be inside the outline on screen
            px, py = d['places'][b - 1]
            bx, by = px + 520, py - h + 320
            if not (ox <= bx and bx + bw - 1 <= ox + w and oy - h <= by - bh + 1 and by <= oy):
                faults.add(where, f'placed bone {b} falls outside its skeleton outline')
            dx, dy = d['offsets'][b - 1]
            if n != 4 and not (0 <= dx <= 112 and 0 <= dy <= 113):
                faults.add(where, f'bone {b} hole offset ({dx}, {dy}) lies outside the hole')
        if not (0 <= sx and sx + w < SHEET[0] and 0 <= sy and sy + h < SHEET[1]):
            faults.add(where, 'skeleton outline lies outside "digdinos"')
        if not (FRAME[0] <= ox and ox + w <= FRAME[1] and FRAME[2] <= oy - h and oy <= FRAME[3]):
            faults.add(where, 'skeleton outline lies outside the frame on screen')
        if not any(d['editor']) and n != 4:
            faults.add(where, 'editor step (0, 0): the figure would never walk')
    sheets = [(d['sheet'][0], d['sheet'][1], d['w'], d['h']) for d in dinos]
    for i, (ax, ay, aw, ah) in enumerate(sheets):
        for bx, by, bw, bh in sheets[:i]:
            if ax <= bx + bw and bx <= ax + aw and ay <= by + bh and by <= ay + ah:
                faults.add('master.dta', f'skeleton outline of dinosaur {i + 1} overlaps another on "digdinos"')


# ------------------------------------------------------------------ sounds

def check_wav(path, faults, looped=False, silent_ok=False):
    where = os.path.relpath(path)
    try:
        with open(path, 'rb') as f:
            blob = f.read()
        wavio.parse_header(blob)
        x, rate = wavio.read(path)
    except (OSError, ValueError) as e:
        faults.add(where, str(e))
        return None
    peak = float(np.max(np.abs(x)))
    if not silent_ok and peak < 0.01:
        faults.add(where, 'silent')
    if peak >= 0.999:
        faults.add(where, 'clips')
    if looped:
        jump = float(np.max(np.abs(x[0] - x[-1])))
        usual = float(np.percentile(np.abs(np.diff(x, axis=0)), 99.9))
        if jump > max(usual, 1e-3):
            faults.add(where, f'loop seam jumps by {jump:.4f} (the sound moves at most {usual:.4f} a sample)')
    return x, rate


def gated_rms_db(x):
    m = x.mean(axis=1)
    b = 1024
    r = np.array([np.sqrt(np.mean(m[i:i + b] ** 2)) for i in range(0, len(m) - b + 1, b)])
    keep = r[r > r.max() * 10 ** (-45 / 20)]
    return 20 * np.log10(np.sqrt(np.mean(keep ** 2)))


def check_ends(path, got, faults):
    """A wait on a channel ends when its sound ends: no silence to speak of
    before or after a sound played once."""
    lead, tail = loudness.silent_ends(*got)
    for what, seconds in (('starts', lead), ('ends', tail)):
        if seconds > loudness.LONGEST_END:
            faults.add(os.path.relpath(path), f'{what} with {seconds:.2f} s of silence')


def check_mix(mix, voice_lufs, faults):
    """Effects within a few LU of one another; the sounds played under a
    spoken phrase well below the voice."""
    level = {}
    for name, (path, got) in mix.items():
        if name in loudness.QUIET:
            continue
        check_ends(path, got, faults)
        level[name] = (path, loudness.lufs(*got))
    effects = [v for n, (p, v) in level.items() if n not in loudness.UNDER_VOICE]
    if not effects:
        return
    mid = float(np.median(effects))
    for name, (path, v) in level.items():
        if name in loudness.UNDER_VOICE:
            if voice_lufs is not None and v > voice_lufs - loudness.UNDER_VOICE_LU:
                faults.add(os.path.relpath(path), f'plays under the voice but is only {voice_lufs - v:.1f} LU below it')
        elif abs(v - mid) > loudness.SPREAD_LU:
            faults.add(os.path.relpath(path), f'is {v - mid:+.1f} LU from the other effects')


def resolve(settings, key, run):
    v = settings.get(key, '')
    return v if os.path.isabs(v) else os.path.join(run, v)


def check_sounds(run, settings, master, faults, phrases=None):
    sound = resolve(settings, 'SOUND', run)
    speech = resolve(settings, 'SPEECH', run)
    sounds = master['sounds'] if master else []
    for n in EFFECTS:
        if n > len(sounds):
            faults.add('master.dta', f'effect {n} is not in the sound list')
            continue
        s = sounds[n - 1]
        path = '%ssounds/%s.WAV' % (sound, '%s/%s' % (s['folder'], s['file']))
        if not os.path.isfile(path):
            faults.add('master.dta', f'effect {n} file {path} is missing')
    checked = {}
    mix = {}
    for n, s in enumerate(sounds, 1):
        path = '%ssounds/%s/%s.WAV' % (sound, s['folder'], s['file'])
        if os.path.isfile(path) and path not in checked:
            got = check_wav(path, faults, looped=n in LOOPED_EFFECTS)
            checked[path] = got[0].tobytes() if got else None
            if got and n not in LOOPED_EFFECTS:
                mix[s['file']] = (path, got)
    # Each effect its own sound: two files must not hold the same samples.
    seen = {}
    for path, samples in checked.items():
        if samples is not None and samples in seen:
            faults.add(os.path.relpath(path), f'the same sound as {os.path.relpath(seen[samples])}')
        seen.setdefault(samples, path)
    for d in (master['dinos'] if master else []):
        path = '%ssounds/animals/%s.WAV' % (sound, d['sound'])
        if not os.path.isfile(path):
            faults.add('animals', f'{path} is missing')
        else:
            check_wav(path, faults)
    for k in range(3):
        path = '%ssounds/nature/back%d.WAV' % (sound, k)
        if not os.path.isfile(path):
            faults.add('nature', f'{path} is missing')
        else:
            check_wav(path, faults, looped=True)
    for k in (1, 2):
        path = '%s/music/%d.mus' % (sound, k)
        if not os.path.isfile(path):
            faults.add('music', f'{path} is missing')
            continue
        got = check_wav(path, faults, looped=True)
        if got and len(got[0]) / got[1] < 60:
            faults.add('music', f'{path} is shorter than a minute')
    levels = {}
    voice = []
    for name in PHRASES + [d['name'] for d in (master['dinos'] if master else [])]:
        path = '%s/%s.WAV' % (speech, name)
        if not os.path.isfile(path):
            faults.add('speech', f'{path} is missing')
            continue
        got = check_wav(path, faults)
        if got:
            levels[name] = gated_rms_db(got[0])
            voice.append(loudness.lufs(*got))
            check_ends(path, got, faults)
            if phrases and name in phrases:
                seconds = len(got[0]) / got[1]
                wpm = len(phrases[name].split()) * 60 / seconds
                if wpm > 170:
                    faults.add('speech', f'{name} is spoken at {wpm:.0f} words a minute')
    check_mix(mix, float(np.median(voice)) if voice else None, faults)
    if levels:
        mid = float(np.median(list(levels.values())))
        for name, db in levels.items():
            if abs(db - mid) > 1.5:
                faults.add('speech', f'{name} is {db - mid:+.1f} dB off the common loudness')
    path = os.path.join(run, 'error.wav')
    if not os.path.isfile(path):
        faults.add('error.wav', 'missing')
    else:
        check_wav(path, faults, silent_ok=True)


# ------------------------------------------------------------------ maze levels

def check_maze(path, faults):
    """A level as the maze reads it: ten words of at least 15 cells, one start, an exit,
    every free cell reachable from the start (blocks can be pushed, so they count as
    free), and open 2 x 2 areas where the key and the enemies can be put."""
    where = os.path.relpath(path)
    try:
        with open(path, encoding='ascii') as f:
            words = f.read().split()
    except (OSError, ValueError) as e:
        faults.add(where, str(e))
        return
    if len(words) < 10 or any(len(w) < 15 for w in words[:10]):
        faults.add(where, 'needs ten rows of at least 15 cells')
        return
    grid = [w[:15] for w in words[:10]]
    cells = ''.join(grid)
    if cells.count('S') != 1 or 'E' not in cells:
        faults.add(where, 'needs exactly one start and an exit')
        return
    # The player walks rows 1-9 only (y from 50 to 450).
    if 'S' in grid[0] or 'E' in grid[0]:
        faults.add(where, 'start or exit in the top row, which the player cannot reach')
    free = {(r, c) for r in range(1, 10) for c in range(15) if grid[r][c] != 'A'}
    start = next((r, c) for r in range(10) for c in range(15) if grid[r][c] == 'S')
    seen, todo = {start}, [start]
    while todo:
        r, c = todo.pop()
        for n in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
            if n in free and n not in seen:
                seen.add(n)
                todo.append(n)
    if free - seen:
        faults.add(where, f'{len(free - seen)} cells cannot be reached from the start')
    open_areas = sum(1 for r in range(1, 9) for c in range(14)
                     if all(grid[r + i][c + j] == '.' for i in (0, 1) for j in (0, 1)))
    if open_areas < 4:
        faults.add(where, 'too few open 2 x 2 areas for the key and the enemies')


# ------------------------------------------------------------------ fonts, pictures

def check_fgf(path, faults):
    where = os.path.relpath(path)
    try:
        with open(path, 'rb') as f:
            blob = f.read()
    except OSError as e:
        faults.add(where, str(e))
        return
    if len(blob) < 2056 or blob[:4] != b'FGF1' or not 1 <= blob[5] <= blob[4]:
        faults.add(where, 'not a valid font file')
        return
    height = blob[4]
    for code in range(256):
        width, _, offset = struct.unpack_from('<HHI', blob, 8 + 8 * code)
        if width == 0 and 32 <= code < 127:
            faults.add(where, f'no glyph for {chr(code)!r}')
        elif width and offset + height * ((width + 7) // 8) > len(blob):
            faults.add(where, f'glyph {chr(code)!r} lies outside the file')


def check(run, fonts=False, pictures=False, data=None):
    faults = Faults()
    settings = check_config(run, faults)
    master = None
    try:
        with open(os.path.join(run, 'master.dta'), encoding='ascii') as f:
            master = parse_master(f.read())
        check_dinosaurs(master['dinos'], faults)
    except (OSError, ValueError) as e:
        faults.add('master.dta', str(e))
    phrases = contentlists.phrases(os.path.join(data, 'phrases.txt')) if data else None
    check_sounds(run, settings, master, faults, phrases)
    for k in range(1, 11):
        check_maze(os.path.join(run, 'maze%d.lev' % k), faults)
    if fonts:
        for name in FONTS:
            check_fgf(os.path.join(run, name), faults)
    if pictures:
        check_resource(os.path.join(resolve(settings, 'GRAPHICS', run), 'qlbgraph.rsc'), pictures, faults)
        check_icon(os.path.join(run, 'qlb.bmp'), faults)
    return faults


def check_icon(path, faults):
    """The window icon: an uncompressed 24-bit BMP the window system can load,
    not a blank square."""
    try:
        with open(path, 'rb') as f:
            blob = f.read()
    except OSError:
        faults.add('qlb.bmp', 'missing')
        return
    if len(blob) < 54 or blob[:2] != b'BM':
        faults.add('qlb.bmp', 'not a BMP')
        return
    width, height = struct.unpack_from('<ii', blob, 18)
    bits, compression = struct.unpack_from('<HI', blob, 28)
    if bits != 24 or compression != 0 or not (16 <= width <= 256 and 16 <= abs(height) <= 256):
        faults.add('qlb.bmp', f'{width}x{height} at {bits} bits, compression {compression}')
        return
    offset = struct.unpack_from('<I', blob, 10)[0]
    if len(set(blob[offset:offset + width * 3 * abs(height)])) < 16:
        faults.add('qlb.bmp', 'blank')


def check_resource(rsc, qlbpic, faults):
    """The resource file's directory (as `qlbpic list` reads it) holds every packed picture,
    in the packing order, each with the type its file is."""
    types = {'.pcx': '1', '.bmp': '8', '.jpg': '9', '.jpeg': '9'}
    try:
        with open(os.path.splitext(rsc)[0] + '.list', encoding='utf-8') as f:
            packed = [ln.strip() for ln in f if ln.strip()]
        out = subprocess.run([qlbpic, 'list', rsc], check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        faults.add('qlbgraph.rsc', str(e))
        return
    listed = [ln.split()[:2] for ln in out.splitlines() if ln.strip()]
    want = [[p.upper(), types.get(os.path.splitext(p)[1].lower(), '?')] for p in packed]
    if listed != want:
        faults.add('qlbgraph.rsc', f'directory {listed} differs from what was packed {want}')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--run', required=True)
    ap.add_argument('--fonts', action='store_true')
    ap.add_argument('--data', help='the content sources: phrases are checked against their texts')
    ap.add_argument('--pictures', metavar='QLBPIC', help='check qlbgraph.rsc with this qlbpic')
    a = ap.parse_args()
    faults = check(a.run, a.fonts, a.pictures, a.data)
    for f in faults:
        print(f)
    print(f'{len(faults)} faults in {a.run}')
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
