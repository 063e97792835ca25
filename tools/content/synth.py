"""Small synthesis kit for the effects, animal calls and ambiences.

Everything is float64 mono at RATE unless said; sounds are built from a few
voices (additive tones with pitch glides, struck-bar modes, FM bells, plucked
strings, shaped noise) under simple envelopes.
"""
import numpy as np
from scipy import signal

RATE = 22050


def nsamp(dur):
    return int(round(dur * RATE))


def seconds(n):
    return np.arange(nsamp(n)) / RATE


def silence(dur):
    return np.zeros(nsamp(dur))


def env_ad(n, attack, decay):
    """Attack in seconds, then exponential decay with time constant `decay`."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return taper(a * np.exp(-np.maximum(t - attack, 0) / decay), 0.15)


def env_adsr(n, a, d, s, r):
    t = np.arange(n) / RATE
    dur = n / RATE
    e = np.interp(t, [0, a, a + d, max(a + d, dur - r), dur], [0, 1, s, s, 0])
    return e


def fade(x, fin=0.003, fout=0.01):
    x = x.copy()
    i, o = nsamp(fin), nsamp(fout)
    if i:
        x[:i] *= np.linspace(0, 1, i)
    if o:
        x[-o:] *= np.linspace(1, 0, o)
    return x


def taper(x, part=0.25):
    """Bring the last `part` of a decaying sound smoothly to zero (no click where it is cut)."""
    k = max(1, int(len(x) * part))
    x = x.copy()
    x[-k:] *= np.cos(np.linspace(0, np.pi / 2, k)) ** 2
    return x


def phase(freq, n):
    """Running phase (radians) for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return 2 * np.pi * np.cumsum(f) / RATE


def tone(freq, dur, harmonics=(1.0,), vibrato=0.0, vib_rate=5.5):
    n = nsamp(dur)
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,)).copy()
    if vibrato:
        f *= 1 + vibrato * np.sin(2 * np.pi * vib_rate * np.arange(n) / RATE)
    ph = phase(f, n)
    out = np.zeros(n)
    for k, amp in enumerate(harmonics, 1):
        if amp:
            out += amp * np.sin(k * ph) * (k * f < RATE / 2 * 0.9)
    return out


def glide(f0, f1, dur, curve='exp'):
    n = nsamp(dur)
    u = np.linspace(0, 1, n)
    if curve == 'exp':
        return f0 * (f1 / f0) ** u
    return f0 + (f1 - f0) * u


def bar(freq, dur, decay=0.25, bright=1.0):
    """Struck wooden or metal bar (marimba-like): inharmonic modes, fast decay of the high ones."""
    n = nsamp(dur)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for ratio, amp, dk in ((1.0, 1.0, 1.0), (3.93, 0.35 * bright, 0.35), (9.54, 0.12 * bright, 0.15)):
        if freq * ratio < RATE * 0.45:
            out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t / (decay * dk))
    return taper(out * np.clip(t / 0.002, 0, 1))


def bell(freq, dur, decay=0.6, index=1.2, ratio=3.5):
    """FM bell: bright strike that mellows."""
    n = nsamp(dur)
    t = np.arange(n) / RATE
    e = np.exp(-t / decay)
    mod = index * e * np.sin(2 * np.pi * freq * ratio * t)
    out = np.sin(2 * np.pi * freq * t + mod) * e
    out += 0.3 * np.sin(2 * np.pi * freq * 2.01 * t) * np.exp(-t / (decay * 0.5))
    return taper(out * np.clip(t / 0.002, 0, 1))


def pluck(freq, dur, damp=0.996, seed=1):
    """Karplus-Strong plucked string."""
    n = nsamp(dur)
    period = max(2, int(RATE / freq))
    rng = np.random.default_rng(seed)
    buf = rng.uniform(-1, 1, period)
    out = np.empty(n)
    for i in range(n):
        j = i % period
        out[i] = buf[j]
        buf[j] = damp * 0.5 * (buf[j] + buf[(j + 1) % period])
    return fade(out, 0, 0.01)


def noise(dur, seed=0):
    return np.random.default_rng(seed).standard_normal(nsamp(dur))


def bandpass(x, lo, hi, order=2):
    sos = signal.butter(order, [lo, min(hi, RATE * 0.45)], btype='band', fs=RATE, output='sos')
    return signal.sosfilt(sos, x)


def lowpass(x, f, order=2):
    sos = signal.butter(order, min(f, RATE * 0.45), btype='low', fs=RATE, output='sos')
    return signal.sosfilt(sos, x)


def highpass(x, f, order=2):
    sos = signal.butter(order, f, btype='high', fs=RATE, output='sos')
    return signal.sosfilt(sos, x)


