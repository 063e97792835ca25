"""The explore pictures' checks find each fault in a fixture that holds it."""
import unittest

import numpy as np

import check_explore as ce
import check_pictures as cp


def sheet(w, h):
    return np.zeros((h, w, 3), np.uint8)


def fill(px, rect, colour=(200, 120, 60)):
    x, y, w, h = rect
    px[y:y + h, x:x + w] = colour


def good():
    host = sheet(760, 500)
    for (x, y) in ce.HOST_FRAMES:
        fill(host, (x + 10, y + 10, ce.HOST_W - 20, ce.HOST_H - 20))
    for rect in ce.DETAILS:
        fill(host, (rect[0] + 10, rect[1] + 10, 30, 30))
    case = sheet(280, 320)
    x, y, w, h = ce.CASE
    fill(case, (x, y, w, 10))
    fill(case, (x, y, 10, h))
    tags = sheet(720, 600)
    fill(tags, (0, 0, 720, 600))
    sprites = sheet(260, 175)
    for rect in [ce.LABEL, ce.HOLE] + ce.SIGNS:
        fill(sprites, rect)
    return {'MUSSPRT1': host, 'MUSSPRT2': case, 'MUSMTAG': tags, 'DIGSPRTE': sprites,
            'MUSEUM': sheet(800, 600), 'DIGBACK': sheet(800, 600), 'DIGEARTH': sheet(800, 600)}


class ExplorePictures(unittest.TestCase):
    def faults(self, pics, dinos=8):
        f = cp.Faults()
        ce.check_explore(pics, [{}] * dinos, f)
        return f

    def test_good_pictures_pass(self):
        self.assertEqual(self.faults(good()), [])

    def test_each_fault_is_found(self):
        cases = [
            ('host below its band', lambda p: fill(p['MUSSPRT1'], (20, 1 + ce.HOST_H - 1, 10, 1)), 'last two rows'),
            ('empty host frame', lambda p: fill(p['MUSSPRT1'], (305, 1, ce.HOST_W, ce.HOST_H), (0, 0, 0)), 'frame 3'),
            ('case not glass', lambda p: fill(p['MUSSPRT2'], ce.CASE), 'not transparent'),
            ('hole with a gap', lambda p: fill(p['DIGSPRTE'], (50, 110, 4, 4), (0, 0, 0)), 'hole'),
            ('missing sign', lambda p: fill(p['DIGSPRTE'], ce.SIGNS[1], (0, 0, 0)), 'wrong sign'),
            ('black around a sign', lambda p: fill(p['DIGSPRTE'], (182, 2, 3, 3), (0, 0, 0)), 'opaque'),
            ('small tag sheet', lambda p: p.update(MUSMTAG=p['MUSMTAG'][:400]), '720'),
            ('small earth', lambda p: p.update(DIGEARTH=sheet(640, 480)), 'whole screen'),
        ]
        for name, spoil, words in cases:
            pics = good()
            spoil(pics)
            found = self.faults(pics)
            self.assertTrue(any(words in f for f in found), f'{name}: {found}')

    def test_more_dinosaurs_than_name_tags(self):
        self.assertTrue(any('eight name tags' in f for f in self.faults(good(), 9)))


if __name__ == '__main__':
    unittest.main()
