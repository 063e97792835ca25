"""Geometry of the dinosaur pictures, derived from data/dinosaurs.json.

Both master.dta and the picture generators take their numbers from here, so the
bone rectangles, the skeleton outlines and the places always agree.

Coordinates are page pixels, x right and y down from the top-left corner. The
program cuts blocks by their lower-left corner: a w x h block whose lower-left
corner is (x, y) covers columns x .. x+w-1 and rows y-h+1 .. y.

Picture "dino<n>" (BMP, (3w+4) x (3h+5)) for an animal of w x h:
  * walking frame f (0-5), two rows of three: top-left corner
    (1 + (f mod 3)(w+1), 2 + (f div 3)(h+1)), w x h, as the animation editor
    cuts them (lower-left corner (1 + (f mod 3)(w+1), h+1 + (f div 3)(h+1))).
    Frame 0 is also what the museum shows.
  * the skeleton, w x h, top-left corner (1, 2h+4); bone b is the part of it
    inside bone box b. The digging cuts bone b from its rectangle
    x1, y1, x2, y2 = block columns x1 .. x2-1, rows y1+1 .. y2.

Picture "digdinos" (BMP, 800 x 600): the skeleton outline of animal n, w x h,
top-left corner (sheet x, sheet y); the digging copies columns sx .. sx+w and
rows sy .. sy+h of it with its lower-left corner at (outline x, outline y).
A placed bone is drawn with its lower-left corner at (place x + 520,
place y - h + 320), which is exactly over its part of the outline.
"""
import json

FACTS = ('period', 'diet', 'habitat', 'travel')
# The digging's skeleton frame (the hotspot the bones are laid on).
FRAME = (480, 783, 50, 333)
# The hole a buried bone lies in: 112 x 113, lower-left at the spot's (left, bottom - 2).
HOLE = 112
# Outline slots on "digdinos": three columns of 266, rows of 200.
SLOT_W, SLOT_H = 266, 200
SHEET = (800, 600)
# Dinosaur 4: the program forces these bone offsets and editor values.
FIXED4_OFFSETS = [(0, 30), (30, 30), (0, 30), (30, 30), (0, 30), (0, 0)]
FIXED4_EDITOR = (1, 0)


def load(path):
    with open(path, encoding='utf-8') as f:
        return json.load(f)['dinosaurs']


def picture_size(d):
    w, h = d['width'], d['height']
    return 3 * w + 4, 3 * h + 5


def frame_topleft(d, f):
    w, h = d['width'], d['height']
    return 1 + (f % 3) * (w + 1), 2 + (f // 3) * (h + 1)


def skeleton_topleft(d):
    return 1, 2 * d['height'] + 4


def sheet_pos(d):
    k = d['number'] - 1
    return (k % 3) * SLOT_W + 1, (k // 3) * SLOT_H


def outline_pos(d):
    """Lower-left corner of the outline on screen: centred in the skeleton frame."""
    w, h = d['width'], d['height']
    minx, maxx, miny, maxy = FRAME
    x = minx + (maxx - minx - w) // 2
    top = miny + (maxy - miny - h) // 2
    return x, top + h


def bone_rect(d, b):
    """x1, y1, x2, y2 of bone b (0-5) in the dinosaur's picture."""
    ax, ay = skeleton_topleft(d)
    bx, by, bw, bh = d['bones'][b]['box']
    x1 = ax + bx
    y2 = ay + by + bh - 1
    return x1, y2 - bh, x1 + bw, y2


def bone_place(d, b):
    ox, oy = outline_pos(d)
    bx, by, bw, bh = d['bones'][b]['box']
    return ox + bx - 520, oy + by + bh - 321


def bone_offset(d, b):
    """Offset of the bone inside its dig hole: centred when it fits."""
    if d['number'] == 4:
        return FIXED4_OFFSETS[b]
    _, _, bw, bh = d['bones'][b]['box']
    return max(0, (HOLE - bw) // 2), max(0, (HOLE - bh) // 2)


def editor_values(d):
    return FIXED4_EDITOR if d['number'] == 4 else tuple(d['editor_step'])


def check(dinos):
    """Raise ValueError for a description the program could not use."""
    if not 2 <= len(dinos) <= 8:
        raise ValueError('the museum and the digging need 2 to 8 dinosaurs')
    for i, d in enumerate(dinos, 1):
        n = d['name']
        if d['number'] != i:
            raise ValueError(f'{n}: numbered {d["number"]}, expected {i}')
        if not n.isalpha() or len(n) > 49 or len(d['picture']) > 15 or not 0 < len(d['sound']) <= 11:
            raise ValueError(f'{n}: names must be single words within their fields')
        for k in FACTS:
            if d['facts'][k] not in (1, 2, 3):
                raise ValueError(f'{n}: fact {k} must be 1-3')
        pw, ph = picture_size(d)
        if pw > SHEET[0] or ph > SHEET[1]:
            raise ValueError(f'{n}: picture {pw} x {ph} does not fit a page')
        w, h = d['width'], d['height']
        if w + 1 > SLOT_W or h + 1 > SLOT_H or w + 1 > FRAME[1] - FRAME[0] or h + 1 > FRAME[3] - FRAME[2]:
            raise ValueError(f'{n}: {w} x {h} does not fit the outline sheet or the frame')
        if len(d['bones']) != 6:
            raise ValueError(f'{n}: six bones expected')
        for b, bone in enumerate(d['bones']):
            bx, by, bw, bh = bone['box']
            if bx < 0 or by < 0 or bw < 1 or bh < 1 or bx + bw > w or by + bh > h:
                raise ValueError(f'{n}: bone {b + 1} lies outside the animal')
            if bw > HOLE or bh > HOLE:
                raise ValueError(f'{n}: bone {b + 1} does not fit a dig hole ({HOLE} x {HOLE})')
            for c in range(b):
                cx, cy, cw, ch = d['bones'][c]['box']
                if bx < cx + cw and cx < bx + bw and by < cy + ch and cy < by + bh:
                    raise ValueError(f'{n}: bones {c + 1} and {b + 1} overlap')
