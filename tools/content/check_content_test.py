"""Tests of the content checker and the master.dta writer: each fixture holds one fault the checker must find."""
import os
import struct
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_content as cc  # noqa: E402
import contentlists  # noqa: E402
import dinogeom  # noqa: E402
import mkconfig  # noqa: E402
import mkfonts  # noqa: E402
import mkmaster  # noqa: E402
import wavio  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data')


def master_text():
    return mkmaster.render(contentlists.sounds(os.path.join(DATA, 'sounds.txt')),
                           contentlists.stamps(os.path.join(DATA, 'stamps.txt')),
                           dinogeom.load(os.path.join(DATA, 'dinosaurs.json')))


class ConfigTest(unittest.TestCase):
    def test_reads_values_as_the_program_does(self):
        cases = [
            (b'SOUND = D:\\data\r\n', 'SOUND', 'D:\\data/'),
            (b'SOUND = D:\\data\n', 'SOUND', 'D:\\dat/'),          # bare LF loses a character
            (b'SOUND=D:\\data\r\n', 'SOUND', '\\data/'),           # three characters always skipped
            (b'ROOT = C:SOUND = D:s\r\nSOUND = /t\r\n', 'SOUND', 'D:s/'),  # first place wins, even inside a line
        ]
        for blob, key, want in cases:
            with self.subTest(blob=blob):
                self.assertEqual(cc.read_config(blob).get(key), want)

    def test_written_config_reads_back_and_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            run = os.path.join(tmp, 'run')
            os.makedirs(run)
            sys.argv = ['mkconfig', '--run', run, '--saves', os.path.join(tmp, 'saves')]
            mkconfig.main()
            faults = cc.Faults()
            settings = cc.check_config(run, faults)
            self.assertEqual(list(faults), [])
            self.assertEqual(settings['SOUND'], os.path.join(run, 'sound') + '/')
            self.assertEqual(settings['SAVES'], os.path.join(tmp, 'saves') + '/')
            self.assertTrue(os.path.isdir(os.path.join(tmp, 'saves')))

    def test_faults_found(self):
        cases = {
            'LF line ends': b'SOUND = /a\nGRAPHICS = /\nSPEECH = /\nSAVES = /\n',
            'missing key': b'SOUND = /\r\nGRAPHICS = /\r\nSPEECH = /\r\n',
            'missing directory': b'SOUND = /no/such/dir\r\nGRAPHICS = /\r\nSPEECH = /\r\nSAVES = /\r\n',
        }
        for what, blob in cases.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as run:
                with open(os.path.join(run, 'config.ini'), 'wb') as f:
                    f.write(blob)
                faults = cc.Faults()
                cc.check_config(run, faults)
                self.assertTrue(faults, what)

    def test_saves_directory_follows_xdg(self):
        home = os.path.expanduser('~')
        cases = [('/data/alice', '/data/alice/quillbee/saves'),
                 ('', os.path.join(home, '.local/share/quillbee/saves')),
                 ('relative/dir', os.path.join(home, '.local/share/quillbee/saves'))]
        old = os.environ.get('XDG_DATA_HOME')
        try:
            for value, want in cases:
                with self.subTest(value=value):
                    os.environ['XDG_DATA_HOME'] = value
                    self.assertEqual(mkconfig.default_saves(), want)
        finally:
            if old is None:
                os.environ.pop('XDG_DATA_HOME', None)
            else:
                os.environ['XDG_DATA_HOME'] = old

    def test_key_inside_an_earlier_value_is_refused(self):
        with self.assertRaises(ValueError):
            mkconfig.render({'SOUND': '/a/SPEECH/b', 'GRAPHICS': '/g', 'SPEECH': '/s', 'SAVES': '/v'})


