/*
 * Builds BMP files in memory from a BmpSpec, writes them out and shows them with kit::showbmp. The
 * tests then check each drawn pixel against the colour the spec predicts, and check that nothing
 * outside the picture changed. They cover each uncompressed layout, placement and cutting at the
 * page edges, the return code for each kind of bad file, and a last row stored without its
 * padding.
 */
#include "picturetest.h"

namespace {

using namespace picturetest;

// Aggregate order is bpp, width, height, topdown, core, compression, so {8, 4, 2} is an 8-bit
// picture 4 wide and 2 high. The defaults give a 5x3 24-bit bottom-up picture with a 40-byte
// header.
struct BmpSpec {
  int bpp = 24;
  int width = 5;
  int height = 3;
  bool topdown = false;
  bool core = false;  // the 12-byte header of the oldest BMPs
  int compression = 0;
};

// Pixel (x, y) of the test picture: an index for palette layouts, else a colour.
int indexat(const BmpSpec& s, int x, int y) { return (x * 7 + y * 3) % (1 << (s.bpp > 8 ? 8 : s.bpp)); }
// An entry depends only on its index, so every palette depth shares one table and expected() can
// predict colours without the file.
Rgb paletteentry(int i) { return colourat(i, 2); }
// Palette layouts are checked through the table, so a wrong index and a wrong table read both show
// up as wrong colours.
Rgb expected(const BmpSpec& s, int x, int y) {
  return s.bpp <= 8 ? paletteentry(indexat(s, x, y)) : colourat(x, y, 3);
}

// The layout is a 14-byte file header, the info header, a full 2^bpp colour table, then rows
// padded to 4 bytes. For the default 24-bit width 5: stride (5*24+31)/32*4 = 16 and pixel offset
// 14+40 = 54.
Bytes makebmp(const BmpSpec& s) {
  const int hsize = s.core ? 12 : 40;
  const int entry = s.core ? 3 : 4;
  // Depths above 8 get no table. Depth 2 still gets 4 entries, so the "2 bits" case fails on its
  // depth and not on a missing table.
  const int colours = s.bpp <= 8 ? 1 << s.bpp : 0;
  const std::size_t stride = static_cast<std::size_t>((s.width * s.bpp + 31) / 32) * 4;
  // For an 8-bit core file the table runs 256 three-byte entries: off = 14 + 12 + 768 = 794.
  const std::size_t off = 14 + hsize + colours * entry;
  Bytes b(off + stride * s.height, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<std::uint32_t>(b.size()));
  put32(b, 10, static_cast<std::uint32_t>(off));
  put32(b, 14, static_cast<std::uint32_t>(hsize));
  // The core header has 16-bit sizes and no compression field, so topdown and compression are
  // ignored there.
  if (s.core) {
    put16(b, 18, s.width);
    put16(b, 20, s.height);
    put16(b, 22, 1);
    put16(b, 24, s.bpp);
  } else {
    put32(b, 18, static_cast<std::uint32_t>(s.width));
    put32(b, 22, static_cast<std::uint32_t>(s.topdown ? -s.height : s.height));
    put16(b, 26, 1);
    put16(b, 28, s.bpp);
    // The colour count at offset 46 stays zero, so the decoder falls back to 2^bpp entries.
    put32(b, 30, static_cast<std::uint32_t>(s.compression));
  }
  for (int i = 0; i < colours; ++i) {
    Rgb c = paletteentry(i);
    std::size_t at = 14 + hsize + i * entry;
    b[at] = static_cast<std::uint8_t>(c.b);
    b[at + 1] = static_cast<std::uint8_t>(c.g);
    b[at + 2] = static_cast<std::uint8_t>(c.r);
  }
  for (int y = 0; y < s.height; ++y) {
    // A bottom-up file stores the last picture row first: with height 4, picture row 0 is file row
    // 3.
    int filerow = s.topdown ? y : s.height - 1 - y;
    std::uint8_t* row = &b[off + filerow * stride];
    for (int x = 0; x < s.width; ++x) {
      int i = indexat(s, x, y);
      switch (s.bpp) {
        // The leftmost pixel sits in the most significant bits: at 1 bit, x = 9 goes to byte 1
        // with shift 6, and at 4 bits an even x takes the high nibble.
        case 1: row[x / 8] |= static_cast<std::uint8_t>(i << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<std::uint8_t>(i << ((x & 1) ? 0 : 4)); break;
        case 8: row[x] = static_cast<std::uint8_t>(i); break;
        case 24: {
          // Each 24-bit pixel is stored blue, green, red.
          Rgb c = colourat(x, y, 3);
          row[3 * x] = static_cast<std::uint8_t>(c.b);
          row[3 * x + 1] = static_cast<std::uint8_t>(c.g);
          row[3 * x + 2] = static_cast<std::uint8_t>(c.r);
        }
      }
    }
  }
  return b;
}

class Bmp : public OnPage {};

// Odd widths make each row's padding non-trivial; for example, 13 pixels at 1 bit use 2 bytes of a
// 4-byte stride.
TEST_F(Bmp, UncompressedLayoutsBottomUpAndTopDown) {
  BmpSpec cases[] = {
      {1, 13, 4, false, false}, {4, 9, 5, false, false}, {8, 6, 3, false, false}, {24, 7, 4, false, false},
      {1, 13, 4, true, false},  {4, 9, 5, true, false},  {8, 6, 3, true, false},  {24, 7, 4, true, false},
      {8, 6, 3, false, true},   {24, 5, 2, false, true},
  };
  for (const BmpSpec& s : cases) {
    writebytes("t.bmp", makebmp(s));
    fill(0xFFFF);
    kit::moveto(100, 50);
    // Flag 2 puts the picture's upper-left corner at the position set by moveto. The file was
    // written as "t.bmp", and the call must still find it under this name.
    ASSERT_EQ(kit::showbmp("T.BMP", 2), 0);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        Rgb c = expected(s, x, y);
        ASSERT_EQ(at(100 + x, 50 + y), kit::colourvalue(c.r, c.g, c.b))
            << "bpp " << s.bpp << (s.topdown ? " top-down" : "") << (s.core ? " core" : "") << " at " << x << ","
            << y;
      }
    // The white fill must survive everywhere outside the picture's box, which catches rows drawn
    // at the wrong height.
    EXPECT_EQ(changedoutside(0xFFFF, 100, 100 + s.width - 1, 50, 50 + s.height - 1), 0);
  }
}

TEST_F(Bmp, WithoutFlagTwoTheUpperLeftCornerIsAtTheOrigin) {
  BmpSpec s;
  writebytes("t.bmp", makebmp(s));
  // Without flag 2 the position (300, 300) is ignored.
  kit::moveto(300, 300);
  ASSERT_EQ(kit::showbmp("t.bmp", 0), 0);
  Rgb c = expected(s, 0, 0);
  EXPECT_EQ(at(0, 0), kit::colourvalue(c.r, c.g, c.b));
  EXPECT_EQ(changedoutside(0, 0, s.width - 1, 0, s.height - 1), 0);
}

TEST_F(Bmp, PicturesPastThePageEdgeAreCut) {
  BmpSpec s{24, 40, 30};
  writebytes("t.bmp", makebmp(s));
  // Only the 20x10 corner fits on the 800x600 page, so page pixel (799, 599) is picture pixel (19,
  // 9); at (-30, -20), page (0, 0) is picture pixel (30, 20).
  kit::moveto(780, 590);
  ASSERT_EQ(kit::showbmp("t.bmp", 2), 0);
  Rgb c = expected(s, 19, 9);
  EXPECT_EQ(at(799, 599), kit::colourvalue(c.r, c.g, c.b));
  kit::moveto(-30, -20);
  ASSERT_EQ(kit::showbmp("t.bmp", 2), 0);
  c = expected(s, 30, 20);
  EXPECT_EQ(at(0, 0), kit::colourvalue(c.r, c.g, c.b));
}

// Codes: 1 unreadable file, 2 not a BMP or damaged, 3 a layout not drawn, 4 compressed, 5 too
// large. The 30-byte cut leaves fewer than 14 + 40 bytes for the header, and a header size of 4000
// runs past the file.
TEST_F(Bmp, ErrorCodes) {
  Bytes good = makebmp({});
  Bytes notbmp = good;
  notbmp[1] = 'X';
  Bytes oddheader = good;
  // A size of 20 is neither 12 nor 40 or more.
  put32(oddheader, 14, 20);
  Bytes hugeheader = good;
  put32(hugeheader, 14, 4000);
  Bytes zerowide = good;
  put32(zerowide, 18, 0);
  Bytes huge = good;
  // A width of 2^20 passes the header checks but exceeds the 2^16 side limit.
  put32(huge, 18, 1 << 20);
  // The claimed count is capped to 256 and then to the room before the pixels, so the file still
  // decodes with code 0.
  Bytes paletteout = makebmp({8, 4, 2});
  put32(paletteout, 46, 100000);  // claims more colours than the file holds
  struct Case {
    const char* what;
    Bytes file;
    int code;
  } cases[] = {
      {"good", good, 0},
      {"no BM", notbmp, 2},
      {"short header", Bytes(good.begin(), good.begin() + 30), 2},
      {"unknown header size", oddheader, 2},
      {"header past the end", hugeheader, 2},
      {"pixels end early", Bytes(good.begin(), good.end() - 4), 2},
      {"16 bits", makebmp({16}), 3},
      {"32 bits", makebmp({32}), 3},
      {"32 bits with bit fields", makebmp({32, 5, 3, false, false, 3}), 3},
      {"2 bits", makebmp({2}), 3},
      {"zero width", zerowide, 3},
      {"run-length 8", makebmp({8, 4, 4, false, false, 1}), 4},
      {"run-length 4", makebmp({4, 4, 4, false, false, 2}), 4},
      {"too large", huge, 5},
      {"colour table claims too much", paletteout, 0},
  };
  for (const Case& c : cases) {
    writebytes("case.bmp", c.file);
    EXPECT_EQ(kit::showbmp("case.bmp", 0), c.code) << c.what;
  }
  EXPECT_EQ(kit::showbmp("missing.bmp", 0), 1);
}

TEST_F(Bmp, LastRowMayOmitItsPadding) {
  // The stride is 16 for 15 used bytes. Picture row 0 is the last file row, so pixel (4, 0) is
  // read from the final bytes that remain after the pop.
  BmpSpec s{24, 5, 2};  // 15 bytes of pixels in a 16-byte row
  Bytes f = makebmp(s);
  f.pop_back();
  writebytes("t.bmp", f);
  EXPECT_EQ(kit::showbmp("t.bmp", 0), 0);
  Rgb c = expected(s, 4, 0);
  EXPECT_EQ(at(4, 0), kit::colourvalue(c.r, c.g, c.b));
}

}  // namespace
