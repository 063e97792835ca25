"""Checks that the small pictures a child must read at a glance show what
they are meant to:

* the main menu's "birds in a bush" surprise shows at least three birds, each
  with a body of its own colour large enough to see and an open eye;
* the footprint stamp is a dinosaur's: one print (heel and toes joined) with
  three long toes, not a paw of separate pads;
* every animal on the concentration cards smiles: its mouth, measured as what
  the mouth adds to the card, is visible and turned up at the corner.

Used by check_pictures.py on the built pictures; each check also takes a
plain array, so the fixture tests give it small drawn cases.
"""
import os
import sys

import numpy as np
from scipy import ndimage

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import layout  # noqa: E402

EIGHT_WAYS = np.ones((3, 3), bool)
BIRD_BODY_MIN = 120      # coloured pixels round a bird's eye, so it is large enough to read
BIRD_REACH = 16          # how far from its eye a bird's body may reach
MOUTH_MIN = 6            # pixels the mouth adds to its card
SMILE_MIN = 1.5          # how far (in pixels) the mouth's corner lies above its lowest point


def drawn(px):
    return px.any(axis=2)


def bird_faults(px):
    """px: the surprise's cell (RGB, black transparent). A bird is an open eye
    (white beside its dark pupil) with a body round it: enough pixels of
    bright colours that are not the bush's green."""
    rgb = px.astype(int)
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    leafy = (g >= r) & (g >= b) & (g - np.minimum(r, b) > 30)
    dark = rgb.sum(axis=2) < 200
    white = rgb.min(axis=2) > 225
    plain = drawn(px) & ~leafy & ~dark & ~white
    eyes, n = ndimage.label(white, EIGHT_WAYS)
    birds = 0
    for lab in range(1, n + 1):
        ys, xs = np.nonzero(eyes == lab)
        if len(ys) < 3:
            continue
        cy, cx = int(ys.mean()), int(xs.mean())
        near = (slice(max(0, cy - BIRD_REACH), cy + BIRD_REACH + 1),
                slice(max(0, cx - BIRD_REACH), cx + BIRD_REACH + 1))
        if not dark[max(0, cy - 3):cy + 4, max(0, cx - 3):cx + 4].any():
            continue
        if plain[near].sum() >= BIRD_BODY_MIN:
            birds += 1
    if birds < 3:
        return [f'shows {birds} bird(s) with an open eye and a body large enough to see, not three']
    return []


def footprint_faults(mask):
    """mask: the drawn pixels of the footprint stamp, toes up."""
    labels, n = ndimage.label(mask, EIGHT_WAYS)
    if n == 0:
        return ['the footprint is empty']
    sizes = ndimage.sum(np.ones_like(labels), labels, range(1, n + 1))
    pieces = int((sizes >= 0.02 * mask.sum()).sum())
    faults = []
    if pieces != 1:
        faults.append(f'the print is {pieces} separate pads (a paw), not one three-toed print')
    ys, xs = np.nonzero(mask)
    rows = mask[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    # runs of drawn pixels along each row: three along the toes
    starts = (rows[:, 1:] & ~rows[:, :-1]).sum(axis=1) + rows[:, 0]
    toes = int((starts == 3).sum())
    if (starts > 3).sum() > 0.04 * len(rows):     # a claw's point may stand apart for a row or two
        faults.append(f'{int(starts.max())} toes side by side, not three')
    elif toes < 0.15 * len(rows):
        faults.append(f'three toes over only {toes} of its {len(rows)} rows: the toes are not long')
    return faults


def smile_faults(mouth):
    """mouth: the pixels the mouth adds to the card, the animal facing right
    (the corner at the mouth's left end). A smile dips and turns up at the
    corner; a flat or sloping line (down to the corner) does not."""
    if mouth.sum() < MOUTH_MIN:
        return [f'the mouth is hardly visible ({int(mouth.sum())} pixels)']
    cols = np.nonzero(mouth.any(axis=0))[0]
    rows = [np.nonzero(mouth[:, c])[0].mean() for c in cols]
    lowest = max(rows)
    corner = np.mean(rows[:2])
    if lowest - corner < SMILE_MIN:
        return [f'the mouth is flat or glum (its corner only {lowest - corner:.1f} px above its lowest point)']
    return []


def card_mouth(built, plain):
    """What the mouth adds to a card: pixels clearly darker in the built card
    than in the same card drawn without the mouth. None when the two differ
    elsewhere too (the sheet is not what the generator draws now)."""
    differ = np.abs(plain.astype(int) - built.astype(int)).max(axis=2) > 40
    mouth = (plain.astype(int).sum(axis=2) - built.astype(int).sum(axis=2)) > 90
    if differ.sum() > 0.03 * differ.size:
        return None
    return mouth


def render_card(p, rect, mouth):
    """Card p drawn by the games' generator on its own, with or without the
    animal's mouth."""
    import art  # noqa: PLC0415 - drawing needs cairo, the other checks do not
    import mkgames  # noqa: PLC0415
    s, cr = art.surface(800, 600)
    mkgames.card_art(cr, p, rect, mouth=mouth)
    s.flush()
    a = np.ndarray((600, 800, 4), np.uint8, s.get_data())
    x, y, w, h = rect
    return a[y:y + h, x:x + w, 2::-1].copy()


def check_looks(pics, faults):
    if 'MMSPRITE' in pics:
        x, y, w, h = layout.MM_SURPRISES[1]
        for f in bird_faults(pics['MMSPRITE'][y:y + h, x:x + w]):
            faults.add('mmsprite birds in a bush', f)
    if 'STAMP01' in pics:
        for f in footprint_faults(drawn(pics['STAMP01'])):
            faults.add('stamp01 footprint', f)
    if 'CARDS' in pics:
        import gamepics  # noqa: PLC0415
        for p in range(1, 9):
            rect = gamepics.card_picture(p)
            x, y, w, h = rect
            built = pics['CARDS'][y:y + h, x:x + w]
            mouth = card_mouth(built, render_card(p, rect, mouth=False))
            if mouth is None:
                faults.add(f'cards: animal {p}', 'differs from what the games\' generator draws')
                continue
            for f in smile_faults(mouth):
                faults.add(f'cards: animal {p}', f)
