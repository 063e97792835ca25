"""The picture checker finds each kind of fault in a small fixture that holds it."""
import io
import os
import struct
import tempfile
import unittest

import numpy as np
from PIL import Image

import check_pictures as cp
import layout


def rsc_bytes(blocks):
    """A resource file of directory blocks [[(name, type, data)]], data after the directory."""
    nblocks = len(blocks)
    data_at = 792 * nblocks
    dirs, payload = b'', b''
    for i, entries in enumerate(blocks):
        d = b''
        for name, typ, blob in entries:
            d += name.encode().ljust(12, b'\0') + struct.pack('<IIB3x', data_at + len(payload), len(blob), typ)
            payload += blob
        nxt = 792 * (i + 1) if i + 1 < nblocks else 0
        d += b'\xff' + b'\0' * 11 + struct.pack('<II4x', nxt, 0)
        dirs += d.ljust(792, b'\0')
    return dirs + payload


def encoded(px, fmt):
    out = io.BytesIO()
    Image.fromarray(px.astype(np.uint8), 'RGB').save(out, fmt)
    return out.getvalue()


class ReadRsc(unittest.TestCase):
    def test_two_blocks_in_order(self):
        blob = rsc_bytes([[('A.BMP', 8, b'xy')], [('B.JPG', 9, b'z')]])
        with tempfile.NamedTemporaryFile(delete=False) as f:
            f.write(blob)
        try:
            got = [(n, t, d, b) for n, t, d, b in cp.read_rsc(f.name)]
        finally:
            os.unlink(f.name)
        self.assertEqual(got, [('A.BMP', 8, b'xy', 0), ('B.JPG', 9, b'z', 1)])

    def test_entry_past_the_end_is_refused(self):
        blob = bytearray(rsc_bytes([[('A.BMP', 8, b'xy')]]))
        struct.pack_into('<I', blob, 16, 999)
        with tempfile.NamedTemporaryFile(delete=False) as f:
            f.write(blob)
        try:
            with self.assertRaises(ValueError):
                cp.read_rsc(f.name)
        finally:
            os.unlink(f.name)


class Cells(unittest.TestCase):
    def faults_for(self, fill, margin=True):
        px = np.zeros((20, 20, 3), np.uint8)
        fill(px)
        f = cp.Faults()
        cp.check_cell('t', px, (2, 2, 10, 10), f, margin=margin)
        return f

    def test_cases(self):
        def good(px):
            px[4:10, 4:10] = 200

        def empty(px):
            pass

        def touching(px):
            px[2:6, 2:6] = 200

        cases = [(good, 0), (empty, 1), (touching, 1)]
        for fill, n in cases:
            with self.subTest(fill.__name__):
                self.assertEqual(len(self.faults_for(fill)), n)

    def test_nearly_black_pixels(self):
        for colour, bad in (((0, 0, 0), False), ((24, 24, 32), False), ((6, 2, 6), True), ((1, 0, 0), True)):
            with self.subTest(colour):
                px = np.full((4, 4, 3), 120, np.uint8)
                px[1, 2] = colour
                f = cp.Faults()
                cp.check_sheet_pixels('t', px, f)
                self.assertEqual(bool(f), bad)


class FillSeed(unittest.TestCase):
    def test_cases(self):
        def closed(px):
            px[:, :] = 0
            px[2:40, 3:30] = 50
            px[4:40, 5:28] = 250

        def leaking(px):
            closed(px)
            px[20, 0:6] = 250            # the inside runs out to the left side

        def on_outline(px):
            closed(px)
            px[20:30, 5:12] = 50         # the seed falls on outline colour, a thin region

        for fill, bad in ((closed, False), (leaking, True), (on_outline, True)):
            with self.subTest(fill.__name__):
                px = np.zeros((40, 34, 3), np.uint8)
                fill(px)
                f = cp.Faults()
                cp.check_fill_seed('t', px, (9, 24), f)
                self.assertEqual(bool(f), bad, list(f))