def sweep_noise(dur, f0, f1, q=4.0, seed=0, steps=48):
    """Noise through a band-pass whose centre glides from f0 to f1."""
    x = noise(dur, seed)
    n = len(x)
    out = np.zeros(n)
    edges = np.linspace(0, n, steps + 1).astype(int)
    win = np.zeros(n)
    for k in range(steps):
        c = f0 * (f1 / f0) ** ((k + 0.5) / steps)
        y = bandpass(x, c / (1 + 1 / q), c * (1 + 1 / q))
        a, b = edges[k], edges[k + 1]
        w = np.zeros(n)
        lo, hi = max(0, a - (b - a) // 2), min(n, b + (b - a) // 2)
        w[lo:hi] = np.hanning(hi - lo)
        out += y * w
        win += w
    return out / np.maximum(win, 1e-3)


def formant(x, centres, widths=None, gains=None):
    """Parallel band-passes (a crude vocal tract)."""
    widths = widths or [c * 0.25 for c in centres]
    gains = gains or [1.0] * len(centres)
    return sum(g * bandpass(x, c - w / 2, c + w / 2) for c, w, g in zip(centres, widths, gains))


def saw(freq, dur):
    n = nsamp(dur)
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    ph = np.cumsum(f) / RATE
    # band-limited enough for the low voices we use it for: a few harmonics
    return sum(np.sin(2 * np.pi * k * ph) / k * (k * f < RATE * 0.4) for k in range(1, 24))


def mix(*parts, at=None):
    """Sum parts, each placed at a start time (seconds)."""
    at = at or [0.0] * len(parts)
    end = max(nsamp(a) + len(p) for p, a in zip(parts, at))
    out = np.zeros(end)
    for p, a in zip(parts, at):
        i = nsamp(a)
        out[i:i + len(p)] += p
    return out


def seq(notes, voice, gap=0.0):
    """notes: [(freq, dur)], played one after another by voice(freq, dur)."""
    parts, at, t = [], [], 0.0
    for f, d in notes:
        if f:
            parts.append(voice(f, d))
            at.append(t)
        t += d + gap
    return mix(*parts, at=at)


def echo(x, delay, feedback, taps=4):
    out = np.concatenate([x, np.zeros(int(delay * RATE * taps))])
    d = nsamp(delay)
    for k in range(1, taps + 1):
        out[k * d:k * d + len(x)] += x * feedback ** k
    return out


def reverb(x, size=0.35, wet=0.25, seed=3):
    """Short room: convolution with decaying noise."""
    n = nsamp(size)
    ir = np.random.default_rng(seed).standard_normal(n) * np.exp(-np.arange(n) / (n / 5))
    ir = lowpass(ir, 5000)
    ir /= np.sqrt((ir ** 2).sum())
    return np.concatenate([x, np.zeros(n - 1)]) * (1 - wet) + signal.fftconvolve(x, ir) * wet


def circular(x, length):
    """Fold a signal onto a loop of `length` samples (tails wrap to the start)."""
    out = np.zeros(length)
    for i in range(0, len(x), length):
        chunk = x[i:i + length]
        out[:len(chunk)] += chunk
    return out


def note(name):
    """'A4', 'C#5', 'Bb3' to Hz."""
    names = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    k = names[name[0]]
    rest = name[1:]
    if rest[0] == '#':
        k, rest = k + 1, rest[1:]
    elif rest[0] == 'b':
        k, rest = k - 1, rest[1:]
    return 440.0 * 2 ** ((k + 12 * (int(rest) - 4)) / 12)


def rms_active(x, floor_db=-45):
    """RMS over the parts of the signal that are not near-silent (50 ms blocks)."""
    x = x.reshape(len(x), -1).mean(axis=1) if x.ndim > 1 else x
    b = nsamp(0.05)
    blocks = [x[i:i + b] for i in range(0, max(len(x) - b + 1, 1), b)]
    r = np.array([np.sqrt(np.mean(k ** 2)) for k in blocks if len(k)])
    peak = r.max() if len(r) else 0
    keep = r[r > peak * 10 ** (floor_db / 20)] if peak > 0 else r
    return float(np.sqrt(np.mean(keep ** 2))) if len(keep) else 0.0


def normalise(x, rms_db=-18.0, peak_db=-1.0):
    """Scale to a loudness (RMS of the active parts) with the peak kept below peak_db."""
    r = rms_active(x)
    if r <= 0:
        return x
    g = 10 ** (rms_db / 20) / r
    peak = np.max(np.abs(x)) * g
    limit = 10 ** (peak_db / 20)
    if peak > limit:
        g *= limit / peak
    return x * g
