#!/usr/bin/env python3
"""Synthesise every sound effect, animal call and nature loop, and error.wav.

Recipes are keyed by file name (data/sounds.txt names them as folder/file;
animal calls by the dinosaurs' sound names). Everything is deterministic: the
same sources give the same bytes.
"""
import argparse
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentlists  # noqa: E402
import loudness  # noqa: E402
import dinogeom  # noqa: E402
import wavio  # noqa: E402
from synth import (RATE, nsamp, bandpass, bar, bell, echo, env_ad, env_adsr, fade, formant, glide,  # noqa: E402
                   highpass, lowpass, mix, noise, normalise, note, pluck, reverb, saw, seq,
                   silence, sweep_noise, tone, circular)

N = note

# ---------------------------------------------------------------- interface


def r_click():
    return normalise(bar(1320, 0.09, decay=0.03, bright=0.6), -20)


def r_tick():
    return normalise(bar(1760, 0.05, decay=0.015, bright=0.4), -30)


def r_pick():
    f = glide(380, 980, 0.07)
    pop = tone(f, 0.07) * env_ad(len(f), 0.002, 0.05)
    return normalise(mix(pop, 0.5 * bar(N('E6'), 0.25, decay=0.08), at=[0, 0.05]), -18)


def r_yes():
    return normalise(reverb(seq([(N('C6'), 0.09), (N('G6'), 0.3)], lambda f, d: bar(f, d, 0.12)), 0.3, 0.2), -18)


def r_no():
    return normalise(reverb(seq([(N('G5'), 0.09), (N('C5'), 0.3)], lambda f, d: bar(f, d, 0.12, 0.7)), 0.3, 0.2), -19)


def r_bop():
    f = glide(N('A5'), N('E5'), 0.12)
    return normalise(mix(bar(N('A5'), 0.16, 0.05), 0.4 * tone(f, 0.12) * env_ad(len(f), 0.002, 0.04)), -19)


# ---------------------------------------------------------------- title


def r_logo():
    chord = [N(x) for x in ('C5', 'E5', 'G5', 'C6', 'E6')]
    parts = [0.6 * bell(f, 2.4, decay=0.9, index=0.8) for f in chord]
    at = [0.0, 0.12, 0.24, 0.36, 0.48]
    sparkle = [0.25 * bell(f, 0.6, decay=0.2, index=1.5) for f in (N('G6'), N('C7'), N('E7'), N('G7'))]
    swell = sweep_noise(1.2, 800, 6000, q=6, seed=4) * env_adsr(nsamp(1.2), 0.8, 0.1, 0.6, 0.3) * 0.15
    x = mix(*parts, *sparkle, swell, at=at + [1.0, 1.1, 1.2, 1.3, 0.0])
    return normalise(reverb(x, 0.8, 0.35), -19)


def marimba(f, d):
    return bar(f, d + 0.25, decay=0.22)


def r_tune():
    mel = [('G5', .25), ('C6', .25), ('E6', .25), ('G6', .5), ('E6', .25), ('F6', .25), ('D6', .5),
           ('B5', .25), ('C6', .25), ('D6', .25), ('E6', .25), ('C6', 1.0)]
    bass = [('C4', .5), ('G3', .5), ('C4', .5), ('F3', .5), ('G3', .5), ('G3', .5), ('C4', 1.0)]
    m = seq([(N(a), d) for a, d in mel], marimba)
    b = seq([(N(a), d) for a, d in bass], lambda f, d: 0.5 * bar(f, d + 0.3, decay=0.35, bright=0.3))
    # Plays under the spoken greeting "hello": kept below the voice.
    return normalise(reverb(mix(m, b, at=[0, 0]), 0.6, 0.25), -24)


# ---------------------------------------------------------------- games


def r_again():
    k = lambda f, d: bar(f, d, decay=0.06, bright=0.3)  # noqa: E731
    return normalise(seq([(330, 0.11), (330, 0.18)], k), -20)


def r_cheer():
    arp = seq([(N(x), 0.11) for x in ('C5', 'E5', 'G5', 'C6', 'E6', 'G6')], lambda f, d: bell(f, 0.9, 0.4, 0.9))
    chord = mix(*[0.5 * bell(N(x), 1.4, 0.6, 0.7) for x in ('C6', 'E6', 'G6', 'C7')])
    glitter = mix(*[0.15 * bell(f, 0.4, 0.12, 2.0) for f in np.linspace(2000, 4200, 8)],
                  at=list(np.linspace(0.7, 1.2, 8)))
    # Plays under the spoken "gamephrase1": kept below the voice.
    return normalise(reverb(mix(arp, chord, glitter, at=[0, 0.66, 0]), 0.7, 0.3), -23)


