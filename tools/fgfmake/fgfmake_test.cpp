/*
 * Checks fgfmake against the kit that reads its output. The test font is rendered, loaded with
 * kit::fontloadbytes and drawn onto a 200 x 100 page, and the ink found on given rows shows where
 * the reference line and the descender land. Other cases compare ink totals at two thresholds,
 * check that bad input leaves no output or temporary file, and run the built command-line tool.
 * Every case runs in its own scratch directory, so the files it writes go there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fgfmake.h"
#include "kit/kit.h"
#include "scratchdir.h"

namespace {

class Render : public InScratchDir {
 protected:
  void SetUp() override {
    // Freeing first gives each case a fresh page; a colour of 0xFFFF makes any drawn pixel
    // nonzero.
    kit::freeall();
    page_ = kit::allocpage(200, 100);
    kit::setpage(page_);
    kit::setcolour(0xFFFF);
  }
  void TearDown() override { kit::freeall(); }
  // True when any pixel of row y from column x0 to x1 on the 200-wide page is nonzero.
  bool rowhasink(int y, int x0, int x1) const {
    for (int x = x0; x <= x1; ++x)
      if (kit::pagepixels(page_)[y * 200 + x]) return true;
    return false;
  }
  int page_ = -1;
};

TEST_F(Render, MakesAFontTheKitLoadsWithSensibleMetrics) {
  std::string error;
  fgfmake::Options opt;
  opt.pixelsize = 20;
  auto bytes = fgfmake::render(TEST_FONT, opt, error);
  ASSERT_FALSE(bytes.empty()) << error;
  int f = kit::fontloadbytes(bytes.data(), bytes.size());
  ASSERT_GT(f, 0);
  kit::fontselect(f);
  EXPECT_GE(kit::textheight(), 20);
  EXPECT_LE(kit::textheight(), 30);
  EXPECT_GT(kit::textwidth("M"), kit::textwidth("i"));
  EXPECT_GT(kit::textwidth(" "), 0);
  EXPECT_GT(kit::textwidth("\xe9"), 0);  // Latin-1 e acute
  EXPECT_EQ(kit::textwidth("\x01"), 0);  // control codes have no glyph
  // Widths add up exactly, so no kerning is applied between letters.
  EXPECT_EQ(kit::textwidth("MiM"), 2 * kit::textwidth("M") + kit::textwidth("i"));
  // "H" stands on the reference line; "g" goes below it.
  kit::moveto(10, 50);
  kit::drawtextfree("H");
  // Text drawn at y = 50 stands on row 50: "H" inks that row but never row 51.
  EXPECT_TRUE(rowhasink(50, 0, 199));
  EXPECT_FALSE(rowhasink(51, 0, 199));
  // Row 38 is 12 rows above the reference line at a 20-pixel size.
  EXPECT_TRUE(rowhasink(50 - 12, 0, 199));  // a capital is well over half the size tall
  kit::erase();
  kit::moveto(10, 50);
  kit::drawtextfree(" ");
  EXPECT_FALSE(rowhasink(50, 0, 199));
  kit::drawtextfree("g");
  EXPECT_TRUE(rowhasink(53, 0, 199));
}

TEST_F(Render, ThresholdDecidesHowMuchInk) {
  std::string error;
  fgfmake::Options light, heavy;
  light.pixelsize = heavy.pixelsize = 24;
  light.threshold = 250;
  heavy.threshold = 10;
  auto count = [&](const fgfmake::Options& o) {
    auto b = fgfmake::render(TEST_FONT, o, error);
    int ones = 0;
    // Bytes from offset 2056 onward are the glyph bitmaps, so counting their set bits counts inked
    // pixels.
    for (std::size_t i = 2056; i < b.size(); ++i) ones += __builtin_popcount(b[i]);
    return ones;
  };
  EXPECT_GT(count(heavy), count(light));
}

TEST_F(Render, Failures) {
  std::string error;
  fgfmake::Options opt;
  EXPECT_TRUE(fgfmake::render("missing.ttf", opt, error).empty());
  EXPECT_NE(error.find("missing.ttf"), std::string::npos);
  std::ofstream("notafont.ttf") << "hello";
  EXPECT_TRUE(fgfmake::render("notafont.ttf", opt, error).empty());
  // A size of 2 is below the accepted 4 to 200.
  opt.pixelsize = 2;
  EXPECT_TRUE(fgfmake::render(TEST_FONT, opt, error).empty());
  opt.pixelsize = 16;
  // The directory does not exist, so the write fails and must leave no temporary file behind.
  EXPECT_FALSE(fgfmake::make(TEST_FONT, opt, "nodir/out.fgf", error));
  EXPECT_FALSE(std::filesystem::exists("nodir/out.fgf.tmp"));
}

TEST_F(Render, CommandLine) {
  const std::string tool = FGFMAKE_PATH;
  EXPECT_EQ(std::system((tool + " " TEST_FONT " 16 font1.fgf").c_str()), 0);
  int f = kit::fontload("font1.fgf");
  EXPECT_GT(f, 0);
  EXPECT_FALSE(std::filesystem::exists("font1.fgf.tmp"));
  // With only two arguments the tool prints its usage and exits nonzero.
  EXPECT_NE(std::system((tool + " " TEST_FONT " 16 > /dev/null 2>&1").c_str()), 0);         // missing output
  EXPECT_NE(std::system((tool + " " TEST_FONT " big x.fgf > /dev/null 2>&1").c_str()), 0);  // not a number
  EXPECT_NE(std::system((tool + " missing.ttf 16 x.fgf 2> /dev/null").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists("x.fgf"));
}

}  // namespace
