"""Where the program cuts and copies the pictures: every cell as (x, y, w, h)
with (x, y) its top-left pixel. The program gives its blocks by their
lower-left corner (left column, bottom row); the conversions are here once,
for the generators and for the checks of the built pictures.
"""


def from_lower_left(x, bottom, w, h):
    return x, bottom - h + 1, w, h


def from_rect(minx, maxx, miny, maxy):
    """A copied rectangle, both ends inclusive."""
    return minx, miny, maxx - minx + 1, maxy - miny + 1


# "smllicon": 70 small buttons, each with its highlighted form just below it.
def small_button_cell(j, hot=0):
    c, i = divmod(j, 6)
    return from_lower_left(54 * c, 39 + 80 * i + 40 * hot, 53, 39)


def small_frame_cell(k):
    return from_lower_left(6 + 55 * (k % 4), 524 if k < 4 else 567, 54, 42)


CRAYON_OUTLINE = from_lower_left(686, 64, 34, 40)


# "bigicon1" and "bigicon2": nine large pictures each, highlighted form 375 to the right.
def large_cell(k, hot=0):
    """Cell k of a large-picture sheet; k 9 is the extra cell in a fourth row
    that only the second sheet fills (large picture 18 and its partner 38)."""
    c, r = k % 3, k // 3
    return from_lower_left(125 * c + 375 * hot, 124 + 125 * r, 124, 124)


# "cursors": sixteen pointer shapes and where each one clicks (offset from its top-left).
def pointer_cell(k):
    return from_lower_left(2, 31 + 32 * k, 32, 31)


POINTER_HOTSPOTS = {1: (11, 0), 6: (4, 28), 10: (16, 15), 13: (5, 31)}

# "misc"
START_MARKER = from_lower_left(624, 33, 16, 16)
BALLOONS = [from_lower_left(509, 155, 133, 80), from_lower_left(509, 241, 133, 80)]


# "winanim": game phrase windows 0-7, party pictures 8-11, dancers 16-31.
def window_cell(slot):
    if slot < 8:
        k = slot % 4
        return from_lower_left(199 * k, 109 if slot < 4 else 288, 192, 109)
    if slot < 12:
        return from_lower_left(22 + 200 * (slot - 8), 420, 142, 99)
    if 16 <= slot < 24:
        return from_lower_left(96 * (slot - 16), 526, 95, 71)
    if 24 <= slot < 32:
        return from_lower_left(96 * (slot - 24), 599, 95, 71)
    raise ValueError(slot)


WINDOW_SLOTS = list(range(12)) + list(range(16, 32))


# "ddanim": the guide of the menus.
GUIDE_ARMS = [(1, 1), (186, 1), (371, 1), (1, 221)]
GUIDE_ARM_SIZE = (182, 218)
# body pose n -> top-left of its 130 x 126 copy
GUIDE_BODY_POSES = {2: (186, 221), 3: (317, 221), 4: (448, 221), 5: (186, 348), 6: (448, 348),
                    7: (579, 348)}
GUIDE_EYES = [from_rect(1, 71, 441, 523), from_rect(74, 144, 441, 523)]


def guide_frame_cell(k):
    """The six frames of the question panel (ddanimframes)."""
    return from_lower_left(186 + 132 * (k % 3), 346 if k < 3 else 473, 129, 126)


def guide_body_cells():
    """Where the guide's flying friend is drawn: inside both the body pose
    copies and the question panel frames that share its place."""
    cells = []
    for (x0, x1) in ((186, 314), (318, 446), (450, 577)):
        cells.append((x0, 221, x1 - x0 + 1, 126))
    for (x0, x1) in ((186, 314), (318, 446), (450, 577), (579, 708)):
        cells.append((x0, 348, x1 - x0 + 1, 126))
    return cells


# "bigstone": the stone panel behind the image chooser (x 0-639, y 0-505 copied to (20, 550)).
STONE_SIZE = (640, 506)


def stone_cells():
    return [(50 + 125 * c, 25 + 125 * r, 121, 121) for r in range(3) for c in range(4)]


STONE_BUTTONS = [(180, 415), (292, 415), (405, 415)]

# "mouse": the question / settings panel, x 4-431, y 297-587, shown at (150, 380);
# the question's pose frame is restored from x 44-174, y 331-457.
MOUSE_PANEL = from_rect(4, 431, 297, 587)
MOUSE_POSE_BACK = from_rect(44, 174, 331, 457)
# "mouse2": the list / player panel (copied opaque) and the celebration panel.
# The list pop-up copies rows 297-596, the player selection rows 297-587: the
# frame is drawn for the shorter copy and the rows below it are plain.
MOUSE2_PANEL = from_rect(1, 431, 297, 596)
MOUSE2_PLAYER_PANEL = from_rect(1, 431, 297, 587)
MOUSE2_PARTY = from_lower_left(0, 292, 432, 292)

# The main menu's guide on "mmsprite": six poses (left edges) and two surprises.
MM_POSE_LEFT = {1: 1, 2: 1, 3: 139, 4: 277, 5: 415, 6: 553}
MM_POSE = lambda p: from_rect(MM_POSE_LEFT[p], MM_POSE_LEFT[p] + 136, 1, 61)  # noqa: E731
MM_SURPRISES = [from_rect(1, 161, 65, 158), from_rect(163, 323, 65, 158)]

# The title: "ttlsprt2" lettering rows and walker frames, "titlsprt" pieces.
TITLE_LETTERING = [from_rect(0, 405, r, r + 113) for r in (140, 254, 368, 482)]
TITLE_LETTERING_AT = (77, 441)  # where a row lands on the title (top-left)
TITLE_WALKER = [from_rect(sx, sx + 140, sy, sy + 69) for (sx, sy) in
                ((0, 1), (140, 1), (280, 1), (0, 70), (140, 70), (280, 70))]
TITLE_FIGURE = [from_rect(x, x + 154, 1, 126) for x in (1, 157, 313, 469)]
TITLE_CORNER = from_rect(1, 127, 128, 298)
TITLE_BLOCK = from_rect(129, 519, 128, 449)
TITLE_BLOCK_AT = (217, 0)  # where the block lands on the title (top-left)