def soft_horn(f, d):
    n = nsamp(d)
    x = tone(f, d, (1, 0.5, 0.33, 0.2, 0.12), vibrato=0.012, vib_rate=5)
    return lowpass(x, 1800) * env_adsr(n, 0.03, 0.1, 0.8, 0.12)


def r_lose():
    notes = [(N('G4'), 0.28), (N('F#4'), 0.28), (N('F4'), 0.28)]
    last = soft_horn(glide(N('E4'), N('D4'), 0.8), 0.8)
    return normalise(reverb(mix(seq(notes, soft_horn, 0.04), last, at=[0, 0.96]), 0.5, 0.2), -20)


def r_wall():
    f = 260 * (1 + 0.25 * np.exp(-seconds_(0.22) / 0.05) * np.sin(2 * np.pi * 30 * seconds_(0.22)))
    x = tone(f, 0.22, (1, 0.3)) * env_ad(len(f), 0.002, 0.06)
    return normalise(mix(x, 0.4 * bar(900, 0.05, 0.01)), -19)


def seconds_(d):
    return np.arange(int(round(d * RATE))) / RATE


def r_fruit():
    return normalise(mix(pluck(660, 0.35, 0.992, 5), 0.4 * bar(1320, 0.1, 0.02)), -19)


def r_magic():
    notes = [N(x) for x in ('C6', 'D6', 'E6', 'G6', 'A6', 'C7', 'D7', 'E7')]
    x = seq([(f, 0.06) for f in notes], lambda f, d: bell(f, 0.5, 0.18, 1.4, 2.0))
    return normalise(reverb(x, 0.6, 0.35), -20)


def r_knock():
    f = glide(1600, 380, 0.45)
    w = tone(f, 0.45, (1, 0.2)) * env_adsr(len(f), 0.01, 0.05, 0.7, 0.05) * 0.5
    thud = tone(glide(140, 60, 0.2), 0.2) * env_ad(nsamp(0.2), 0.002, 0.06)
    return normalise(mix(w, thud, lowpass(noise(0.12, 7), 900) * env_ad(nsamp(0.12), 0.001, 0.03) * 0.5,
                         at=[0, 0.45, 0.45]), -18)


def r_splat():
    n = noise(0.35, 8)
    wet = lowpass(n, 1400) * env_ad(len(n), 0.002, 0.07)
    drops = mix(*[0.3 * tone(glide(f, f * 1.8, 0.04), 0.04) * env_ad(nsamp(0.04), 0.001, 0.015)
                  for f in (700, 900, 650)], at=[0.09, 0.14, 0.2])
    thump = tone(glide(120, 70, 0.15), 0.15) * env_ad(nsamp(0.15), 0.001, 0.05)
    return normalise(mix(wet, thump, drops), -18)


def r_flier():
    flaps = []
    for k in range(5):
        s = sweep_noise(0.16, 300, 1200, q=2, seed=20 + k) * env_adsr(nsamp(0.16), 0.06, 0.05, 0.5, 0.05)
        flaps.append(s)
    call = tone(glide(1800, 1300, 0.25), 0.25, (1, 0.4, 0.2), vibrato=0.03, vib_rate=25)
    call *= env_adsr(len(call), 0.02, 0.05, 0.7, 0.08) * 0.35
    return normalise(mix(*flaps, call, at=[0, 0.17, 0.34, 0.51, 0.68, 0.3]), -20)


def r_ready():
    x = seq([(N('C5'), 0.18), (N('E5'), 0.18), (N('G5'), 0.42)], lambda f, d: bell(f, d + 0.2, 0.25, 0.8, 2.0), 0.06)
    return normalise(reverb(x, 0.4, 0.2), -19)


def brass(f, d):
    n = nsamp(d)
    x = saw(f, d) * env_adsr(n, 0.02, 0.08, 0.75, 0.1)
    return lowpass(x, 2400)


def r_win():
    fan = seq([(N('G4'), 0.12), (N('C5'), 0.12), (N('E5'), 0.12), (N('G5'), 0.3), (N('E5'), 0.12), (N('G5'), 0.7)],
              brass, 0.02)
    chord = mix(*[0.35 * bell(N(x), 1.3, 0.5, 0.8) for x in ('C6', 'E6', 'G6')])
    return normalise(reverb(mix(fan, chord, at=[0, 0.84]), 0.7, 0.3), -18)