class MasterTest(unittest.TestCase):
    def test_generated_master_parses_and_agrees_with_the_screens(self):
        m = cc.parse_master(master_text())
        self.assertEqual(len(m['dinos']), 8)
        self.assertGreaterEqual(len(m['stamps']), 3)
        self.assertGreaterEqual(len(m['sounds']), max(cc.EFFECTS))
        faults = cc.Faults()
        cc.check_dinosaurs(m['dinos'], faults)
        self.assertEqual(list(faults), [])

    def test_grammar_faults(self):
        good = master_text().split()
        d1 = good.index('dino1')
        cases = {
            'missing last word': good[:-1],
            'extra token': good + ['x'],
            'word for a number': good[:d1 + 3] + ['three'] + good[d1 + 4:],
            'folder out of range': good[:good.index('Sounds') + 3] + ['99'] + good[good.index('Sounds') + 4:],
            'name too long': good[:d1 + 1] + ['N' * 50] + good[d1 + 2:],
        }
        for what, tokens in cases.items():
            with self.subTest(what), self.assertRaises(ValueError):
                cc.parse_master(' '.join(tokens))

    def test_geometry_faults(self):
        def broken(change):
            m = cc.parse_master(master_text())
            change(m['dinos'][0])
            faults = cc.Faults()
            cc.check_dinosaurs(m['dinos'], faults)
            return faults

        cases = {
            'bone over the frames': lambda d: d['rects'][0].__setitem__(1, 10),
            'bone too wide': lambda d: d['rects'][0].__setitem__(2, d['rects'][0][0] + 300),
            'placed bone off its outline': lambda d: d['places'][2].__setitem__(0, d['places'][2][0] + 200),
            'outline off the frame': lambda d: d['outline'].__setitem__(1, 500),
            'outline off digdinos': lambda d: d['sheet'].__setitem__(0, 700),
            'fact out of the word list': lambda d: d['facts'].__setitem__(0, 0),
            'wrong picture name': lambda d: d.__setitem__('picture', 'dino9'),
        }
        for what, change in cases.items():
            with self.subTest(what):
                self.assertTrue(broken(change), what)

    def test_dinosaur_four_may_have_no_facts(self):
        m = cc.parse_master(master_text())
        m['dinos'][3]['facts'] = [0, 0, 0, 0]
        faults = cc.Faults()
        cc.check_dinosaurs(m['dinos'], faults)
        self.assertEqual(list(faults), [])


class WavTest(unittest.TestCase):
    def write(self, dir, name, blob):
        path = os.path.join(dir, name)
        with open(path, 'wb') as f:
            f.write(blob)
        return path

    def test_canonical_file_passes_and_faults_are_found(self):
        t = np.arange(2205) / 22050
        tone = 0.5 * np.sin(2 * np.pi * 440 * t)
        with tempfile.TemporaryDirectory() as tmp:
            good = os.path.join(tmp, 'good.WAV')
            wavio.write(good, tone, 22050)
            with open(good, 'rb') as f:
                blob = f.read()
            faults = cc.Faults()
            cc.check_wav(good, faults)
            self.assertEqual(list(faults), [])
            cases = {
                'not RIFF': b'RIFX' + blob[4:],
                'data longer than the file': blob[:40] + struct.pack('<I', len(blob)) + blob[44:],
                'cut short': blob[:-100],
                'long format chunk': blob[:16] + struct.pack('<I', 18) + blob[20:],
                'silent': blob[:44] + bytes(len(blob) - 44),
            }
            for what, bad in cases.items():
                with self.subTest(what):
                    faults = cc.Faults()
                    cc.check_wav(self.write(tmp, 'bad.WAV', bad), faults)
                    self.assertTrue(faults, what)

    def test_loop_seam(self):
        t = np.arange(22050) / 22050
        with tempfile.TemporaryDirectory() as tmp:
            whole = os.path.join(tmp, 'whole.WAV')
            wavio.write(whole, 0.5 * np.sin(2 * np.pi * 441 * t), 22050)   # whole periods: joins
            cut = os.path.join(tmp, 'cut.WAV')
            wavio.write(cut, 0.5 * np.sin(2 * np.pi * 441 * t[:-12]), 22050)  # ends at a crest
            faults = cc.Faults()
            cc.check_wav(whole, faults, looped=True)
            self.assertEqual(list(faults), [])
            cc.check_wav(cut, faults, looped=True)
            self.assertTrue(faults)


