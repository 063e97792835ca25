"""Loudness of a sound in LUFS (K-weighted, gated, as broadcast meters
measure it), and the silent lead and tail of a sound.

The content's mix is set in these units: effects sit within a few LU of one
another, sounds that play under the voice sit well below it.
"""
import math

import numpy as np
from scipy import signal

SILENCE_DBFS = -48.0  # below this a sound's lead or tail is silence
EFFECT_LUFS = -20.0   # every effect and animal call
SPREAD_LU = 3.0       # how far an effect may sit from the others' median
UNDER_VOICE_LU = 8.0  # sounds that play under a spoken phrase sit at least this far below the voice
# Effects that play under a spoken phrase: the celebration's cheer under
# "Hooray! You did it!", the title's tune under the greeting.
UNDER_VOICE = {'cheer': -30.0, 'tune': -30.0}
# The soft tick given to the sound numbers no screen plays stays quiet.
QUIET = {'tick'}
LONGEST_END = 0.05    # seconds of silence allowed before and after a sound


def _biquad_highshelf(rate, f0=1681.974450955533, gain_db=3.999843853973347, q=0.7071752369554196):
    a = 10 ** (gain_db / 40)
    w0 = 2 * math.pi * f0 / rate
    alpha = math.sin(w0) / (2 * q)
    cw = math.cos(w0)
    b = [a * ((a + 1) + (a - 1) * cw + 2 * math.sqrt(a) * alpha),
         -2 * a * ((a - 1) + (a + 1) * cw),
         a * ((a + 1) + (a - 1) * cw - 2 * math.sqrt(a) * alpha)]
    d = [(a + 1) - (a - 1) * cw + 2 * math.sqrt(a) * alpha,
         2 * ((a - 1) - (a + 1) * cw),
         (a + 1) - (a - 1) * cw - 2 * math.sqrt(a) * alpha]
    return np.array(b) / d[0], np.array(d) / d[0]


def _biquad_highpass(rate, f0=38.13547087602444, q=0.5003270373238773):
    w0 = 2 * math.pi * f0 / rate
    alpha = math.sin(w0) / (2 * q)
    cw = math.cos(w0)
    b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    d = [1 + alpha, -2 * cw, 1 - alpha]
    return np.array(b) / d[0], np.array(d) / d[0]


def lufs(x, rate):
    """Integrated loudness: K-weighting, 400 ms blocks a quarter apart, the
    absolute gate at -70 LUFS and the relative gate 10 LU under. A sound
    shorter than a block is one block."""
    x = np.asarray(x, dtype=float)
    x = x.reshape(len(x), -1)
    for b, a in (_biquad_highshelf(rate), _biquad_highpass(rate)):
        x = signal.lfilter(b, a, x, axis=0)
    sq = np.sum(x ** 2, axis=1)  # the channels' powers add (weights 1)
    block = int(0.4 * rate)
    step = block // 4
    if len(sq) <= block:
        z = np.array([np.mean(sq)]) if len(sq) else np.array([0.0])
    else:
        c = np.concatenate([[0.0], np.cumsum(sq)])
        starts = np.arange(0, len(sq) - block + 1, step)
        z = (c[starts + block] - c[starts]) / block
    with np.errstate(divide='ignore'):
        lb = -0.691 + 10 * np.log10(z)
    z = z[lb > -70]
    if not len(z):
        return -math.inf
    rel = -0.691 + 10 * np.log10(np.mean(z)) - 10
    with np.errstate(divide='ignore'):
        z = z[-0.691 + 10 * np.log10(z) > rel]
    return float(-0.691 + 10 * np.log10(np.mean(z)))


def silent_ends(x, rate, threshold_dbfs=SILENCE_DBFS):
    """Seconds of silence before the first and after the last sample above
    the threshold."""
    x = np.asarray(x, dtype=float)
    m = np.max(np.abs(x.reshape(len(x), -1)), axis=1)
    loud = np.nonzero(m > 10 ** (threshold_dbfs / 20))[0]
    if not len(loud):
        return len(x) / rate, len(x) / rate
    return loud[0] / rate, (len(x) - 1 - loud[-1]) / rate


def trim_ends(x, rate, lead=0.005, tail=0.03, threshold_dbfs=SILENCE_DBFS):
    """Cuts the silence before and after a sound down to `lead` and `tail`
    seconds, fading the last few milliseconds so the cut does not click."""
    first, last = silent_ends(x, rate, threshold_dbfs)
    n = len(x)
    start = max(0, int(round(first * rate)) - int(lead * rate))
    end = min(n, n - int(round(last * rate)) + int(tail * rate))
    if end <= start:
        return x
    y = np.array(x[start:end], dtype=float)
    k = min(len(y), int(0.01 * rate))
    if k:
        y[-k:] *= np.linspace(1, 0, k).reshape((k,) + (1,) * (y.ndim - 1))
    return y


def to_loudness(x, rate, target, peak_dbfs=-1.0):
    """Scales a sound to the target loudness, keeping its peak below peak_dbfs."""
    now = lufs(x, rate)
    if not math.isfinite(now):
        return x
    g = 10 ** ((target - now) / 20)
    peak = float(np.max(np.abs(x))) * g
    limit = 10 ** (peak_dbfs / 20)
    if peak > limit:
        g *= limit / peak
    return x * g