def r_drip():
    f = glide(600, 1700, 0.05)
    d = tone(f, 0.05) * env_ad(len(f), 0.001, 0.02)
    return normalise(reverb(echo(d, 0.18, 0.4, 3), 0.9, 0.5), -24)


def r_bump():
    bonk = bar(220, 0.25, 0.06, 0.8)
    slide = tone(glide(700, 200, 0.45), 0.45, (1, 0.3)) * env_adsr(nsamp(0.45), 0.01, 0.05, 0.7, 0.1) * 0.4
    return normalise(mix(bonk, slide, at=[0, 0.12]), -19)


def r_match():
    x = seq([(N('E6'), 0.1), (N('B6'), 0.1), (N('E7'), 0.4)], lambda f, d: bell(f, d + 0.3, 0.3, 1.0, 2.0))
    return normalise(reverb(x, 0.5, 0.3), -19)


def r_flip():
    x = sweep_noise(0.09, 900, 4500, q=3, seed=30) * env_adsr(nsamp(0.09), 0.02, 0.02, 0.6, 0.03)
    return normalise(mix(x, 0.3 * bar(1500, 0.04, 0.008)), -21)


# ---------------------------------------------------------------- studio


def r_stroke():
    x = sweep_noise(0.28, 2500, 4000, q=3, seed=40) * env_adsr(nsamp(0.28), 0.06, 0.05, 0.6, 0.12)
    return normalise(x, -24)


def r_erase():
    n = nsamp(0.42)
    t = np.arange(n) / RATE
    x = bandpass(noise(0.42, 41), 900, 2600) * (0.55 + 0.45 * np.sin(2 * np.pi * 11 * t)) * env_adsr(n, 0.03, 0.05, 0.8, 0.1)
    return normalise(x, -24)


def bubble(f0, d=0.06):
    f = glide(f0, f0 * 2.2, d)
    return tone(f, d) * env_ad(len(f), 0.002, d / 3)


def r_fill():
    bubbles = [bubble(f) for f in (300, 420, 360, 520, 460)]
    pour = lowpass(noise(0.4, 42), 900) * env_adsr(nsamp(0.4), 0.05, 0.1, 0.4, 0.15) * 0.3
    return normalise(mix(pour, *bubbles, at=[0, 0.02, 0.09, 0.15, 0.23, 0.3]), -20)


def r_undo():
    f = glide(1400, 350, 0.22)
    z = tone(f, 0.22, (1, 0.25)) * env_adsr(len(f), 0.01, 0.02, 0.8, 0.05) * 0.6
    return normalise(mix(z, bar(N('C5'), 0.2, 0.05), at=[0, 0.2]), -20)


def r_spiral():
    n = nsamp(0.55)
    t = np.arange(n) / RATE
    f = glide(500, 1500, 0.55) * (1 + 0.06 * np.sin(2 * np.pi * (6 + 14 * t) * t))
    return normalise(tone(f, 0.55, (1, 0.15)) * env_adsr(n, 0.03, 0.05, 0.8, 0.12), -22)


def r_type():
    return normalise(mix(bandpass(noise(0.02, 50), 2000, 6000) * env_ad(nsamp(0.02), 0.0005, 0.004),
                         0.3 * bar(2600, 0.06, 0.015)), -22)


def r_dropper():
    f = glide(450, 1500, 0.09)
    x = tone(f, 0.09) * env_ad(len(f), 0.002, 0.035)
    return normalise(reverb(x, 0.3, 0.2), -21)


def r_spray():
    n = nsamp(0.4)
    x = highpass(noise(0.4, 52), 3500) * env_adsr(n, 0.02, 0.06, 0.6, 0.15)
    return normalise(x, -26)


