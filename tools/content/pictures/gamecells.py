"""Where the maze and the fruit game cut their pictures: every cell as
(x, y, w, h) with (x, y) its top-left pixel, converted once from the
lower-left corners the program gives. Used by mkgames2.py and its check."""
from layout import from_lower_left, from_rect

# ---- "mazeback": the maze's sprite sheet (BMP, 800 x 600)
MAZE_TILE = 49
MAZE_PLAYER = 99


def maze_enemy(facing, frame):      # facing 1 right, 2 up, 3 left, 4 down; frame 0-3
    return from_lower_left(1 + 51 * (facing - 1), 278 + 51 * frame, 49, 49)


def maze_key(frame):
    return from_lower_left(1 + 51 * frame, 584, 49, 49)


def maze_player(facing, frame):
    return from_lower_left(205 + 101 * (facing - 1), 277 + 101 * frame, 99, 99)


# the tiles by object type
MAZE_TILES = {
    7: from_lower_left(1, 482, 49, 49),     # wall
    8: from_lower_left(52, 482, 49, 49),    # wall, second look
    9: from_lower_left(103, 533, 49, 49),   # block
    4: from_lower_left(1, 533, 49, 49),     # start
    6: from_lower_left(52, 533, 49, 49),    # open exit
    5: from_lower_left(154, 533, 49, 49),   # closed exit
    10: from_lower_left(154, 482, 49, 49),  # broken wall
}
# tiles drawn opaque (the rest transparent over the floor)
MAZE_OPAQUE = (7, 8, 9, 5)


def maze_dying(d):                  # d 1-3, copied from the sheet as a rectangle
    return from_rect(609, 708, 101 * d + 178, 101 * d + 275)


# ---- "clear": the fruit game's sprite sheet (BMP, 800 x 600)
def fruit_paddle(i):                # 3 direction + frame
    return from_lower_left(47, 50 + 51 * i, 98, 50)


def fruit_ball(i):
    return from_lower_left(662, 375 + 51 * i, 50, 50)


def fruit_fruit(kind, frame):       # kind 0-2 the rows, 3 bad; frame 0-4
    return from_lower_left(356 + 51 * kind, 375 + 51 * frame, 50, 50)


def fruit_flier(i):
    return from_lower_left(148, 50 + 51 * i, 98, 50)


def fruit_label(i):                 # 0 "-50", 1 "+20", 2 "+30", 3 "+40"
    return from_lower_left(683, 25 + 26 * i, 59, 24)


SPLAT_CORNERS = [(255, 106), (255, 213), (255, 320), (362, 106), (362, 213)]
LOST_CORNERS = [(469, 106), (469, 213), (469, 320), (576, 106), (576, 213)]


def fruit_splat(i):
    return from_lower_left(*SPLAT_CORNERS[i], 105, 105)


def fruit_lost(i):
    return from_lower_left(*LOST_CORNERS[i], 105, 105)


def maze_cells():
    """Every cell of "mazeback" with whether it keeps a transparent margin."""
    cells = [(maze_enemy(f, k), True) for f in range(1, 5) for k in range(4)]
    cells += [(maze_key(k), True) for k in range(4)]
    cells += [(maze_player(f, k), True) for f in range(1, 5) for k in range(4)]
    cells += [(MAZE_TILES[t], t not in MAZE_OPAQUE) for t in sorted(MAZE_TILES)]
    cells += [(maze_dying(d), True) for d in (1, 2, 3)]
    return cells


def fruit_cells():
    cells = [(fruit_paddle(i), True) for i in range(6)]
    cells += [(fruit_flier(i), True) for i in range(6)]
    cells += [(fruit_ball(i), True) for i in range(5)]
    cells += [(fruit_fruit(k, f), True) for k in range(4) for f in range(5)]
    cells += [(fruit_label(i), True) for i in range(4)]
    cells += [(fruit_splat(i), True) for i in range(5)]
    cells += [(fruit_lost(i), True) for i in range(5)]
    return cells
