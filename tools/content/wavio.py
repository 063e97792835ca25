"""Canonical 44-byte-header PCM WAV files, the only layout the sound loader reads.

The loader takes the format fields and the data length at fixed offsets, so
every sound we ship is written here: a 16-byte "fmt " chunk directly followed by
the "data" chunk, nothing else.
"""
import os
import struct

import numpy as np

HEADER = 44


def to_pcm16(x):
    """Float samples in [-1, 1] (shape (n,) or (n, channels)) to int16 frames."""
    x = np.asarray(x, dtype=np.float64)
    return np.clip(np.round(x * 32767.0), -32768, 32767).astype('<i2')


def write(path, samples, rate):
    """Write float samples as 16-bit PCM; mono for 1-D input, else one column per channel.

    Written to a temporary file beside the target and renamed over it.
    """
    pcm = to_pcm16(samples)
    channels = 1 if pcm.ndim == 1 else pcm.shape[1]
    data = pcm.tobytes()
    block = channels * 2
    header = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + len(data), b'WAVE', b'fmt ', 16, 1,
                         channels, rate, rate * block, block, 16, b'data', len(data))
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(header)
        f.write(data)
    os.replace(tmp, path)


def parse_header(blob):
    """The fields the loader reads, as a dict, or raise ValueError naming the fault."""
    if len(blob) < HEADER:
        raise ValueError('shorter than the 44-byte header')
    (riff, riff_len, wave, fmt, fmt_len, tag, channels, rate, avg, align, bits, data_tag,
     data_len) = struct.unpack('<4sI4s4sIHHIIHH4sI', blob[:HEADER])
    if riff != b'RIFF' or wave != b'WAVE' or fmt != b'fmt ' or data_tag != b'data':
        raise ValueError('tags are not RIFF/WAVE/fmt /data at their fixed places')
    if fmt_len != 16 or tag != 1:
        raise ValueError('format chunk is not the 16-byte PCM one')
    if channels not in (1, 2) or bits not in (8, 16) or not 8000 <= rate <= 48000:
        raise ValueError(f'unusual format: {channels} channels, {bits} bits, {rate} Hz')
    if align != channels * bits // 8 or avg != rate * align:
        raise ValueError('block alignment or byte rate disagree with the format')
    if data_len == 0 or data_len % align:
        raise ValueError('data length is empty or not whole frames')
    if HEADER + data_len != len(blob):
        raise ValueError(f'data length {data_len} does not match the file ({len(blob) - HEADER} bytes follow the header)')
    if riff_len != len(blob) - 8:
        raise ValueError('RIFF length does not match the file')
    return dict(channels=channels, rate=rate, bits=bits, data_len=data_len)


def read(path):
    """(float samples with shape (n, channels), rate) of a canonical file."""
    with open(path, 'rb') as f:
        blob = f.read()
    h = parse_header(blob)
    if h['bits'] == 16:
        x = np.frombuffer(blob[HEADER:], dtype='<i2').astype(np.float64) / 32768.0
    else:
        x = (np.frombuffer(blob[HEADER:], dtype=np.uint8).astype(np.float64) - 128.0) / 128.0
    return x.reshape(-1, h['channels']), h['rate']


def read_any(path):
    """Read a 16-bit PCM WAV written by another program (any chunk order) as (samples (n, ch), rate)."""
    with open(path, 'rb') as f:
        blob = f.read()
    if blob[:4] != b'RIFF' or blob[8:12] != b'WAVE':
        raise ValueError(f'{path}: not a RIFF WAVE file')
    pos, fmt, data = 12, None, None
    while pos + 8 <= len(blob):
        tag, size = blob[pos:pos + 4], struct.unpack('<I', blob[pos + 4:pos + 8])[0]
        body = blob[pos + 8:pos + 8 + size]
        if tag == b'fmt ':
            fmt = struct.unpack('<HHIIHH', body[:16])
        elif tag == b'data':
            data = body
        pos += 8 + size + (size & 1)
    if fmt is None or data is None or fmt[5] != 16:
        raise ValueError(f'{path}: not 16-bit PCM')
    ch = fmt[1]
    x = np.frombuffer(data[:len(data) // (2 * ch) * 2 * ch], dtype='<i2').astype(np.float64) / 32768.0
    return x.reshape(-1, ch), fmt[2]
