/*
 * Tests the .fgf font code. makefgf builds font files in memory from glyph pictures. The Fonts
 * fixture loads one on a fresh 100 x 40 page, expects it as font 1, and selects it. Tests measure
 * and draw text, comparing the page as a '#'/'.' picture, and check numbering, selection, freeing
 * and a full table. FontFiles writes files to disk for fontload and feeds broken files through
 * both loaders, expecting each to be refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "scratchdir.h"

namespace {

// Builds an .fgf file from glyph pictures: one string per cell row, '#' set.
struct Glyph {
  int advance;
  std::vector<std::string> rows;
};

// The 2056-byte header starts all zero, so every code not in glyphs has width 0. Each glyph's
// bitmap is appended at the current end and its offset recorded; rows or columns the picture does
// not give stay clear.
std::vector<std::uint8_t> makefgf(int height, int ascent, const std::map<int, Glyph>& glyphs) {
  std::vector<std::uint8_t> f(2056, 0);
  f[0] = 'F', f[1] = 'G', f[2] = 'F', f[3] = '1';
  f[4] = static_cast<std::uint8_t>(height);
  f[5] = static_cast<std::uint8_t>(ascent);
  for (const auto& [code, g] : glyphs) {
    const std::uint32_t off = static_cast<std::uint32_t>(f.size());
    std::uint8_t* e = &f[8 + code * 8];
    e[0] = g.advance & 0xFF, e[1] = g.advance >> 8;
    e[4] = off & 0xFF, e[5] = (off >> 8) & 0xFF, e[6] = (off >> 16) & 0xFF, e[7] = off >> 24;
    const int stride = (g.advance + 7) / 8;
    for (int r = 0; r < height; ++r) {
      std::vector<std::uint8_t> bytes(stride, 0);
      // The advance is also the bitmap width: 'W' (10) gets 2 bytes a row, with columns 8 and 9
      // taking bits 0x80 and 0x40 of the second byte.
      for (int c = 0; c < g.advance && r < static_cast<int>(g.rows.size()); ++c)
        if (c < static_cast<int>(g.rows[r].size()) && g.rows[r][c] == '#') bytes[c / 8] |= 0x80 >> (c % 8);
      f.insert(f.end(), bytes.begin(), bytes.end());
    }
  }
  return f;
}

// Height 4, ascent 3: row 3 is the descender row.
const std::map<int, Glyph> kGlyphs = {
    {'A', {3, {".#.", "#.#", "###", "..."}}},
    {'g', {2, {"..", "##", ".#", "##"}}},
    {' ', {2, {}}},
    {'W', {10, {"#........#", "#...##...#", ".##....##.", ".........."}}},
    {127, {5, {"#####", "#####", "#####", "#####"}}},
    {'x', {4, {"####", "####", "####", "####"}}},
    {0xE9, {1, {"#", ".", "#", "."}}},
};

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::freeall();
    page_ = kit::allocpage(100, 40);
    kit::setpage(page_);
    kit::setcolour(0xFFFF);
    bytes_ = makefgf(4, 3, kGlyphs);
    font_ = kit::fontloadbytes(bytes_.data(), bytes_.size());
    kit::fontselect(font_);
  }
  void TearDown() override { kit::freeall(); }
  // The page as text, '#' for set pixels, rows y0..y1 and columns x0..x1.
  std::string picture(int x0, int x1, int y0, int y1) const {
    std::string s;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) s += kit::pagepixels(page_)[y * 100 + x] ? '#' : '.';
      s += '\n';
    }
    return s;
  }
  int page_ = -1, font_ = 0;
  std::vector<std::uint8_t> bytes_;
};

TEST_F(Fonts, WidthsSkipControlSequencesAndMissingGlyphs) {
  ASSERT_EQ(font_, 1);
  // The x after a 127 is the second byte of a control sequence and is not counted. A trailing 127
  // adds nothing, and Q has no glyph. "A g" is 3 + 2 + 2.
  struct Case {
    const char* text;
    int width;
  } cases[] = {
      {"", 0},          {"A", 3},          {"Ag", 5},         {"A g", 7},   {"W", 10},
      {"\x7fxA", 3},    {"A\x7f", 3},      {"\x7f\x7f", 0},   {"x", 4},     {"Q", 0},
      {"\xe9\xe9", 2},  // 8-bit codes have their own glyphs
  };
  for (const Case& c : cases) EXPECT_EQ(kit::textwidth(c.text), c.width) << '"' << c.text << '"';
  EXPECT_EQ(kit::textheight(), 4);
}

TEST_F(Fonts, DrawsOnTheReferenceLineAndAdvances) {
  kit::moveto(2, 5);
  kit::drawtextfree("Ag\x7fxW");
  // The x after 127 is skipped, so only A, g and W advance.
  EXPECT_EQ(kit::posx(), 2 + 3 + 2 + 10);
  EXPECT_EQ(kit::posy(), 5);
  // The top row is 5 - 3 + 1 = 3; A covers columns 2-4, g 5-6 and W 7-16.
  EXPECT_EQ(picture(0, 18, 2, 7),
            "...................\n"
            "...#...#........#..\n"  // row 3 = 5 - ascent + 1
            "..#.####...##...#..\n"
            "..###.#.##....##...\n"  // the reference line, row 5
            ".....##............\n"  // descender row
            "...................\n");
}

TEST_F(Fonts, ClippedDrawKeepsToTheClipAndFreeDrawOnlyToThePage) {
  // Clip columns 3-9 and rows 4-5, which are glyph rows 1 and 2 with the position at (2, 5).
  kit::setclip(3, 9, 4, 5);
  kit::moveto(2, 5);
  kit::drawtextclipped("AW");
  // The position advances by 3 + 10 even where nothing is drawn.
  EXPECT_EQ(kit::posx(), 15);
  EXPECT_EQ(picture(0, 15, 2, 7),
            "................\n"
            "................\n"
            "....##...#......\n"
            "...##.##........\n"
            "................\n"
            "................\n");
  kit::erase();
  // The top row works out to 0. W spans columns 95-104, of which only 95-99 are on the page, while
  // A at 105 is off it entirely.
  kit::moveto(95, 2);  // over the right and top edges of the page
  kit::drawtextfree("WA");
  EXPECT_EQ(picture(93, 99, 0, 3),
            "..#....\n"
            "..#...#\n"
            "...##..\n"
            ".......\n");
  // drawtext works out rows and columns in 64 bits, so these extremes cut away every row or
  // column.
  kit::moveto(-1000000, 2000000000);  // far off: nothing, no fault
  kit::drawtextfree("WWWW");
  kit::moveto(2000000000, 10);
  kit::drawtextclipped("WWWW");
}

TEST_F(Fonts, SelectingAndFreeing) {
  auto other = makefgf(9, 7, {{'A', {6, {"######"}}}});
  int second = kit::fontloadbytes(other.data(), other.size());
  EXPECT_EQ(second, 2);
  kit::fontselect(second);
  EXPECT_EQ(kit::textheight(), 9);
  EXPECT_EQ(kit::textwidth("A"), 6);
  kit::fontselect(77);  // no font there: the current one stays
  kit::fontselect(0);
  kit::fontselect(300);
  EXPECT_EQ(kit::fontcurrent(), second);
  kit::fontfree(font_);
  EXPECT_EQ(kit::fontcurrent(), second);
  EXPECT_EQ(kit::fontloadbytes(bytes_.data(), bytes_.size()), 1);  // a freed number is used again
  kit::fontfree(second);
  // Freeing the selected font sets the current number back to 0.
  EXPECT_EQ(kit::fontcurrent(), 0);
  EXPECT_EQ(kit::textwidth("A"), 0);
  EXPECT_EQ(kit::textheight(), 0);
  kit::moveto(0, 10);
  kit::drawtextfree("A");  // no font: nothing drawn
  EXPECT_EQ(picture(0, 99, 0, 39).find('#'), std::string::npos);
  kit::fontfreeall();
  kit::fontselect(1);
  EXPECT_EQ(kit::fontcurrent(), 0);
}

TEST_F(Fonts, AllNumbersTaken) {
  // font_ already holds 1, so these loads take 2 to 256 and the next finds no free number.
  for (int n = 2; n <= 256; ++n) ASSERT_EQ(kit::fontloadbytes(bytes_.data(), bytes_.size()), n);
  EXPECT_EQ(kit::fontloadbytes(bytes_.data(), bytes_.size()), 0);
}

class FontFiles : public InScratchDir {
 protected:
  void SetUp() override { kit::freeall(); }
  void TearDown() override { kit::freeall(); }
  static void write(const char* name, const std::vector<std::uint8_t>& b) {
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    // An empty vector writes nothing, leaving a zero-length file for the "empty" case.
    if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
  }
};

TEST_F(FontFiles, LoadsFromAFile) {
  write("font1.fgf", makefgf(4, 3, kGlyphs));
  int f = kit::fontload("font1.fgf");
  EXPECT_EQ(f, 1);
  kit::fontselect(f);
  EXPECT_EQ(kit::textwidth("AW"), 13);
  EXPECT_EQ(kit::fontload("FONT1.FGF"), 2);  // names are matched without regard to case
  EXPECT_EQ(kit::fontload("missing.fgf"), 0);
  EXPECT_EQ(kit::fontload(nullptr), 0);
  EXPECT_EQ(kit::fontload("."), 0);  // a directory
}

TEST_F(FontFiles, BadFilesAreRefused) {
  const auto good = makefgf(4, 3, kGlyphs);
  auto with = [&](auto change) {
    auto b = good;
    change(b);
    return b;
  };
  auto setoffset = [](std::vector<std::uint8_t>& b, int code, std::uint32_t off) {
    for (int i = 0; i < 4; ++i) b[8 + code * 8 + 4 + i] = static_cast<std::uint8_t>(off >> (8 * i));
  };
  // 2055 bytes is one short of the header and table. Cutting the last byte shortens the bitmap of
  // 0xE9, the last one appended. An offset of 0xFFFFFFFF plus 4 would wrap to a small value in 32
  // bits. Setting the high byte of x's width makes it 0xFF04, and 4 rows of 8161 bytes pass the
  // end.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
      {"table cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 2055)},
      {"bitmaps cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"magic", with([](auto& b) { b[3] = '2'; })},
      {"height 0", with([](auto& b) { b[4] = 0; })},
      {"ascent 0", with([](auto& b) { b[5] = 0; })},
      {"ascent above height", with([](auto& b) { b[5] = 5; })},
      {"glyph past the end", with([&](auto& b) { setoffset(b, 'A', static_cast<std::uint32_t>(good.size())); })},
      {"glyph offset wraps", with([&](auto& b) { setoffset(b, 'A', 0xFFFFFFFFu); })},
      {"wide glyph past the end", with([](auto& b) { b[8 + 'x' * 8 + 1] = 0xFF; })},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::fontloadbytes(c.bytes.data(), c.bytes.size()), 0) << c.what;
    write("bad.fgf", c.bytes);
    EXPECT_EQ(kit::fontload("bad.fgf"), 0) << c.what;
  }
  // A missing glyph may point anywhere: width 0 is never read.
  auto b = with([&](auto& b) { setoffset(b, 'Q', 0xFFFFFFFFu); });
  // Every earlier load in this test was refused, so this one gets number 1.
  EXPECT_EQ(kit::fontloadbytes(b.data(), b.size()), 1);
}

}  // namespace
