"""Readers of the small text lists in data/ (sounds, stamps, phrases)."""
import re


def _lines(path):
    with open(path, encoding='utf-8') as f:
        for raw in f:
            line = raw.split('#', 1)[0].strip()
            if line:
                yield line


def sounds(path):
    """[(number, label, folder, file, purpose)] in number order; raises on a malformed line."""
    out = {}
    for line in _lines(path):
        m = re.fullmatch(r'(\d+)\s+(\w+)\s+(\w+)/(\w+)\s*(.*)', line)
        if not m:
            raise ValueError(f'{path}: bad line: {line}')
        n = int(m.group(1))
        if n in out or not 1 <= n <= 609:
            raise ValueError(f'{path}: number {n} repeated or out of range')
        out[n] = (n, m.group(2), m.group(3), m.group(4), m.group(5))
    return [out[k] for k in sorted(out)]


def stamps(path):
    out = []
    for line in _lines(path):
        m = re.fullmatch(r'(\d+)\s+(\w{1,19})\s+(\d+)\s+(\d+)', line)
        if not m or int(m.group(1)) != len(out) + 1:
            raise ValueError(f'{path}: bad line: {line}')
        out.append((m.group(2), int(m.group(3)), int(m.group(4))))
    return out


def phrases(path):
    """{name: text}: lines "name: text"; a line starting with a blank continues the text."""
    out, last = {}, None
    with open(path, encoding='utf-8') as f:
        for raw in f:
            if raw.lstrip().startswith('#') or not raw.strip():
                continue
            if raw[0] in ' \t' and last:
                out[last] += ' ' + raw.strip()
                continue
            name, sep, text = raw.partition(':')
            name = name.strip()
            if not sep or not re.fullmatch(r'\w+', name) or name in out:
                raise ValueError(f'{path}: bad line: {raw.rstrip()}')
            out[name] = text.strip()
            last = name
    return out