class MazeTest(unittest.TestCase):
    GOOD = ['AAAAAAAAAAAAAAA', 'S.............E', '...............', '....AAAA.......', '....A..A.......',
            '....A..A...M...', '...............', '.AA.........AA.', '...............', '...............']

    def faults_of(self, rows):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, 'maze1.lev')
            with open(path, 'w') as f:
                f.write('\n'.join(rows) + '\n')
            faults = cc.Faults()
            cc.check_maze(path, faults)
            return faults

    def test_levels(self):
        def with_row(r, text):
            rows = list(self.GOOD)
            rows[r] = text
            return rows
        cases = {
            'good': (self.GOOD, False),
            'short row': (with_row(3, '....AAAA'), True),
            'nine rows': (self.GOOD[:9], True),
            'two starts': (with_row(8, 'S..............'), True),
            'no exit': (with_row(1, 'S..............'), True),
            'unreachable cell': (with_row(5, '....A.AA...M...')[:4] + ['....A.AA.......'] + with_row(5, '....AAAA...M...')[5:], True),
            'no room for the key': (['AAAAAAAAAAAAAAA', 'S.............E'] + ['.A.A.A.A.A.A.A.'] * 8, True),
        }
        for what, (rows, bad) in cases.items():
            with self.subTest(what):
                self.assertEqual(bool(self.faults_of(rows)), bad, list(self.faults_of(rows)))


class FontTest(unittest.TestCase):
    def test_font_passes_and_damage_is_found(self):
        # A small font: every printable character a 5 x 7 box with its code's low bits in the middle row.
        height, ascent = 9, 7
        cells = {}
        for code in list(range(32, 127)) + list(range(160, 256)):
            rows = [[0] * 6 for _ in range(height)]
            for x in range(5):
                rows[0][x] = rows[6][x] = 1
                rows[3][x] = (code >> x) & 1
            cells[code] = (6, rows)
        blob = mkfonts.fgf_bytes(height, ascent, cells)
        self.assertEqual(mkfonts.read_fgf(blob), (height, ascent, cells))
        cases = {
            'good': (blob, False),
            'bad magic': (b'FGF2' + blob[4:], True),
            'ascent above height': (blob[:5] + bytes([height + 1]) + blob[6:], True),
            'cut short': (blob[:-40], True),
            'glyph missing': (blob[:8 + 8 * 65] + bytes(8) + blob[8 + 8 * 66:], True),
        }
        with tempfile.TemporaryDirectory() as tmp:
            for what, (data, bad) in cases.items():
                with self.subTest(what):
                    path = os.path.join(tmp, 'f.fgf')
                    with open(path, 'wb') as f:
                        f.write(data)
                    faults = cc.Faults()
                    cc.check_fgf(path, faults)
                    self.assertEqual(bool(faults), bad, list(faults))


class HoverBalloon(unittest.TestCase):
    """Hover texts wrapped as the balloon wraps them, in a font whose letters
    are 8 pixels wide and whose blank is 4."""
    cells = {c: (8 if chr(c) != ' ' else 4,) for c in range(32, 127)}

    def test_texts_that_fit_and_texts_that_do_not(self):
        cases = [
            ('Toggle Printing', False),      # two lines of one word each
            ('Concentration', True),         # 13 letters and two blanks: 112 > 108
            ('Supercalifragilistic', True),  # one word wider than the room
            ('a b c d e f g h i j k l m n o p q r s t u v w x y', True),  # more lines than the balloon holds
            (' Easy ', False),
        ]
        for text, bad in cases:
            with self.subTest(text):
                self.assertEqual(bool(mkfonts.hover_faults(self.cells, [text])), bad)

    def test_the_shipped_list_reads_quoted_blanks(self):
        with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
            f.write('# comment\nPlay\n" Hard "\n\n')
        try:
            self.assertEqual(mkfonts.read_hovertexts(f.name), ['Play', ' Hard '])
        finally:
            os.unlink(f.name)


if __name__ == '__main__':
    unittest.main()
