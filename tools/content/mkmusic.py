#!/usr/bin/env python3
"""Render a music score of data/music/ into a seamlessly looping .mus (a WAV file).

Score format (one statement a line, '#' comments):
  tempo BPM                       beats per minute (a quarter note is one beat)
  track NAME program=P [channel=C] [volume=V] [pan=N] [reverb=R] [velocity=V]
                                  a General MIDI instrument; channel 10 is drums
  section NAME                    starts a section; its lines are "TRACK: tokens"
  form NAME NAME ...              the order the sections play in, once per loop

Tokens: PITCH/BEATS (C5/1, F#4/0.5, Bb3/2), r/BEATS (rest), [C4 E4 G4]/BEATS
(chord), {F3 C4 F4 A4}/BARS (one bar of eighth-note arpeggio per bar given),
( tokens )*N (repeat), and for drums K kick, S snare, C clap, H closed hat,
O open hat, T tambourine, M maracas, W wood block, B ride bell. A trailing
'!' accents a note. Every track of a section must last the same number of beats.

The loop: the form is rendered twice with fluidsynth and the General MIDI
sound font, and the second pass is kept, so the reverb and the notes that ring
over the loop's end are already in its beginning.
"""
import argparse
import os
import re
import struct
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wavio  # noqa: E402

RATE = 44100
TPB = 480
SOUNDFONT = '/usr/share/sounds/sf2/FluidR3_GM.sf2'
DRUMS = {'K': 36, 'S': 38, 'C': 39, 'H': 42, 'O': 46, 'T': 54, 'M': 70, 'W': 76, 'B': 53}
NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
ARP = [0, 1, 2, 3, 2, 1, 2, 1]


