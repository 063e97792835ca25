/*
 * Tests the PCX codec through the kit's file calls: files built by hand in each layout the decoder
 * draws, round trips through savepcx, showpcx and pcxhead, placement with and without flag 2,
 * clipping at the page edges, error codes, and rows kept when data ends early. The tests index the
 * fixture's page as 800 pixels a row.
 */
#include "picturetest.h"

namespace {

using namespace picturetest;

// A PCX file from raw scan lines (planes one after the other in each line),
// run-length encoded with runs that may cross lines when `crosslines`.
Bytes makepcx(int bpp, int planes, int width, int height, int bpl, const Bytes& lines, bool crosslines = false,
              int xmin = 0, int ymin = 0) {
  // The header starts as 128 zeros, so the 16-colour header palette is black unless a test writes
  // it.
  Bytes b(128, 0);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;
  b[3] = static_cast<std::uint8_t>(bpp);
  put16(b, 4, xmin);
  put16(b, 6, ymin);
  put16(b, 8, xmin + width - 1);
  put16(b, 10, ymin + height - 1);
  b[65] = static_cast<std::uint8_t>(planes);
  put16(b, 66, bpl);
  std::size_t linebytes = static_cast<std::size_t>(bpl) * planes;
  std::size_t i = 0;
  while (i < lines.size()) {
    // Without crosslines a run stops at the end of the current line of bpl * planes bytes: with
    // 8-byte lines and i = 5, stop is 8.
    std::size_t stop = crosslines ? lines.size() : (i / linebytes + 1) * linebytes;
    std::size_t run = 1;
    while (i + run < stop && run < 63 && lines[i + run] == lines[i]) ++run;
    // Every byte goes out as a run pair, even a run of one, so bytes of 0xC0 and above never
    // appear as literals; the count fits the low six bits, hence at most 63.
    b.push_back(static_cast<std::uint8_t>(0xC0 | run));
    b.push_back(lines[i]);
    i += run;
  }
  return b;
}

// Marker 12 then 768 bytes; colours beyond the list are black. decodepcx reads the palette from
// the file's last 768 bytes.
void appendpalette(Bytes& b, const std::vector<Rgb>& colours) {
  b.push_back(12);
  for (int i = 0; i < 256; ++i) {
    Rgb c = i < static_cast<int>(colours.size()) ? colours[i] : Rgb{0, 0, 0};
    b.push_back(static_cast<std::uint8_t>(c.r));
    b.push_back(static_cast<std::uint8_t>(c.g));
    b.push_back(static_cast<std::uint8_t>(c.b));
  }
}

class Pcx : public OnPage {};

TEST_F(Pcx, SavedRegionComesBackAtItsOwnPlacePixelExact) {
  // Every component value appears, including bytes >= 0xC0 that must be
  // written as runs, and long runs that must be split at 63.
  for (int y = 100; y < 140; ++y)
    for (int x = 200; x < 333; ++x) {
      // Rows below 120 take x * 499 + y * 7 cut to 16 bits; later rows are 0xFFFF for x 200 to
      // 299, a 100-byte run of 255 in every plane, then 0xC0C0, whose bytes are in the marker
      // range.
      kit::Pixel v = static_cast<kit::Pixel>(y < 120 ? (x * 499 + y * 7) : (x < 300 ? 0xFFFF : 0xC0C0));
      kit::pagepixels(page)[y * 800 + x] = v;
    }
  std::vector<kit::Pixel> before(kit::pagepixels(page), kit::pagepixels(page) + 800 * 600);
  ASSERT_EQ(kit::savepcx("Region.pcx", 200, 332, 100, 139), 0);
  fill(0x0841);
  // The name differs in case from the one saved; readfile finds names without regard to case.
  ASSERT_EQ(kit::showpcx("region.PCX", 0), 0);  // no flag 2: the header's position
  for (int y = 100; y < 140; ++y)
    for (int x = 200; x < 333; ++x) ASSERT_EQ(at(x, y), before[y * 800 + x]) << x << "," << y;
  EXPECT_EQ(changedoutside(0x0841, 200, 332, 100, 139), 0);
  int w = 0, h = 0;
  EXPECT_EQ(kit::pcxhead("region.pcx", w, h), 0);
  // 332 - 200 + 1 columns and 139 - 100 + 1 rows.
  EXPECT_EQ(w, 133);
  EXPECT_EQ(h, 40);
}

TEST_F(Pcx, SavedFileIsVersion5With24BitPlanesWidenedAndNoPalette) {
  // One pixel of each extreme component value.
  kit::Pixel* p = kit::pagepixels(page);
  // The planes then hold red 255, 8, 131; green 4, 255, 129; blue 131, 0, 255. Width 3 is padded
  // to 4 bytes a plane, so bytes 3, 7 and 11 are zero.
  p[0] = static_cast<kit::Pixel>((31 << 11) | (1 << 5) | 16);
  p[1] = static_cast<kit::Pixel>((1 << 11) | (63 << 5) | 0);
  p[2] = static_cast<kit::Pixel>((16 << 11) | (32 << 5) | 31);
  ASSERT_EQ(kit::savepcx("three.pcx", 0, 2, 0, 0), 0);
  Bytes f = readbytes("three.pcx");
  ASSERT_GE(f.size(), 128u);
  EXPECT_EQ(f[0], 10);
  EXPECT_EQ(f[1], 5);
  EXPECT_EQ(f[2], 1);
  EXPECT_EQ(f[3], 8);
  EXPECT_EQ(f[65], 3);
  EXPECT_EQ(f[66] | (f[67] << 8), 4);  // even bytes per line
  // Decode the single line by hand: R plane, G plane, B plane, 4 bytes each.
  Bytes line;
  for (std::size_t i = 128; i < f.size();) {
    int n = 1;
    std::uint8_t v = f[i];
    // Top two bits set: a run whose count is the low six bits; otherwise one literal byte.
    if ((v & 0xC0) == 0xC0) {
      n = v & 0x3F;
      v = f[i + 1];
      i += 2;
    } else {
      ++i;
    }
    line.insert(line.end(), n, v);
  }
  // No palette follows: the run-length data is the whole rest of the file.
  ASSERT_EQ(line.size(), 12u);
  EXPECT_EQ((Bytes{line[0], line[1], line[2]}), (Bytes{255, 8, 16 * 255 / 31}));
  EXPECT_EQ((Bytes{line[4], line[5], line[6]}), (Bytes{4, 255, 32 * 255 / 63}));
  EXPECT_EQ((Bytes{line[8], line[9], line[10]}), (Bytes{16 * 255 / 31, 0, 255}));
}

TEST_F(Pcx, FlagTwoPlacesAtTheGraphicsPositionAndThePageClipsTheRest) {
  kit::Pixel* p = kit::pagepixels(page);
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 10; ++y) p[y * 800 + x] = static_cast<kit::Pixel>(1 + x + 20 * y);
  ASSERT_EQ(kit::savepcx("small.pcx", 0, 19, 0, 9), 0);
  fill(0);
  kit::moveto(790, 595);
  // At (790, 595) only 10 columns and 5 rows fit on the page; drawrow cuts the columns and
  // decodepcx stops at the first row below the page.
  ASSERT_EQ(kit::showpcx("small.pcx", 2), 0);
  EXPECT_EQ(at(790, 595), 1);
  // Source pixel (9, 4): 1 + 9 + 80.
  EXPECT_EQ(at(799, 599), 1 + 9 + 20 * 4);
  EXPECT_EQ(changedoutside(0, 790, 799, 595, 599), 0);
  kit::moveto(-5, -3);
  fill(0);
  ASSERT_EQ(kit::showpcx("small.pcx", 2), 0);
  // decodepcx skips the first 3 rows and visible() starts at column 5, so (0, 0) shows source (5,
  // 3) and 15 x 7 pixels are drawn.
  EXPECT_EQ(at(0, 0), 1 + 5 + 20 * 3);
  EXPECT_EQ(changedoutside(0, 0, 14, 0, 6), 0);
}

