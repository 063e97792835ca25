#!/usr/bin/env python3
"""Speak every phrase of data/phrases.txt into <run>/speech/<name>.WAV.

Voice: festival with the CMU SLT HTS voice (the most natural English voice
Debian ships; see docs/content.md for the comparison). Each phrase is resampled
to 22050 Hz mono, trimmed, given a short lead-in and tail, and normalised to
one loudness (RMS of the voiced parts -20 dBFS, peaks below -1 dBFS).

Only phrases whose text (or this script) changed are spoken again: a manifest
beside the outputs keeps a hash per phrase.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentlists  # noqa: E402
import wavio  # noqa: E402
from synth import normalise  # noqa: E402

RATE = 22050
# The HTS engine's speed rate 0.8 gives about 145 words a minute, unhurried
# for young children. Short phrases of short words come out faster: a phrase
# spoken faster than FASTEST words a minute is spoken again, slowed to PACE.
VOICE = '(voice_cmu_us_slt_arctic_hts)'
SPEED = 0.8
PACE = 145.0
FASTEST = 165.0
SLOWEST_SPEED = 0.5
LOUDNESS_DB = -20.0
# Words the voice says wrongly as written, spelt as they should sound.
SAY_AS = {'Quillbee': 'Quill bee'}


def words_per_minute(text, seconds):
    return len(text.split()) * 60.0 / seconds if seconds > 0 else 0.0


def spoken(text):
    for word, sound in SAY_AS.items():
        text = text.replace(word, sound)
    return text


def trim(x, threshold=0.01):
    idx = np.nonzero(np.abs(x) > threshold)[0]
    if len(idx) == 0:
        raise ValueError('the voice produced silence')
    lead = int(0.01 * RATE)
    return x[max(0, idx[0] - lead):idx[-1] + lead]


def synthesise(text, speed, tmp):
    txt = os.path.join(tmp, 'phrase.txt')
    raw = os.path.join(tmp, 'raw.wav')
    res = os.path.join(tmp, 'res.wav')
    with open(txt, 'w', encoding='utf-8') as f:
        f.write(spoken(text) + '\n')
    cmd = ['text2wave', '-eval', VOICE, '-eval',
           '(set! hts_engine_params (append hts_engine_params (list (list "-r" %.3f))))' % speed]
    done = subprocess.run(cmd + [txt, '-o', raw], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0 or not os.path.exists(raw):
        raise RuntimeError(f'festival could not speak: {done.stderr.strip()}')
    subprocess.run(['sox', raw, '-r', str(RATE), '-c', '1', '-b', '16', res], check=True)
    x, _ = wavio.read_any(res)
    return trim(x[:, 0])


def speak(name, text, out):
    with tempfile.TemporaryDirectory() as tmp:
        try:
            x = synthesise(text, SPEED, tmp)
            wpm = words_per_minute(text, len(x) / RATE)
            if wpm > FASTEST:
                x = synthesise(text, max(SLOWEST_SPEED, SPEED * PACE / wpm), tmp)
        except RuntimeError as e:
            raise RuntimeError(f'"{name}": {e}') from None
    x = normalise(x, LOUDNESS_DB, -1.0)
    # a short breath before and after: a wait on the speech ends when it is heard to end
    x = np.concatenate([np.zeros(int(0.03 * RATE)), x, np.zeros(int(0.03 * RATE))])
    wavio.write(out, x, RATE)
    return name


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--data', required=True)
    ap.add_argument('--run', required=True)
    ap.add_argument('--jobs', type=int, default=min(4, os.cpu_count() or 1))
    a = ap.parse_args()
    phrases = contentlists.phrases(os.path.join(a.data, 'phrases.txt'))
    outdir = os.path.join(a.run, 'speech')
    os.makedirs(outdir, exist_ok=True)
    manifest_path = os.path.join(outdir, '.manifest.json')
    try:
        with open(manifest_path) as f:
            manifest = json.load(f)
    except (FileNotFoundError, ValueError):
        manifest = {}
    with open(__file__, 'rb') as f:
        me = hashlib.sha256(f.read()).hexdigest()

    def key(text):
        return hashlib.sha256((me + '\0' + text).encode()).hexdigest()

    todo = [(n, t, os.path.join(outdir, n + '.WAV')) for n, t in phrases.items()
            if manifest.get(n) != key(t) or not os.path.exists(os.path.join(outdir, n + '.WAV'))]
    for stale in set(manifest) - set(phrases):
        manifest.pop(stale)
        try:
            os.remove(os.path.join(outdir, stale + '.WAV'))
        except FileNotFoundError:
            pass
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for name in pool.map(lambda j: speak(*j), todo):
            manifest[name] = key(phrases[name])
    with open(manifest_path + '.tmp', 'w') as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
    os.replace(manifest_path + '.tmp', manifest_path)


if __name__ == '__main__':
    main()
