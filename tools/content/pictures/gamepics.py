"""Where the games' pictures are cut: tic-tac-toe's marks, board, guide and
wand sheets, and concentration's cards, background and walking figure.

Rectangles are (x, y, w, h) with y downwards, as the generator draws them;
the program's copies take both corners of a rectangle (w + 1 by h + 1 of
its numbers), which these already include. mkgames.py draws into them (the
marks on "clear" are mkgames2.py's) and check() checks the built pictures
against them.
"""
from layout import from_lower_left

BMP_PICTURES = ['clear', 'ddanim2', 'ttt_wand', 'cards', 'dinokid']
JPEG_PICTURES = ['tictac', 'conback']


def block(sx, sy, w, h):
    """The program's copy of the rectangle sx..sx+w, sy..sy+h (both corners kept)."""
    return sx, sy, w + 1, h + 1


# ---- tic-tac-toe ----
# "clear": the child's and the computer's marks, 118 x 118 with lower-left
# corners (3, 431) and (129, 431).
MARKS = {1: from_lower_left(3, 431, 118, 118), 2: from_lower_left(129, 431, 118, 118)}
# The cells' hotspots (left, top, right, bottom), row-major.
TTT_CELLS = [(30, 98, 169, 211), (188, 98, 395, 211), (411, 98, 547, 211),
             (30, 241, 169, 367), (188, 241, 395, 367), (411, 241, 547, 367),
             (30, 392, 169, 508), (188, 392, 395, 508), (411, 392, 547, 508)]


def mark_place(k):
    """Where the mark of cell k (0-8) lands on the screen: (x, y, 118, 118)."""
    left, _, _, bottom = TTT_CELLS[k]
    return from_lower_left(left + (25 if k % 3 == 1 else 0), bottom, 118, 118)


# "ddanim2": the guide beside the board, frames 1-4 (182 x 315, shown with
# their top-left at (471, 169)) and 6-8 (305 x 128).
GUIDE_REST = {f: block(sx, 1, 182, 315) for f, sx in zip((1, 2, 3, 4), (1, 191, 381, 571))}
GUIDE_REST_AT = (471, 169)
GUIDE_WIDE = {6: block(311, 319, 305, 128), 7: block(1, 453, 305, 128), 8: block(308, 453, 305, 128)}
# The guide's body and egg from "ddanim" stand at these places on this screen.
BUDDY_AT = (629, 56, 130, 126)
EGG_AT = (621, 392, 71, 83)
# On the screen the board ends at x 547: the guide keeps right of it.
BOARD_RIGHT = 550

# "ttt_wand": the guide with the wand, frame 17 (115 x 280 at (539, 173)),
# frames 18-21 (238 x 280 at (417, 39)); the five sparkles (50 x 50).
WAND_FRAMES = {17: block(0, 0, 115, 280), 18: block(115, 0, 238, 280), 19: block(353, 0, 238, 280),
               20: block(0, 280, 238, 280), 21: block(476, 280, 238, 280)}
WAND_AT = {17: (539, 173), 18: (417, 39), 19: (417, 39), 20: (417, 39), 21: (417, 39)}
SPARKLES = [block(591, 50 * k, 50, 50) for k in range(5)]
# Frames 22-26 show the sparkle at the wand's tip: (450, 75) on the screen.
WAND_TIP = (450 + 25, 75 + 25)


# ---- concentration ----
def card_picture(p):
    return block(1 + 80 * ((p - 1) % 10), 1 + 100 * ((p - 1) // 10), 78, 98)


CARD_BACK = block(1, 401, 78, 98)
# The turning frames stand 80 apart; the third is read at 241 (the program)
# and drawn again at 321, so both readings show it.
CARD_TURNING = [block(81, 401, 78, 98), block(161, 401, 78, 98), block(241, 401, 78, 98)]
CARD_TURNING_SPARE = block(321, 401, 78, 98)
CARD_REMOVED = block(401, 402, 78, 98)
CARD_SPARKLES = [block(x, 409, 40, 85) for x in (500, 580, 660)]
CARD_PICTURES = 19


def card_place(k):
    left, top = 48 + 82 * (k % 8), 85 + 114 * (k // 8)
    return left, top, 77, 99


# "dinokid": the walking figure's sixteen frames, 196 x 140.
def walker_frame(c):
    sx = (0, 198, 395, 592)[c // 4]
    sy = (1, 142, 283, 424)[c % 4]
    return block(sx, sy, 196, 140)


WALK_Y = 560                         # the figure's baseline
STATUS_STRIP = (0, 565, 301, 35)      # copied back from "conback" under the status line


def check(pics, faults, check_cell):
    """The built BMP sheets against the cells above."""
    if 'CLEAR' in pics:
        for m, rect in MARKS.items():
            check_cell('clear', pics['CLEAR'], rect, faults, min_fill=0.15)
    if 'DDANIM2' in pics:
        px = pics['DDANIM2']
        for f, rect in list(GUIDE_REST.items()) + list(GUIDE_WIDE.items()):
            check_cell('ddanim2', px, rect, faults)
        # the resting guide keeps clear of the board and its marks
        for f, (x, y, w, h) in GUIDE_REST.items():
            keep = BOARD_RIGHT - GUIDE_REST_AT[0]
            if px[y:y + h, x:x + keep].any():
                faults.add('ddanim2', f'frame {f} reaches over the board (left of x {BOARD_RIGHT} on the screen)')
    if 'TTT_WAND' in pics:
        px = pics['TTT_WAND']
        for f, rect in WAND_FRAMES.items():
            check_cell('ttt_wand', px, rect, faults)
        for rect in SPARKLES:
            check_cell('ttt_wand', px, rect, faults, min_fill=0.02)
    if 'CARDS' in pics:
        px = pics['CARDS']
        rects = [card_picture(p) for p in range(1, CARD_PICTURES + 1)]
        for rect in rects + [CARD_BACK, CARD_REMOVED]:
            check_cell('cards', px, rect, faults, margin=False, min_fill=0.3)
        # a turning card is seen narrow, down to its edge
        for rect in CARD_TURNING + [CARD_TURNING_SPARE]:
            check_cell('cards', px, rect, faults, margin=False, min_fill=0.05)
        for rect in CARD_SPARKLES:
            check_cell('cards', px, rect, faults, min_fill=0.05)
        # no two card pictures alike
        import numpy as np
        seen = {}
        for p in range(1, CARD_PICTURES + 1):
            x, y, w, h = card_picture(p)
            key = np.asarray(px[y:y + h, x:x + w]).tobytes()
            if key in seen:
                faults.add('cards', f'pictures {seen[key]} and {p} are the same')
            seen[key] = p
    if 'DINOKID' in pics:
        for c in range(16):
            check_cell('dinokid', pics['DINOKID'], walker_frame(c), faults)