TEST_F(Pcx, EightBitWithPaletteAtTheEnd) {
  std::vector<Rgb> colours(256);
  for (int i = 0; i < 256; ++i) colours[i] = colourat(i, 0);
  const int w = 7, h = 5, bpl = 8;
  Bytes lines(static_cast<std::size_t>(bpl) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) lines[y * bpl + x] = static_cast<std::uint8_t>((x * 37 + y * 91) & 255);
  // Runs crossing lines rely on RleReader keeping runleft between fill calls.
  for (bool cross : {false, true}) {
    Bytes f = makepcx(8, 1, w, h, bpl, lines, cross, 30, 40);
    appendpalette(f, colours);
    writebytes("pal.pcx", f);
    fill(0);
    ASSERT_EQ(kit::showpcx("pal.pcx", 0), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgb c = colours[lines[y * bpl + x]];
        // colourvalue agrees with rgb565 for components in 0 to 255: both keep the top 5, 6 and 5
        // bits.
        ASSERT_EQ(at(30 + x, 40 + y), kit::colourvalue(c.r, c.g, c.b)) << x << "," << y << " cross " << cross;
      }
  }
}

TEST_F(Pcx, SmallIndexLayoutsUseTheHeaderPalette) {
  // 1 bit in 4 planes (16 colours) and 4 bits in one plane, same picture.
  const int w = 10, h = 2;
  std::uint8_t index[h][w];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) index[y][x] = static_cast<std::uint8_t>((x + 3 * y) & 15);
  // Planar: bit p of an index in plane p, most significant bit first, 2 bytes a plane and 8 a
  // line. Packed: two 4-bit indexes a byte, the left one high, 5 bytes used of 6.
  Bytes planar(2 * 4 * h, 0), packed(6 * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      for (int p = 0; p < 4; ++p)
        if (index[y][x] & (1 << p)) planar[y * 8 + p * 2 + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      packed[y * 6 + x / 2] |= static_cast<std::uint8_t>(index[y][x] << ((x & 1) ? 0 : 4));
    }
  for (int variant = 0; variant < 2; ++variant) {
    Bytes f = variant == 0 ? makepcx(1, 4, w, h, 2, planar) : makepcx(4, 1, w, h, 6, packed);
    // The header palette is 16 entries of three bytes from byte 16.
    for (int i = 0; i < 16; ++i) {
      Rgb c = colourat(i, 1);
      f[16 + 3 * i] = static_cast<std::uint8_t>(c.r);
      f[17 + 3 * i] = static_cast<std::uint8_t>(c.g);
      f[18 + 3 * i] = static_cast<std::uint8_t>(c.b);
    }
    writebytes("ega.pcx", f);
    fill(0);
    ASSERT_EQ(kit::showpcx("ega.pcx", 0), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgb c = colourat(index[y][x], 1);
        ASSERT_EQ(at(x, y), kit::colourvalue(c.r, c.g, c.b)) << "variant " << variant << " at " << x << "," << y;
      }
  }
}

