/*
 * Tests loadpicture and the dissolve. In-memory PCX, BMP and JPEG fixtures are written as loose
 * files or packed into a resource file, then the tests check page pixels, return codes,
 * trouble-log lines and the colour table. Each PictureLoading test starts on the pages set up by
 * OnPages. The dissolve tests install displays that record each presented frame, so the order of
 * the steps can be checked, not only the end result.
 */
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <array>

#include "jpegfixture.h"
#include "kit/picture.h"
#include "rscfile.h"
#include "screentest.h"
#include "troublelog.h"

namespace {

using namespace screentest;
using Bytes = std::vector<std::uint8_t>;

void writebytes(const std::string& path, const Bytes& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // A file that cannot be created stops the helper before fwrite gets a null stream.
  ASSERT_NE(f, nullptr);
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

// A w x h 24-bit PCX of one colour.
Bytes pcxof(int w, int h, kit::Pixel v) {
  std::vector<kit::Pixel> px(static_cast<std::size_t>(w) * h, v);
  return kit::pic::encodepcx(px.data(), w, w, h, 0, 0);
}

// A w x h 24-bit BMP of one colour.
Bytes bmpof(int w, int h, int r, int g, int b) {
  // Rows are padded to a multiple of 4 bytes: w=2 gives (48+31)/32 = 2 words, so 8 bytes per row.
  std::size_t stride = static_cast<std::size_t>((w * 24 + 31) / 32) * 4;
  Bytes f(54 + stride * h, 0);
  f[0] = 'B';
  f[1] = 'M';
  // BMP header fields: pixel data offset 54, info header size 40, width, height, one plane and 24
  // bits per pixel. A positive height stores rows bottom-up.
  rscfile::put32(f, 10, 54);
  rscfile::put32(f, 14, 40);
  rscfile::put32(f, 18, static_cast<std::uint32_t>(w));
  rscfile::put32(f, 22, static_cast<std::uint32_t>(h));
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &f[54 + y * stride + 3 * x];
      // Pixels are stored as blue, green, red, in that order.
      p[0] = static_cast<std::uint8_t>(b);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(r);
    }
  return f;
}

// A w x h baseline JPEG of one colour.
Bytes jpegof(int w, int h, int r, int g, int b) {
  // The colour callback ignores its coordinates, so every pixel asks for the same triple. JPEG is
  // lossy even at quality 100, so JPEG checks use near().
  return jpegfixture::encode(w, h, [&](int, int) { return std::array<int, 3>{r, g, b}; }, {.quality = 100});
}

bool near(kit::Pixel v, int r, int g, int b) {
  int pr, pg, pb;
  kit::rgbof(v, pr, pg, pb);
  // Allows up to 8 per channel, enough for the JPEG round trip.
  return std::abs(pr - r) <= 8 && std::abs(pg - g) <= 8 && std::abs(pb - b) <= 8;
}

// Records how much of page A each presentation shows.
class CountingDisplay : public kit::Display {
 public:
  const kit::Pixel* from = nullptr;
  std::vector<int> fromcount;
  // `from` must be set before the first show. The stride is ignored: both buffers are read as one
  // contiguous 800×600 block.
  bool show(const kit::Pixel* p, int stride, int, int, int, int, int, int) override {
    int n = 0;
    for (int i = 0; i < 800 * 600; ++i) n += p[i] == from[i];
    (void)stride;
    fromcount.push_back(n);
    return true;
  }
  bool restore() override { return true; }
};

class PictureLoading : public OnPages {
 protected:
  void openrsc(const std::vector<rscfile::Entry>& entries) {
    // The resource file is written to the working directory, and the handle it opens becomes the
    // one drawpicture uses.
    writebytes("qlbgraph.rsc", rscfile::make(entries));
    pictures.graphicsfile = kit::rscopen("qlbgraph.rsc");
    ASSERT_GT(pictures.graphicsfile, 0);
  }
  // Pages are read row-major, 800 pixels to a row.
  kit::Pixel at(int page, int x, int y) { return pixelsof(page)[y * 800 + x]; }
};

TEST_F(PictureLoading, NamesGetTheModesExtensionAndComeFromTheResourceFile) {
  // The entry names are uppercase with extensions, yet the loads below use lowercase names without
  // them. The test expects these to match, and expects no log lines at the end.
  openrsc({{"MAINMENU.JPG", 9, jpegof(16, 8, 0, 0, 255)},
           {"DDANIM.BMP", 8, bmpof(4, 4, 0, 255, 0)},
           {"TITLE.PCX", 1, pcxof(3, 3, kit::colourvalue(255, 0, 0))},
           {"PICS/A.PCX", 1, pcxof(2, 2, kit::colourvalue(0, 255, 255))}});
  EXPECT_EQ(loadpicture("mainmenu", 0, 0, 0, JPEGMODE), 0);
  EXPECT_TRUE(near(at(0, 15, 7), 0, 0, 255));
  // The 4×4 BMP placed at (10, 20) covers columns 10–13 and rows 20–23, so column 14 stays 0.
  EXPECT_EQ(loadpicture("ddanim", 3, 10, 20, BMPMODE), 0);
  EXPECT_EQ(at(3, 10, 20), kit::colourvalue(0, 255, 0));
  EXPECT_EQ(at(3, 13, 23), kit::colourvalue(0, 255, 0));
  EXPECT_EQ(at(3, 14, 23), 0);
  // PCX entries go to the graphics position too (flag 2 among its 10).
  EXPECT_EQ(loadpicture("Title", 4, 100, 50, PCXMODE), 0);
  EXPECT_EQ(at(4, 100, 50), kit::colourvalue(255, 0, 0));
  EXPECT_EQ(at(4, 99, 50), 0);
  // A '/' without a '\' is still an entry name.
  EXPECT_EQ(loadpicture("pics/a", 5, 0, 0, PCXMODE), 0);
  EXPECT_EQ(at(5, 1, 1), kit::colourvalue(0, 255, 255));
  EXPECT_TRUE(troublelog::lines().empty());
}

TEST_F(PictureLoading, LooseFilesNeedBothSeparatorsAndKeepTheirExtension) {
  std::filesystem::create_directories("Saves/Mine");
  writebytes("Saves/Mine/pic.PCX", pcxof(2, 2, kit::colourvalue(255, 255, 0)));
  writebytes("Saves/Mine/Drawing.usr", pcxof(2, 2, kit::colourvalue(0, 0, 255)));
  writebytes("Saves/Mine/photo.JPG", jpegof(8, 8, 255, 0, 0));
  writebytes("Saves/Mine/sheet.bmp", bmpof(2, 2, 0, 255, 0));
  openrsc({});
  // Both separators make the name loose. The file has no '.', so ".PCX" is added; "drawing.usr"
  // keeps its own extension.
  EXPECT_EQ(loadpicture("saves\\mine/pic", 1, 5, 5, PCXMODE), 0);
  EXPECT_EQ(at(1, 6, 6), kit::colourvalue(255, 255, 0));
  EXPECT_EQ(loadpicture("saves\\mine/drawing.usr", 1, 5, 5, PCXMODE), 0);
  EXPECT_EQ(at(1, 6, 6), kit::colourvalue(0, 0, 255));
  EXPECT_EQ(loadpicture("saves\\mine/photo", 1, 20, 20, JPEGMODE), 0);
  EXPECT_TRUE(near(at(1, 27, 27), 255, 0, 0));
  EXPECT_EQ(loadpicture("saves\\mine/sheet", 1, 40, 40, BMPMODE), 0);
  EXPECT_EQ(at(1, 41, 41), kit::colourvalue(0, 255, 0));
  // Only a '/' and the same file is an entry of the (empty) resource file.
  EXPECT_EQ(loadpicture("saves/mine/pic", 1, 5, 5, PCXMODE), -2);
  EXPECT_EQ(loadpicture("saves\\mine/none", 1, 5, 5, PCXMODE), 1);
  // Each log line ends in a blank, as logtroublef writes it.
  EXPECT_EQ(troublelog::lines(), (std::vector<std::string>{"saves/mine/pic.PCX error = -2 ",
                                                       "saves\\mine/none.PCX error = 1 "}));
}

TEST_F(PictureLoading, FailuresAreLoggedWithTheNameAsUsed) {
  openrsc({{"MAINMENU.PCX", 1, pcxof(2, 2, 1)}});
  // The entry exists only as a PCX, so asking for a JPEG gives −2, and naming the PCX entry in
  // JPEG mode gives −3.
  EXPECT_EQ(loadpicture("mainmenu", 0, 0, 0, JPEGMODE), -2);  // missing as a JPEG
  EXPECT_EQ(loadpicture("mainmenu.pcx", 0, 0, 0, JPEGMODE), -3);  // an entry of another type
  EXPECT_EQ(loadpicture("mainmenu", 0, 0, 0, 4), 1);               // unknown mode: nothing drawn
  EXPECT_EQ(at(0, 0, 0), 0);
  std::string longname(70, 'a');
  // Too long, so nothing is drawn and the result stays 1.
  EXPECT_EQ(loadpicture(longname.c_str(), 0, 0, 0, PCXMODE), 1);
  EXPECT_EQ(loadpicture("mainmenu", 12, 0, 0, PCXMODE), 1);  // not a page
  EXPECT_EQ(troublelog::lines(), (std::vector<std::string>{
                                "mainmenu.JPG error = -2 ",
                                "mainmenu.pcx error = -3 ",
                                "mainmenu error = 1 ",
                                std::string(63, 'a') + " error = 1 ",
                                "mainmenu.PCX error = 1 ",
                            }));
}

TEST_F(PictureLoading, ColourTableIsRecomputedAfterEveryLoadEvenAFailedOne) {
  EXPECT_EQ(pictures.drawingcolours[2], 0);
  // Nothing is drawn, because no graphics file is open; the table is still built.
  loadpicture("nothing", 0, 0, 0, PCXMODE);  // no resource file open: -1
  EXPECT_EQ(pictures.drawingcolours[1], kit::colourvalue(0, 0, 0));
  EXPECT_EQ(pictures.drawingcolours[2], kit::colourvalue(220, 0, 0));
  EXPECT_EQ(pictures.drawingcolours[4], kit::colourvalue(255, 149, 98));
  EXPECT_EQ(pictures.drawingcolours[16], kit::colourvalue(255, 255, 255));
  EXPECT_EQ(pictures.drawingcolours[17], 0);
  EXPECT_EQ(pictures.colours.red, kit::colourvalue(127, 0, 0));
  EXPECT_EQ(pictures.colours.mustard, kit::colourvalue(171, 161, 20));
  EXPECT_EQ(pictures.colours.magenta, kit::colourvalue(255, 0, 255));
  EXPECT_EQ(troublelog::lines(), std::vector<std::string>{"nothing.PCX error = -1 "});
}

TEST_F(PictureLoading, NegativePageDissolvesTheNewScreenIn) {
  kit::MemoryDisplay display;
  kit::setdisplay(&display);
  openrsc({{"BACK.PCX", 1, pcxof(800, 600, kit::colourvalue(0, 128, 255))}});
  // Page 2 is filled with something else first, so the final equality shows the dissolve copied
  // page 0 over it.
  fillpage(2, 5);
  EXPECT_EQ(loadpicture("back", -1, 0, 0, PCXMODE), 0);
  EXPECT_TRUE(samepages(0, 2));
  EXPECT_EQ(at(2, 799, 599), kit::colourvalue(0, 128, 255));
  // Eight presentations, one for each dissolve step.
  EXPECT_EQ(display.shows, 8);
  EXPECT_EQ(display.frame[300 * 800 + 400], kit::colourvalue(0, 128, 255));
  EXPECT_EQ(pages.activepage, -1);
  EXPECT_EQ(states.refreshneeded, 1);
}

TEST_F(PictureLoading, Page999DrawsOnPageZeroAndAsksForARefresh) {
  openrsc({{"BACK.PCX", 1, pcxof(4, 4, 99)}});
  EXPECT_EQ(loadpicture("back", REFRESHPAGE, 2, 2, PCXMODE), 0);
  EXPECT_EQ(at(0, 2, 2), 99);
  EXPECT_EQ(states.refreshneeded, 1);
}

TEST_F(PictureLoading, DissolveWeavesInAnEighthAStepAndEndsWithEveryPixelEqual) {
  CountingDisplay display;
  kit::setdisplay(&display);
  patternpage(4, 1);
  // Because every pixel differs, the count of page-4 pixels on each frame shows how much has been
  // copied: step n shows n × 60000, which is n/8 of 480000.
  patternpage(6, 2);  // differs from page 4 at every pixel
  display.from = pixelsof(4);
  dissolvepage(4, 6);
  EXPECT_TRUE(samepages(4, 6));
  std::vector<int> expected;
  for (int step = 1; step <= 8; ++step) expected.push_back(step * 60000);
  EXPECT_EQ(display.fromcount, expected);
  EXPECT_EQ(states.refreshneeded, 1);
}

TEST_F(PictureLoading, DissolveStepsFollowTheDiagonal) {
  // Stop after the first step by losing the display for good: the first
  // presentation sees exactly the columns p + 8j with p = (0 - 3r) mod 8.
  struct FirstStep : kit::Display {
    std::vector<kit::Pixel> frame;
    bool show(const kit::Pixel* p, int, int, int, int, int, int, int) override {
      // Only the first frame is kept; later steps are ignored.
      if (frame.empty()) frame.assign(p, p + 800 * 600);
      return true;
    }
    bool restore() override { return true; }
  } display;
  kit::setdisplay(&display);
  fillpage(4, 1);
  fillpage(6, 2);
  dissolvepage(4, 6);
  ASSERT_EQ(display.frame.size(), 800u * 600u);
  for (int r : {0, 1, 2, 7, 8, 599})
    for (int c = 0; c < 16; ++c) {
      // The column expected from page A in row r is (−3r) mod 8. Row 1 gives 5, row 8 gives 0, and
      // row 599 gives 3, so columns 3 and 11.
      bool fromA = c % 8 == ((-3 * r) % 8 + 8) % 8;
      EXPECT_EQ(display.frame[r * 800 + c], fromA ? 1 : 2) << r << "," << c;
    }
}

TEST_F(PictureLoading, DissolveOutBringsPageTwoOntoPageZero) {
  // Page 2 is patterned and page 0 cleared, so only a full dissolve can make the two equal.
  patternpage(2, 8);
  fillpage(0, 0);
  dissolveout();
  EXPECT_TRUE(samepages(0, 2));
}

}  // namespace