def r_crayon():
    n = nsamp(0.35)
    rng = np.random.default_rng(53)
    am = np.repeat(rng.uniform(0.3, 1.0, n // 800 + 1), 800)[:n]
    am = lowpass(am, 40)
    x = bandpass(noise(0.35, 54), 1800, 5000) * am * env_adsr(n, 0.02, 0.05, 0.8, 0.1)
    return normalise(x, -24)


def r_twist():
    clicks = [bar(2200 + 150 * k, 0.03, 0.006, 0.5) for k in range(6)]
    return normalise(mix(*clicks, at=[0.032 * k for k in range(6)]), -22)


def pipe(f, d):
    n = nsamp(d)
    return tone(f, d, (1, 0.35, 0.1), vibrato=0.004) * env_adsr(n, 0.02, 0.04, 0.8, 0.05) + \
        0.05 * bandpass(noise(d, 56), f, f * 3) * env_adsr(n, 0.01, 0.05, 0.5, 0.05)


def r_go():
    return normalise(reverb(seq([(N('A5'), 0.12), (N('E6'), 0.3)], pipe, 0.05), 0.4, 0.2), -20)


def r_shovel():
    # One second that loops: three scrapes of grit, folded so the end meets the start.
    length = RATE
    parts = []
    for k in range(3):
        d = 0.3
        n = nsamp(d)
        s = bandpass(noise(d, 70 + k), 500, 3000) * env_adsr(n, 0.05, 0.05, 0.7, 0.15)
        grit = (np.random.default_rng(80 + k).random(n) > 0.985) * np.random.default_rng(90 + k).standard_normal(n)
        parts.append(s + 0.6 * bandpass(grit, 1500, 6000))
    x = mix(*parts, at=[0.0, 0.34, 0.67])
    return normalise(circular(x, length), -22)


# ---------------------------------------------------------------- explore


def r_right():
    x = seq([(N('E6'), 0.13), (N('G#6'), 0.45)], lambda f, d: bell(f, d + 0.3, 0.35, 0.9, 2.0))
    return normalise(reverb(x, 0.5, 0.3), -19)


def r_wrong():
    return normalise(reverb(seq([(N('E4'), 0.16), (N('C#4'), 0.32)], soft_horn, 0.03), 0.4, 0.2), -21)


def r_hall():
    # Ten seconds of a quiet museum hall that loop: room tone, two soft distant
    # footsteps now and then, one faint echoing murmur; tails wrap to the start.
    length = 10 * RATE
    room = loop_bed(length, 350, 60, 0.15)
    steps = [lowpass(noise(0.05, 61 + k), 400) * env_ad(nsamp(0.05), 0.002, 0.015) * 0.5 for k in range(6)]
    at = [1.0, 1.55, 2.1, 6.0, 6.6, 7.2]
    far = reverb(mix(*steps, at=at), 1.2, 0.6)
    hum = formant(lowpass(noise(1.6, 65), 800), [400, 900]) * env_adsr(nsamp(1.6), 0.5, 0.2, 0.6, 0.6) * 0.1
    x = room + circular(far, length) + circular(mix(silence(4.0), reverb(hum, 1.0, 0.5)), length)
    return normalise(x, -34, -12)


def r_yessign():
    x = seq([(N('G5'), 0.1), (N('C6'), 0.1), (N('E6'), 0.35)], lambda f, d: bar(f, d + 0.25, 0.2))
    return normalise(reverb(x, 0.4, 0.25), -19)


def r_nosign():
    return normalise(seq([(N('D4'), 0.14), (N('A3'), 0.3)], lambda f, d: bar(f, d, 0.1, 0.5)), -20)


def r_dig():
    crunches = []
    for k in range(2):
        n = nsamp(0.2)
        c = lowpass(noise(0.2, 75 + k), 1200, 4) * env_ad(n, 0.006, 0.05)
        grit = bandpass((np.random.default_rng(77 + k).random(n) > 0.97) * 1.0, 1500, 4000) * env_ad(n, 0.002, 0.08)
        thud = tone(glide(110, 70, 0.2), 0.2) * env_ad(n, 0.003, 0.05)
        crunches.append(c + grit + 0.8 * thud)
    return normalise(mix(*crunches, at=[0, 0.24]), -19)


def r_snap():
    click = bar(1800, 0.05, 0.01, 0.6)
    chord = mix(*[0.5 * bell(N(x), 0.7, 0.3, 0.7, 2.0) for x in ('C6', 'E6', 'G6')])
    return normalise(reverb(mix(click, chord, at=[0, 0.04]), 0.4, 0.25), -19)


def r_nofit():
    k = lambda f, d: bar(f, d, 0.05, 0.4)  # noqa: E731
    blip = tone(glide(500, 300, 0.15), 0.15) * env_ad(nsamp(0.15), 0.005, 0.06) * 0.4
    return normalise(mix(seq([(240, 0.1), (200, 0.16)], k), blip, at=[0, 0.24]), -20)


def r_toss():
    rng = np.random.default_rng(78)
    times = np.sort(rng.uniform(0.0, 0.35, 9))
    clicks = [bar(rng.uniform(900, 1800), 0.06, 0.012, 0.7) * rng.uniform(0.4, 1.0) for _ in times]
    return normalise(mix(*clicks, at=list(times)), -21)


# ---------------------------------------------------------------- animals


def voice(f, dur, formants, breath=0.2, seed=0):
    n = int(round(dur * RATE))
    src = saw(f, dur) + breath * noise(dur, seed)[:n]
    return formant(src, formants)


def r_roar():
    d = 1.5
    n = nsamp(d)
    f = 70 + 25 * np.sin(np.linspace(0, np.pi, n))
    f = f * (1 + 0.04 * np.random.default_rng(100).standard_normal(n).cumsum() / np.sqrt(n))
    x = voice(f, d, [300, 700, 1400], breath=1.5, seed=101)
    x *= env_adsr(n, 0.15, 0.2, 0.8, 0.5)
    return normalise(reverb(lowpass(x, 3000), 0.5, 0.2), -18)


def r_grunt():
    g = [voice(glide(110, 85, 0.25), 0.25, [250, 600], 0.8, 102 + k) * env_adsr(nsamp(0.25), 0.02, 0.05, 0.7, 0.08)
         for k in range(2)]
    return normalise(mix(*g, at=[0, 0.4]), -19)


def r_bellow():
    d = 1.1
    n = nsamp(d)
    f = glide(120, 95, d)
    x = voice(f, d, [350, 800, 1600], 0.3, 103) * env_adsr(n, 0.12, 0.15, 0.8, 0.3)
    return normalise(reverb(x, 0.5, 0.2), -19)


def r_peep():
    p = [tone(glide(2400, 3000, 0.09), 0.09, (1, 0.2)) * env_adsr(nsamp(0.09), 0.01, 0.02, 0.7, 0.03) for _ in range(3)]
    return normalise(mix(*p, at=[0, 0.16, 0.32]), -20)


def r_screech():
    d = 0.8
    n = nsamp(d)
    f = glide(1300, 900, d)
    x = voice(f, d, [1500, 2800], 0.4, 104) * env_adsr(n, 0.05, 0.1, 0.7, 0.25)
    return normalise(reverb(x, 0.6, 0.3), -20)


def r_gurgle():
    rng = np.random.default_rng(105)
    bubbles = [bubble(rng.uniform(200, 500), rng.uniform(0.04, 0.09)) for _ in range(12)]
    at = list(np.sort(rng.uniform(0, 0.9, 12)))
    hum = voice(glide(90, 70, 1.0), 1.0, [300, 600], 0.3, 106) * env_adsr(RATE, 0.2, 0.2, 0.6, 0.3) * 0.5
    return normalise(mix(hum, *bubbles, at=[0] + at), -20)


def r_chirp():
    c = [tone(glide(1800, 2600, 0.06), 0.06, (1, 0.3)) * env_ad(nsamp(0.06), 0.005, 0.025) for _ in range(4)]
    return normalise(mix(*c, at=[0, 0.09, 0.18, 0.4]), -20)


def r_honk():
    h = [voice(glide(420, 380, 0.2), 0.2, [900, 1800, 2600], 0.2, 107 + k) * env_adsr(nsamp(0.2), 0.02, 0.03, 0.8, 0.06)
         for k in range(2)]
    return normalise(mix(*h, at=[0, 0.28]), -19)


# ---------------------------------------------------------------- nature loops


def loop_bed(length, lp, seed, level):
    """Low-passed noise of `length` samples whose end joins its start (half-second crossfade)."""
    k = RATE // 2
    x = lowpass(np.random.default_rng(seed).standard_normal(length + k + RATE), lp)[RATE:]
    y = x[:length].copy()
    w = np.linspace(0, 1, k)
    y[:k] = y[:k] * w + x[length:length + k] * (1 - w)
    return y / np.sqrt(np.mean(y ** 2)) * level


def bird(seed):
    rng = np.random.default_rng(seed)
    notes = []
    base = rng.uniform(2200, 3400)
    for _ in range(rng.integers(3, 6)):
        d = rng.uniform(0.05, 0.12)
        f = glide(base * rng.uniform(0.85, 1.15), base * rng.uniform(0.85, 1.25), d)
        notes.append(tone(f, d, (1, 0.15)) * env_adsr(len(f), 0.01, 0.02, 0.7, 0.02))
    return mix(*notes, at=list(np.cumsum([0] + [0.13] * (len(notes) - 1))))


def r_back0():
    # Studio: a warm, very quiet room with two faint birds outside the window.
    length = 12 * RATE
    room = loop_bed(length, 300, 200, 0.05)
    birds = mix(0.05 * bird(201), 0.04 * bird(202), at=[3.0, 8.5])
    x = room + circular(lowpass(birds, 5000), len(room))
    return normalise(x, -36, -14)


def r_back1():
    # Forest: leaves in the wind, insects and birds.
    length = 16 * RATE
    n = length
    wind = loop_bed(n, 600, 210, 0.1)
    t = np.arange(n) / RATE
    wind *= 0.7 + 0.3 * np.sin(2 * np.pi * t / (n / RATE))  # one slow swell per loop: periodic
    gusts = 0.5 + 0.5 * np.sin(2 * np.pi * 2 * t / (n / RATE)) * np.sin(2 * np.pi * 5 * t / (n / RATE))
    leaves = bandpass(loop_bed(n, 9000, 211, 0.012), 2000, 5000) * gusts
    insects = tone(4200, n / RATE) * 0.004 * (0.5 + 0.5 * np.sin(2 * np.pi * 32 * t)) ** 4
    birds = mix(*[0.15 * bird(220 + k) for k in range(6)], at=[0.8, 3.5, 6.2, 9.0, 11.4, 14.1])
    x = wind + leaves + insects + circular(reverb(birds, 0.8, 0.3), n)
    return normalise(x, -27, -8)


def r_back2():
    # Seashore: waves every four seconds, a gentle breeze, a gull now and then.
    length = 16 * RATE
    n = length
    t = np.arange(n) / RATE
    period = (n / RATE) / 4
    swell = np.sin(np.pi * ((t % period) / period)) ** 2
    surf = lowpass(loop_bed(n, 2500, 230, 0.2), 2500) * (0.15 + swell)
    breeze = loop_bed(n, 400, 231, 0.05)
    gull = tone(glide(1400, 900, 0.35), 0.35, (1, 0.5, 0.3), vibrato=0.02, vib_rate=18) * env_adsr(nsamp(0.35), 0.03, 0.05, 0.6, 0.1)
    gulls = mix(0.05 * gull, 0.04 * gull, at=[5.0, 5.5])
    x = surf + breeze + circular(reverb(gulls, 0.8, 0.4), n)
    return normalise(x, -25, -8)


RECIPES = {k[2:]: v for k, v in globals().items() if k.startswith('r_')}


def render(name):
    """The recipe's sound, then for every sound played once: its silent lead
    and tail cut short (a wait on its channel ends when it is heard to end)
    and its loudness set with the others'."""
    if name not in RECIPES:
        raise KeyError(f'no recipe for the sound "{name}"')
    x = RECIPES[name]()
    if name in LOOPED:
        return x
    x = fade(x, 0.001, 0.01)
    if name not in loudness.QUIET:
        x = loudness.to_loudness(x, RATE, loudness.UNDER_VOICE.get(name, loudness.EFFECT_LUFS))
    return loudness.trim_ends(x, RATE)  # after the level is set: silence is measured in the file


# Sounds that the program plays looped: their ends join their starts.
LOOPED = {'hall', 'shovel', 'back0', 'back1', 'back2'}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--data', required=True)
    ap.add_argument('--run', required=True)
    ap.add_argument('--only', nargs='*', help='render just these recipe names (for listening)')
    a = ap.parse_args()
    sounds_dir = os.path.join(a.run, 'sound', 'sounds')
    jobs = [('tick', os.path.join(sounds_dir, 'ui', 'tick.WAV'))]
    for _, _, folder, file, _ in contentlists.sounds(os.path.join(a.data, 'sounds.txt')):
        jobs.append((file, os.path.join(sounds_dir, folder, file + '.WAV')))
    for d in dinogeom.load(os.path.join(a.data, 'dinosaurs.json')):
        jobs.append((d['sound'], os.path.join(sounds_dir, 'animals', d['sound'] + '.WAV')))
    for k in range(3):
        jobs.append((f'back{k}', os.path.join(sounds_dir, 'nature', f'back{k}.WAV')))
    done = set()
    for name, path in jobs:
        if a.only and name not in a.only or path in done:
            continue
        done.add(path)
        wavio.write(path, render(name), RATE)
    wavio.write(os.path.join(a.run, 'error.wav'), silence(0.05), RATE)


if __name__ == '__main__':
    main()