class Pointers(unittest.TestCase):
    def test_shape_drawn_away_from_its_click_point(self):
        px = np.zeros((600, 800, 3), np.uint8)
        for k in range(16):
            x, y, w, h = layout.pointer_cell(k)
            px[y:y + 4, x:x + 4] = 200          # every shape drawn at its top-left corner
        f = cp.Faults()
        cp.check_sheets({'CURSORS': px}, f)
        bad = sorted(int(s.split('pointer ')[1].split()[0]) for s in f if 'click point' in s)
        # shapes 1, 6, 10 and 13 click away from the corner
        self.assertEqual(bad, [1, 6, 10, 13])

    def test_a_dot_at_the_click_point_beside_a_tool_drawn_elsewhere(self):
        px = np.zeros((600, 800, 3), np.uint8)
        x, y, w, h = layout.pointer_cell(8)
        px[y:y + 4, x:x + 4] = 200              # the dot at the click point
        px[y + 12:y + 28, x + 10:x + 26] = 150  # the tool's body 20 pixels away
        f = cp.Faults()
        cp.check_sheets({'CURSORS': px}, f)
        self.assertTrue(any('pointer 8 ' in s for s in f), list(f))
        px[y:y + 28, x:x + 26] = 0
        for i in range(24):                     # the same tool reaching the click point
            px[y + i:y + i + 4, x + i:x + i + 4] = 150
        f = cp.Faults()
        cp.check_sheets({'CURSORS': px}, f)
        self.assertFalse(any('pointer 8 ' in s for s in f), list(f))


class PanelRows(unittest.TestCase):
    def test_a_panel_copy_ending_across_a_row_of_stars(self):
        px = np.full((600, 800, 3), 120, np.uint8)
        for x in range(8, 431, 24):
            px[583:592, x:x + 6] = (250, 220, 40)    # stars straddling row 587
        f = cp.Faults()
        cp.check_sheets({'MOUSE2': px}, f)
        self.assertTrue(any('row 587' in s for s in f), list(f))
        px[583:592] = 120
        px[575:584, 8:14] = (250, 220, 40)           # the same stars above the cut
        f = cp.Faults()
        cp.check_sheets({'MOUSE2': px}, f)
        self.assertFalse(any('cuts its drawing' in s for s in f), list(f))


class Stone(unittest.TestCase):
    def test_the_stone_reaching_past_what_the_chooser_copies(self):
        w, h = layout.STONE_SIZE
        px = np.zeros((600, 800, 3), np.uint8)
        px[4:h - 4, 4:w - 4] = 140
        f = cp.Faults()
        cp.check_sheets({'BIGSTONE': px}, f)
        self.assertFalse(list(f))
        px[4:h + 7, 4:w + 11] = 140                  # the outline runs to x 650, y 512
        f = cp.Faults()
        cp.check_sheets({'BIGSTONE': px}, f)
        self.assertTrue(any('outside the copied' in s for s in f), list(f))


class Title(unittest.TestCase):
    def test_the_swinging_rows_hold_no_transparent_pixel(self):
        px = np.full((600, 800, 3), 90, np.uint8)
        f = cp.Faults()
        cp.check_sheets({'TTLSPRT2': px}, f)
        self.assertFalse([s for s in f if 'ttlsprt2' in s and 'empty' in s], list(f))
        x, y, w, h = layout.TITLE_LETTERING[2]
        px[y:y + 10, x:x + 30] = 0               # black around the plaque
        f = cp.Faults()
        cp.check_sheets({'TTLSPRT2': px}, f)
        self.assertTrue([s for s in f if 'ttlsprt2' in s and 'empty' in s], list(f))

    def test_a_figure_cut_by_the_blocks_edge(self):
        back = np.full((600, 800, 3), 120, np.uint8)
        sheet = np.full((600, 800, 3), 60, np.uint8)
        x, y, w, h = layout.TITLE_BLOCK
        sx, sy = layout.TITLE_BLOCK_AT
        sheet[y:y + h, x:x + w] = back[sy:sy + h, sx:sx + w]
        f = cp.Faults()
        cp.check_sheets({'TITLSPRT': sheet, 'TITLEBK.JPG': back}, f)
        self.assertFalse([s for s in f if 'meet' in s], list(f))
        sheet[y + h - 20:y + h, x + 150:x + 250] = (40, 160, 40)   # the feet, cut flat
        f = cp.Faults()
        cp.check_sheets({'TITLSPRT': sheet, 'TITLEBK.JPG': back}, f)
        self.assertTrue([s for s in f if 'bottom edge' in s], list(f))


