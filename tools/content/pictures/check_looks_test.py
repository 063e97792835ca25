"""The look checks find each fault in a small drawn fixture that holds it."""
import unittest

import numpy as np

import check_looks as cl

INK = (40, 33, 56)
WHITE = (255, 255, 247)
GREEN = (84, 163, 56)


def disc(a, cx, cy, r, colour, ry=None):
    ry = ry or r
    y, x = np.mgrid[0:a.shape[0], 0:a.shape[1]]
    a[((x - cx) / r) ** 2 + ((y - cy) / ry) ** 2 <= 1] = colour


def stroke(mask, x0, y0, x1, y1, width):
    """A thick straight line into a boolean mask."""
    y, x = np.mgrid[0:mask.shape[0], 0:mask.shape[1]]
    dx, dy = x1 - x0, y1 - y0
    t = np.clip(((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy), 0, 1)
    mask[(x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (width / 2) ** 2] = True


def bush_cell(birds, eyes=True):
    """A 94 x 161 cell: a green bush and a bird (a coloured body with a head)
    at each of the given places, with an eye unless eyes is False."""
    a = np.zeros((94, 161, 3), np.uint8)
    disc(a, 80, 70, 60, GREEN, 24)
    for (x, y, colour) in birds:
        disc(a, x, y, 13, colour, 9)
        disc(a, x + 10, y - 8, 8, colour)
        if eyes:
            disc(a, x + 11, y - 9, 4, WHITE)
            disc(a, x + 12, y - 9, 2, INK)
    return a


class Birds(unittest.TestCase):
    THREE = [(40, 30, (61, 133, 235)), (80, 20, (230, 56, 51)), (125, 35, (255, 217, 51))]

    def test_cases(self):
        cases = [
            ('three birds with open eyes', bush_cell(self.THREE), False),
            ('coloured blobs without eyes (the old surprise)', bush_cell(self.THREE, eyes=False), True),
            ('only two birds', bush_cell(self.THREE[:2]), True),
            ('a bush alone', bush_cell([]), True),
        ]
        for what, cell, fault in cases:
            with self.subTest(what):
                self.assertEqual(bool(cl.bird_faults(cell)), fault, cl.bird_faults(cell))

    def test_a_green_bird_is_bush_not_bird(self):
        birds = self.THREE[:2] + [(125, 35, (60, 170, 50))]
        self.assertTrue(cl.bird_faults(bush_cell(birds)))


def print_mask(toes, joined=True):
    """A footprint toes up on 160 x 160: a heel and toes of the given angles
    (degrees from straight up), joined to the heel or standing apart as pads."""
    m = np.zeros((160, 160), bool)
    y, x = np.mgrid[0:160, 0:160]
    m[(x - 80) ** 2 + (y - 115) ** 2 <= 26 ** 2] = True
    for a in toes:
        s, c = np.sin(np.radians(a)), np.cos(np.radians(a))
        if joined:
            stroke(m, 80 + 20 * s, 100 - 20 * c, 80 + 70 * s, 100 - 70 * c, 16)
        else:
            m[((x - 80 - 50 * s) / 9.0) ** 2 + ((y - 100 + 50 * c) / 13.0) ** 2 <= 1] = True
    return m


class Footprint(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('three long toes from one heel', print_mask((-50, 0, 50)), None),
            ('a paw: heel and toe pads apart (the old stamp)', print_mask((-35, 0, 35), joined=False), 'pads'),
            ('four toes', print_mask((-60, -20, 20, 60)), 'toes side by side'),
            ('a heel with no toes', print_mask(()), 'toes are not long'),
            ('nothing drawn', np.zeros((20, 20), bool), 'empty'),
        ]
        for what, mask, fault in cases:
            with self.subTest(what):
                faults = cl.footprint_faults(mask)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(fault in f for f in faults), faults)


def mouth_mask(rows):
    """A mouth one pixel thick: rows[i] is the row of column i, the corner first."""
    m = np.zeros((20, len(rows) + 4), bool)
    for i, r in enumerate(rows):
        m[int(round(r)), i + 2] = True
        m[int(round(r)) + 1, i + 2] = True
    return m


class Smiles(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('a smile: dips, corner turned up', mouth_mask([6, 7, 8, 9, 9, 9, 8.5, 8]), False),
            ('a flat line (the old cards)', mouth_mask([8] * 9), True),
            ('sloping down to the corner', mouth_mask([10, 9.5, 9, 8.5, 8, 7.5, 7]), True),
            ('a frown: the corner lowest', mouth_mask([10, 8, 7, 6, 6, 7]), True),
            ('too small to see', mouth_mask([6, 8]), True),
        ]
        for what, mask, fault in cases:
            with self.subTest(what):
                self.assertEqual(bool(cl.smile_faults(mask)), fault, cl.smile_faults(mask))

    def test_a_card_that_differs_beyond_its_mouth_is_not_measured(self):
        plain = np.full((98, 78, 3), 230, np.uint8)
        built = plain.copy()
        built[40:42, 50:60] = INK                  # the mouth alone
        self.assertEqual(int(cl.card_mouth(built, plain).sum()), 20)
        built[10:60, 10:40] = (200, 40, 40)        # and a body drawn elsewhere
        self.assertIsNone(cl.card_mouth(built, plain))


if __name__ == '__main__':
    unittest.main()
