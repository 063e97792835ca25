/*
 * Checks text.cpp against drawn pixels and textstate. Each Text test starts with kit fonts freed,
 * the state reset, three generated fonts loaded and an 800 by 600 page erased, so every expected
 * width can be worked out by hand. NumberText runs without the fixture.
 */
#include "screen/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "fgffixture.h"
#include "kit/kit.h"
#include "scratchdir.h"

namespace {

class Text : public InScratchDir {
 protected:
  void SetUp() override {
    // Frees the kit fonts of an earlier test before resettext forgets their numbers.
    kit::freeall();
    resettext();
    fgffixture::writefont("font1.fgf", 10, 8, 5);
    fgffixture::writefont("font2.fgf", 12, 9, 6);
    fgffixture::writefont("FONT3.FGF", 16, 12, 8);  // found whatever the case
    loadfonts();
    page = kit::allocpage(800, 600);
    kit::setpage(page);
    kit::erase();
  }
  void TearDown() override { kit::freeall(); }
  int page = -1;

  // The columns of row y that hold colour c.
  std::string row(int y, int from, int to, kit::Pixel c) {
    std::string s;
    // '#' where the pixel is c, '.' elsewhere; the windows reach past the expected run so that any
    // spill shows.
    for (int x = from; x <= to; ++x) s += kit::getpixel(x, y) == c ? '#' : '.';
    return s;
  }
};

TEST_F(Text, StartupFontsTakeTheirMetricsFromTheFontJustLoaded) {
  ASSERT_NE(textstate.fonts[1].kitfont, 0);
  // loadfonts pads the generated metrics by 4 each way: 10 + 4 and 5 + 4.
  EXPECT_EQ(textstate.fonts[1].height, 14);
  EXPECT_EQ(textstate.fonts[1].width, 9);
  EXPECT_EQ(textstate.fonts[2].height, 16);
  EXPECT_EQ(textstate.fonts[2].width, 10);
  EXPECT_EQ(textstate.fonts[3].height, 20);
  EXPECT_EQ(textstate.fonts[3].width, 12);
  EXPECT_EQ(textstate.fonts[4].height, 0);
  EXPECT_EQ(textstate.fonts[5].width, 0);
  EXPECT_EQ(kitfontof(9), textstate.fonts[1].kitfont);  // above 6 counts as 1
  EXPECT_EQ(kitfontof(4), textstate.fonts[2].kitfont);
  EXPECT_EQ(kitfontof(5), textstate.fonts[1].kitfont);
}

TEST_F(Text, AMissingFontKeepsNumberZero) {
  resettext();
  std::remove("font2.fgf");
  loadfonts();
  EXPECT_NE(textstate.fonts[1].kitfont, 0);
  EXPECT_EQ(textstate.fonts[2].kitfont, 0);
  EXPECT_EQ(textstate.fonts[2].height, 0);
}

TEST_F(Text, AlignmentPutsTheOddPixelRightOfTheCentre) {
  const kit::Pixel red = kit::colourvalue(127, 0, 0);
  // "a." in font 1 is 5 + 4 = 9 pixels.
  drawtext(0, 0, "a.", 100, 50, 1, red, -1);
  EXPECT_EQ(row(50, 98, 110, red), "..#########..");
  kit::erase();
  drawtext(1, 0, "a.", 100, 50, 1, red, -1);  // 100 - 4 = 96 .. 104
  EXPECT_EQ(row(50, 94, 106, red), "..#########..");
  kit::erase();
  drawtext(2, 0, "a.", 100, 50, 1, red, -1);  // ends at 100: 91 .. 99
  EXPECT_EQ(row(50, 89, 101, red), "..#########..");
}

TEST_F(Text, OutlineSurroundsTheTextByOnePixel) {
  const kit::Pixel white = kit::colourvalue(255, 255, 255);
  const kit::Pixel red = kit::colourvalue(127, 0, 0);
  drawtext(0, 0, "a", 100, 50, 1, red, white);
  // Red covers 100-104; the outline copies reach 99 and 105, which red leaves white.
  EXPECT_EQ(row(50, 98, 106, red), "..#####..");
  EXPECT_EQ(row(50, 98, 106, white), ".#.....#.");
  // Font 1's cells run from 7 rows above the reference line to 2 below it.
  EXPECT_EQ(row(50 - 8, 98, 106, white), ".#######.");
  EXPECT_EQ(row(50 - 9, 98, 106, white), ".........");
  // Row 53 is one below the cells and is reached by the copies drawn one pixel down.
  EXPECT_EQ(row(50 + 3, 98, 106, white), ".#######.");
  EXPECT_EQ(row(50 + 4, 98, 106, white), ".........");
}

TEST_F(Text, StyleOneKeepsInsideTheClip) {
  const kit::Pixel red = kit::colourvalue(127, 0, 0);
  kit::setclip(0, 102, 0, 599);
  drawtext(0, 1, "a", 100, 50, 1, red, -1);
  // With style 1 only the columns up to the clip's edge at 102 are drawn.
  EXPECT_EQ(row(50, 99, 105, red), ".###...");
  kit::erase();
  drawtext(0, 0, "a", 100, 50, 1, red, -1);
  EXPECT_EQ(row(50, 99, 105, red), ".#####.");
}

TEST_F(Text, WrapKeepsBothWordsOfChangeMusicOnOneLine) {
  // Font 2: " Change " is 6*6 + 2*3 = 42, " Music " 5*6 + 6 = 36.
  std::strcpy(textstate.wrapsource, "Change Music");
  EXPECT_EQ(wraptext(118, 2), 1);
  EXPECT_STREQ(textstate.lines[1].data(), " Change  Music ");
  EXPECT_EQ(textstate.widest, 78);
  EXPECT_EQ(wraptext(77, 2), 2);
  EXPECT_STREQ(textstate.lines[1].data(), " Change ");
  EXPECT_STREQ(textstate.lines[2].data(), " Music ");
}

TEST_F(Text, WrapTokenRules) {
  struct {
    const char* source;
    int maxwidth;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab*cd", 1000, {"", " ab  cd "}},          // '*' moves the word it ends, and what follows
      {"ab *cd", 1000, {" ab ", "   cd "}},       // a blank before '*' breaks between the words
      {"a  b", 1000, {" a    b "}},             // an empty word is two blanks
      {"a\rb", 1000, {" a  b "}},                 // a carriage return separates
      {"toolongword", 10, {"", " toolongword "}},  // too wide at once: line 1 stays empty
  };
  for (const auto& c : cases) {
    std::strcpy(textstate.wrapsource, c.source);
    int n = wraptext(c.maxwidth, 1);
    ASSERT_EQ(n, static_cast<int>(c.lines.size())) << c.source;
    for (int l = 1; l <= n; ++l) EXPECT_EQ(std::string(textstate.lines[l].data()), c.lines[l - 1]) << c.source;
  }
}

TEST_F(Text, WrapNeverMakesMoreThan131Lines) {
  std::string many;
  for (int i = 0; i < 300; ++i) many += "w*";
  std::strcpy(textstate.wrapsource, many.c_str());
  // The first 130 tokens each move on a line, reaching 131; the other 170 tokens, 510 characters,
  // all land there and are cut to 131.
  EXPECT_EQ(wraptext(1000, 1), WRAPLINES);
  EXPECT_EQ(std::strlen(textstate.lines[WRAPLINES].data()), static_cast<std::size_t>(WRAPLINECHARS));
}

TEST_F(Text, DrawLinesCapsAtTheLastLineAndAppendsTheCursor) {
  const kit::Pixel red = kit::colourvalue(127, 0, 0);
  std::strcpy(textstate.wrapsource, "a *b *c");
  ASSERT_EQ(wraptext(1000, 1), 3);
  EXPECT_STREQ(textstate.lines[2].data(), "   b ");
  drawlines(1, 3, 10, 20, red, 1, 1);
  // Lines 14 pixels apart (font 1's line height); all three drawn.
  EXPECT_EQ(kit::getpixel(13, 20), red);
  EXPECT_EQ(kit::getpixel(19, 34), red);
  EXPECT_EQ(kit::getpixel(19, 48), red);
  EXPECT_STREQ(textstate.lines[3].data(), "   c |");
  EXPECT_STREQ(textstate.lines[2].data(), "   b ");
  kit::erase();
  // A count of 0 returns before drawing or appending anything.
  drawlines(2, 0, 10, 20, red, 1, 1);
  EXPECT_EQ(kit::getpixel(19, 20), 0);
  EXPECT_STREQ(textstate.lines[2].data(), "   b ");
}

TEST_F(Text, SplitLinesPadsAndCutsEachLine) {
  EXPECT_EQ(splitlines("one*two*three"), 3);
  EXPECT_EQ(std::string(textstate.listlines[1].text), "one" + std::string(30, ' '));
  EXPECT_EQ(std::string(textstate.listlines[2].text), "two" + std::string(26, ' '));
  EXPECT_EQ(std::string(textstate.listlines[3].text), "three" + std::string(24, ' '));
  EXPECT_EQ(splitlines(std::string(40, 'x').c_str()), 1);
  EXPECT_EQ(std::string(textstate.listlines[1].text), std::string(33, 'x'));
  EXPECT_EQ(splitlines(""), 1);
}

TEST_F(Text, ListFilesMatchesWithoutRegardToCaseAndCutsNames) {
  std::filesystem::create_directory("saves");
  for (const char* n : {"saves/PIC1.BSH", "saves/pic2.bsh", "saves/averyveryverylongname.bsh", "saves/x.usr"})
    std::ofstream(n) << "x";
  std::strcpy(textstate.listlines[4].text, "keep");
  // The upper-case directory and the lower-case extension match whatever the case; x.usr does not
  // match.
  EXPECT_EQ(listfiles("SAVES/*.bsh"), 3);
  EXPECT_STREQ(textstate.listlines[1].text, "PIC1.BSH");
  EXPECT_EQ(textstate.listlines[1].picture, 9);
  EXPECT_STREQ(textstate.names[3].data(), "pic2.bsh");
  // names is cut to 15 characters while the text keeps all 25.
  EXPECT_STREQ(textstate.names[2].data(), "averyveryverylo");
  EXPECT_STREQ(textstate.listlines[2].text, "averyveryverylongname.bsh");
  EXPECT_STREQ(textstate.listlines[4].text, "keep");
  EXPECT_EQ(listfiles("saves/*.none"), 0);
  EXPECT_STREQ(textstate.listlines[1].text, "PIC1.BSH");  // no match leaves the lines
}

TEST_F(Text, ListFilesStopsAt200) {
  std::filesystem::create_directory("many");
  for (int i = 0; i < 230; ++i) std::ofstream("many/f" + std::to_string(1000 + i) + ".usr") << "x";
  EXPECT_EQ(listfiles("many/*.USR"), LISTLINES);
  // The last name kept is the 200th of f1000 to f1229, so the listing is taken from its start.
  EXPECT_STREQ(textstate.names[200].data(), "f1199.usr");
}

TEST_F(Text, UserFontIsReloadedWithItsOwnMetrics) {
  fgffixture::writefont("QLB2.FGF", 11, 9, 7);
  textstate.drawingfont = 2;
  loaduserfont();
  ASSERT_NE(textstate.fonts[6].kitfont, 0);
  // 13 = 11 + 2, while the width of 7 is unpadded.
  EXPECT_EQ(textstate.fonts[6].height, 13);
  EXPECT_EQ(textstate.fonts[6].width, 7);
  textstate.drawingfont = 3;  // no such file
  loaduserfont();
  // The QLB2 font was freed before the failed load, so entry 6 holds 0.
  EXPECT_EQ(textstate.fonts[6].kitfont, 0);
}

TEST(NumberText, WritesDecimal) {
  numbertext(-42);
  EXPECT_STREQ(textstate.numbertext, "-42");
  numbertext(2147483647);
  EXPECT_STREQ(textstate.numbertext, "2147483647");
}

}  // namespace