class Skulls(unittest.TestCase):
    def test_two_animals_with_the_same_skull(self):
        def sheet(shape):
            px = np.zeros((200, 200, 3), np.uint8)
            px[11:51, 10:60] = 200
            if shape == 'horned':
                px[11:36, 10:35] = 0                 # a notch behind the horns
            return px
        master = [{'name': 'A', 'picture': 'a', 'rects': [[10, 10, 60, 50]]},
                  {'name': 'B', 'picture': 'b', 'rects': [[10, 10, 60, 50]]}]
        f = cp.Faults()
        cp.check_skulls({'A': sheet('plain'), 'B': sheet('plain')}, master, f)
        self.assertTrue(any('nearly the same skull' in s for s in f), list(f))
        f = cp.Faults()
        cp.check_skulls({'A': sheet('plain'), 'B': sheet('horned')}, master, f)
        self.assertFalse(list(f))


def dino_fixture(shift=0):
    """One dinosaur of 20 x 10 with a 6 x 4 bone, its picture and its outline sheet."""
    w, h = 20, 10
    pic = np.zeros((3 * h + 5, 3 * w + 4, 3), np.uint8)
    for f in range(6):
        x, bottom = 1 + (f % 3) * (w + 1), h + 1 + (f // 3) * (h + 1)
        pic[bottom - h + 3:bottom - 2, x + 2 + f:x + 8 + f] = 150
    sk_x, sk_y = 1, 2 * h + 4
    pic[sk_y + 2:sk_y + 6, sk_x + 3:sk_x + 9] = 230          # the bone
    rect = [sk_x + 3, sk_y + 1, sk_x + 9, sk_y + 5]          # columns x1..x2-1, rows y1+1..y2
    sheet = np.zeros((600, 800, 3), np.uint8)
    sx, sy = 10, 10
    sheet[sy + 2 + shift:sy + 6 + shift, sx + 3:sx + 9] = 120
    ox, oy = 500, 200                                         # lower-left of the outline on screen
    bx, by = ox + 3, oy - h + 5                               # where the bone must land
    d = dict(picture='dino1', name='Testosaur', w=w, h=h, rects=[rect] * 6,
             places=[[bx - 520, by + h - 320]] * 6, sheet=[sx, sy], outline=[ox, oy])
    return d, pic, sheet


class Dinosaurs(unittest.TestCase):
    def test_consistent_fixture_passes(self):
        d, pic, sheet = dino_fixture()
        f = cp.Faults()
        cp.check_dinos({'DINO1': pic, 'DIGDINOS': sheet}, [d], f)
        self.assertEqual(list(f), [])

    def test_bone_off_its_outline(self):
        d, pic, sheet = dino_fixture(shift=3)
        f = cp.Faults()
        cp.check_dinos({'DINO1': pic, 'DIGDINOS': sheet}, [d], f)
        self.assertTrue(any('does not fit its outline' in s for s in f), f)

    def test_bone_too_large_or_outside(self):
        for rect, words in (([0, 0, 300, 5], 'not within'), ([50, 30, 70, 40], 'outside its')):
            with self.subTest(rect):
                d, pic, sheet = dino_fixture()
                d['rects'] = [rect] * 6
                f = cp.Faults()
                cp.check_dinos({'DINO1': pic, 'DIGDINOS': sheet}, [d], f)
                self.assertTrue(any(words in s for s in f), f)

    def test_frames_that_never_change(self):
        d, pic, sheet = dino_fixture()
        w, h = d['w'], d['h']
        first = pic[2:2 + h, 1:1 + w].copy()
        for fr in range(6):
            x, top = 1 + (fr % 3) * (w + 1), 2 + (fr // 3) * (h + 1)
            pic[top:top + h, x:x + w] = first
        f = cp.Faults()
        cp.check_dinos({'DINO1': pic, 'DIGDINOS': sheet}, [d], f)
        self.assertTrue(any('no walk' in s for s in f), f)


class Stamps(unittest.TestCase):
    def test_cases(self):
        good = np.zeros((40, 40, 3), np.uint8)
        good[2:18, 2:28] = 200
        empty = np.zeros((40, 40, 3), np.uint8)
        spills = good.copy()
        spills[5, 30] = 200          # right of the 30 x 20 area
        edge = good.copy()
        edge[0, 5] = 200             # on the row the cut may leave out
        small = np.full((10, 10, 3), 200, np.uint8)
        stamp = dict(width=30, height=20)
        for px, want in ((good, None), (empty, 'is empty'), (spills, 'beyond'), (edge, 'beyond'),
                         (small, 'cannot hold')):
            f = cp.Faults()
            cp.check_stamps({'STAMP01': px}, [stamp], f)
            if want is None:
                self.assertEqual(f, [])
            else:
                self.assertTrue(any(want in s for s in f), (want, f))


class Borders(unittest.TestCase):
    def test_cases(self):
        frame = np.full((511, 740, 3), 200, np.uint8)
        frame[40:-40, 40:-40] = 0
        covered = frame.copy()
        covered[250, 370] = 200       # a pixel over the middle of the picture
        bare = np.zeros((511, 740, 3), np.uint8)
        small = frame[:400, :600]
        for px, want in ((frame, None), (covered, 'middle'), (bare, 'no frame'), (small, 'does not cover')):
            f = cp.Faults()
            cp.check_borders({'BORDER1': px}, f)
            if want is None:
                self.assertEqual(f, [])
            else:
                self.assertTrue(any(want in s for s in f), (want, f))


class WholeFile(unittest.TestCase):
    def test_missing_and_wrongly_typed_entries(self):
        with tempfile.TemporaryDirectory() as run:
            px = np.full((8, 8, 3), 120, np.uint8)
            with open(os.path.join(run, 'qlbgraph.rsc'), 'wb') as f:
                f.write(rsc_bytes([[('OXL.JPG', 8, encoded(px, 'BMP')), ('MISC.BMP', 8, encoded(px, 'BMP'))]]))
            faults = cp.check(run, run)
        text = '\n'.join(faults)
        self.assertIn('OXL.JPG has type 8, expected 9', text)
        self.assertIn('SMLLICON.BMP is missing', text)
        self.assertIn('BACK1.JPG is missing', text)
        self.assertIn('BACK2.JPG is missing', text)
        self.assertIn('BORDER1.BMP is missing', text)
        self.assertNotIn('MISC.BMP is missing', text)
        self.assertIn('master.dta', text)


if __name__ == '__main__':
    unittest.main()


class Layout(unittest.TestCase):
    """Cells worked out by hand from the program's lower-left cuts."""

    def test_cells(self):
        cases = [
            (layout.small_button_cell(0), (0, 1, 53, 39)),
            (layout.small_button_cell(0, 1), (0, 41, 53, 39)),
            (layout.small_button_cell(69, 1), (594, 281, 53, 39)),
            (layout.small_button_cell(5, 1), (0, 441, 53, 39)),
            (layout.small_frame_cell(7), (171, 526, 54, 42)),
            (layout.CRAYON_OUTLINE, (686, 25, 34, 40)),
            (layout.large_cell(8, 1), (625, 251, 124, 124)),
            (layout.pointer_cell(15), (2, 481, 32, 31)),
            (layout.window_cell(7), (597, 180, 192, 109)),
            (layout.window_cell(11), (622, 322, 142, 99)),
            (layout.window_cell(31), (672, 529, 95, 71)),
            (layout.guide_frame_cell(5), (450, 348, 129, 126)),
            (layout.MOUSE_PANEL, (4, 297, 428, 291)),
            (layout.MOUSE2_PARTY, (0, 1, 432, 292)),
            (layout.MM_POSE(6), (553, 1, 137, 61)),
            (layout.TITLE_BLOCK, (129, 128, 391, 322)),
        ]
        for got, want in cases:
            with self.subTest(want):
                self.assertEqual(tuple(got), want)

    def test_body_cells_lie_inside_both_cuts(self):
        # each figure cell lies inside every body-pose copy and question frame that overlaps it
        cuts = [(x, y, 130, 126) for (x, y) in layout.GUIDE_BODY_POSES.values()]
        cuts += [layout.guide_frame_cell(k) for k in range(6)]
        for (x, y, w, h) in layout.guide_body_cells():
            for (cx, cy, cw, ch) in cuts:
                if x < cx + cw and cx < x + w and y < cy + ch and cy < y + h:
                    # overlapping cuts must not cut into the figure's cell from the side
                    self.assertTrue(cx <= x + 2 and x + w - 2 <= cx + cw, ((x, y), (cx, cy)))
from check_explore_test import ExplorePictures  # noqa: E402,F401 - the explore pictures' checks