TEST_F(Pcx, ErrorCodes) {
  // 8 bits in 3 planes, 4 x 2 pixels: 24 data bytes.
  Bytes good = makepcx(8, 3, 4, 2, 4, Bytes(24, 0x55));
  Bytes notpcx = good;
  notpcx[0] = 11;
  Bytes twoplanes = good;
  twoplanes[65] = 2;
  Bytes narrow = good;
  put16(narrow, 66, 3);  // fewer bytes per line than pixels
  Bytes backwards = good;
  put16(backwards, 8, 0);
  put16(backwards, 4, 5);
  // 128 header bytes plus two 2-byte runs is below the 128 + 769 an 8-bit palette file needs.
  Bytes eightbitnopalette = makepcx(8, 1, 4, 2, 4, Bytes(8, 1));
  struct Case {
    const char* what;
    Bytes file;
    int code;
  } cases[] = {
      {"whole", good, 0},
      {"not a PCX", notpcx, 2},
      {"short header", Bytes(good.begin(), good.begin() + 100), 2},
      {"data ends early", Bytes(good.begin(), good.end() - 1), 2},
      {"two planes of 8 bits", twoplanes, 3},
      {"bytes per line too few", narrow, 3},
      {"xmax before xmin", backwards, 3},
      {"8-bit without room for a palette", eightbitnopalette, 2},
  };
  for (const Case& c : cases) {
    writebytes("case.pcx", c.file);
    EXPECT_EQ(kit::showpcx("case.pcx", 0), c.code) << c.what;
  }
  EXPECT_EQ(kit::showpcx("missing.pcx", 0), 1);
  int w, h;
  EXPECT_EQ(kit::pcxhead("missing.pcx", w, h), 1);
}

TEST_F(Pcx, DataEndingEarlyKeepsTheRowsAlreadyDrawn) {
  Bytes lines(3 * 4 * 3, 200);
  Bytes f = makepcx(8, 3, 4, 3, 4, lines);
  // Each 12-byte line is one run pair, so dropping 2 bytes leaves the third line with no data;
  // rows 0 and 1 are drawn first.
  f.resize(f.size() - 2);  // the last line is short
  writebytes("cut.pcx", f);
  EXPECT_EQ(kit::showpcx("cut.pcx", 0), 2);
  EXPECT_EQ(at(0, 0), kit::colourvalue(200, 200, 200));
  EXPECT_EQ(at(3, 1), kit::colourvalue(200, 200, 200));
}

TEST_F(Pcx, NothingIsDrawnWithoutAnActivePage) {
  ASSERT_EQ(kit::savepcx("a.pcx", 0, 9, 0, 9), 0);
  kit::closepage();
  EXPECT_EQ(kit::savepcx("b.pcx", 0, 9, 0, 9), 1);
  // With no active page the canvas has no pixels and drawrow drops each row, yet decodepcx still
  // returns 0.
  EXPECT_EQ(kit::showpcx("a.pcx", 0), 0);
}

}  // namespace