def midi_note(tok, drums):
    if drums:
        if tok not in DRUMS:
            raise ValueError(f'unknown drum {tok}')
        return DRUMS[tok]
    m = re.fullmatch(r'([A-G])([#b]?)(-?\d)', tok)
    if not m:
        raise ValueError(f'bad pitch {tok}')
    k = NAMES[m.group(1)] + {'#': 1, 'b': -1, '': 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + k


def expand(tokens):
    """Expand ( ... )*N groups."""
    out, i = [], 0
    while i < len(tokens):
        t = tokens[i]
        if t == '(':
            depth, j = 1, i + 1
            while depth:
                if j >= len(tokens):
                    raise ValueError('unclosed (')
                depth += {'(': 1}.get(tokens[j], 0) - (1 if tokens[j].startswith(')') else 0)
                j += 1
            close = tokens[j - 1]
            m = re.fullmatch(r'\)\*(\d+)', close)
            if not m:
                raise ValueError(f'a group must end with )*N, not {close}')
            out += expand(tokens[i + 1:j - 1]) * int(m.group(1))
            i = j
        else:
            out.append(t)
            i += 1
    return out


def tokenize(text):
    text = re.sub(r'\[([^\]]*)\]', lambda m: '[' + m.group(1).strip().replace(' ', ',') + ']', text)
    text = re.sub(r'\{([^}]*)\}', lambda m: '{' + m.group(1).strip().replace(' ', ',') + '}', text)
    text = text.replace('(', ' ( ').replace(')', ' )')
    return expand(text.split())


def events(tokens, drums, velocity):
    """[(start beat, beats, note, velocity)] and the total length in beats."""
    out, t = [], 0.0
    for tok in tokens:
        accent = tok.endswith('!')
        tok = tok.rstrip('!')
        pitch, _, dur = tok.rpartition('/')
        if not pitch or not dur:
            raise ValueError(f'bad token {tok}')
        dur = float(dur)
        vel = min(127, velocity + 20) if accent else velocity
        if pitch == 'r':
            pass
        elif pitch.startswith('['):
            for p in pitch[1:-1].split(','):
                out.append((t, dur, midi_note(p, drums), vel))
        elif pitch.startswith('{'):
            notes = [midi_note(p, drums) for p in pitch[1:-1].split(',')]
            for bar in range(int(dur)):
                for k, idx in enumerate(ARP):
                    out.append((t + bar * 4 + k * 0.5, 0.5, notes[idx % len(notes)], vel - (0 if k % 2 else -6)))
            dur = 4.0 * dur
        else:
            out.append((t, dur, midi_note(pitch, drums), vel))
        t += dur
    return out, t


def parse(path):
    tempo, tracks, sections, form, current = 120, {}, {}, [], None
    with open(path, encoding='utf-8') as f:
        lines = [ln.split('#', 1)[0].rstrip() for ln in f]
    for line in lines:
        if not line.strip():
            continue
        words = line.split()
        if words[0] == 'tempo':
            tempo = int(words[1])
        elif words[0] == 'track':
            opts = dict(w.split('=') for w in words[2:])
            tracks[words[1]] = {k: int(v) for k, v in opts.items()}
        elif words[0] == 'section':
            current = sections.setdefault(words[1], {})
        elif words[0] == 'form':
            form = words[1:]
        elif ':' in line and current is not None:
            name, _, body = line.partition(':')
            current[name.strip()] = current.get(name.strip(), '') + ' ' + body
        else:
            raise ValueError(f'{path}: cannot read: {line}')
    return tempo, tracks, sections, form


def build(path):
    """(tempo, {track: (options, events)}, loop length in beats)."""
    tempo, tracks, sections, form = parse(path)
    result = {name: (opts, []) for name, opts in tracks.items()}
    t = 0.0
    for sname in form:
        sec = sections[sname]
        lengths = {}
        for tname, body in sec.items():
            if tname not in tracks:
                raise ValueError(f'section {sname}: unknown track {tname}')
            opts = tracks[tname]
            ev, length = events(tokenize(body), opts.get('channel') == 10, opts.get('velocity', 90))
            result[tname][1].extend((t + s, d, n, v) for s, d, n, v in ev)
            lengths[tname] = length
        if len(set(lengths.values())) > 1:
            raise ValueError(f'section {sname}: tracks differ in length: {lengths}')
        t += next(iter(lengths.values()))
    return tempo, result, t


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def smf(tempo, tracks, loop_beats, passes=2, tail_beats=8):
    chunks = []
    meta = [(0, b'\xff\x51\x03' + struct.pack('>I', int(60e6 / tempo))[1:])]
    end = int((loop_beats * passes + tail_beats) * TPB)
    meta.append((end, b'\xff\x2f\x00'))
    chunks.append(meta)
    chan_auto = iter([c for c in range(16) if c != 9])
    for name, (opts, evs) in tracks.items():
        ch = opts['channel'] - 1 if 'channel' in opts else next(chan_auto)
        msgs = [(0, bytes([0xC0 | ch, opts.get('program', 1) - 1])),
                (0, bytes([0xB0 | ch, 7, opts.get('volume', 100)])),
                (0, bytes([0xB0 | ch, 10, opts.get('pan', 64)])),
                (0, bytes([0xB0 | ch, 91, opts.get('reverb', 40)]))]
        for p in range(passes):
            off = p * loop_beats
            for s, d, n, v in evs:
                on = int(round((s + off) * TPB))
                length = d * 0.92 if ch != 9 else 0.25
                msgs.append((on, bytes([0x90 | ch, n, v])))
                msgs.append((on + max(1, int(length * TPB)), bytes([0x80 | ch, n, 0])))
        msgs.append((end, b'\xff\x2f\x00'))
        msgs.sort(key=lambda m: (m[0], m[1][0] & 0xF0 == 0x90))
        chunks.append(msgs)
    out = struct.pack('>4sIHHH', b'MThd', 6, 1, len(chunks), TPB)
    for msgs in chunks:
        body, last = b'', 0
        for tick, data in msgs:
            body += vlq(tick - last) + data
            last = tick
        out += struct.pack('>4sI', b'MTrk', len(body)) + body
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--score', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--work', required=True)
    a = ap.parse_args()
    tempo, tracks, loop_beats = build(a.score)
    os.makedirs(a.work, exist_ok=True)
    mid = os.path.join(a.work, 'score.mid')
    raw = os.path.join(a.work, 'render.wav')
    with open(mid, 'wb') as f:
        f.write(smf(tempo, tracks, loop_beats))
    subprocess.run(['fluidsynth', '-n', '-i', '-q', '-g', '0.5', '-r', str(RATE), '-T', 'wav', '-O', 's16',
                    '-F', raw, SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    x, rate = wavio.read_any(raw)
    if rate != RATE or x.shape[1] != 2:
        raise ValueError(f'fluidsynth gave {rate} Hz, {x.shape[1]} channels')
    n = int(round(loop_beats * 60.0 / tempo * RATE))
    if len(x) < 2 * n:
        x = np.concatenate([x, np.zeros((2 * n - len(x), 2))])
    loop = x[n:2 * n]
    peak = np.max(np.abs(loop))
    loop = loop * (10 ** (-1.0 / 20) / peak)
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    wavio.write(a.out, loop, RATE)


if __name__ == '__main__':
    main()
