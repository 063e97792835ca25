/*
 * Draws on one full-size page in kInk and reads the page memory directly to check the result. The
 * tests cover clipped rectangles, pixels, exact lines from far-off points, box outlines, and
 * ellipses that reach their axes and stay connected. They also cover filled areas, huge circles,
 * and flood fill checked against a separate breadth-first fill, plus the no-op cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "kit/kit.h"

namespace {

// A non-zero value, so drawn pixels stand apart from the zero of an erased page.
constexpr kit::Pixel kInk = 0xF800;

class Draw : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::freeall();
    page_ = kit::allocpage(kit::kPageWidth, kit::kPageHeight);
    kit::setpage(page_);
    kit::setcolour(kInk);
  }
  void TearDown() override { kit::freeall(); }
  // Reads page memory without going through the clip, so the checks see what was really written.
  kit::Pixel px(int x, int y) const { return kit::pagepixels(page_)[y * kit::kPageWidth + x]; }
  int count(kit::Pixel v) const {
    int n = 0;
    for (int i = 0; i < kit::kPageWidth * kit::kPageHeight; ++i) n += kit::pagepixels(page_)[i] == v;
    return n;
  }
  int page_ = -1;
};

// The expected pixels are those inside the rectangle, the clip and the page at once. The ±2e9 case
// checks that huge ends neither overflow nor cost time.
TEST_F(Draw, FillRectIsCutToClipAndPage) {
  struct Case {
    int minx, maxx, miny, maxy;  // rectangle
    int cminx, cmaxx, cminy, cmaxy;  // clip
  } cases[] = {
      {10, 20, 30, 40, 0, 799, 0, 599},
      {-50, 5, -50, 5, 0, 799, 0, 599},          // over the top-left corner
      {790, 2000, 590, 4000, 0, 799, 0, 599},    // over the bottom-right corner
      {-2000000000, 2000000000, -2000000000, 2000000000, 0, 799, 0, 599},
      {0, 799, 0, 599, 100, 200, 150, 250},      // whole page inside a small clip
      {0, 799, 0, 599, -100, 2000, -5, 9000},    // clip larger than the page
      {50, 40, 0, 10, 0, 799, 0, 599},           // inverted: nothing
      {900, 1000, 0, 10, 0, 799, 0, 599},        // off the page: nothing
      {0, 799, 0, 599, 300, 200, 0, 599},        // inverted clip: nothing
  };
  for (const Case& c : cases) {
    kit::erase();
    kit::setclip(c.cminx, c.cmaxx, c.cminy, c.cmaxy);
    kit::fillrect(c.minx, c.maxx, c.miny, c.maxy);
    for (int y = 0; y < kit::kPageHeight; ++y)
      for (int x = 0; x < kit::kPageWidth; ++x) {
        bool in = x >= c.minx && x <= c.maxx && y >= c.miny && y <= c.maxy && x >= c.cminx && x <= c.cmaxx &&
                  y >= c.cminy && y <= c.cmaxy;
        ASSERT_EQ(px(x, y), in ? kInk : 0) << "case " << c.minx << "," << c.maxx << "," << c.miny << "," << c.maxy
                                           << " at " << x << "," << y;
      }
  }
}

TEST_F(Draw, SetPixelOnlyInsideTheClipAndGetPixelOutsideIsZero) {
  // The clip is inclusive: (10, 10) and (20, 20) draw, while (9, 15) and (15, 21) lie just
  // outside. getpixel ignores the clip and returns 0 off the page.
  kit::setclip(10, 20, 10, 20);
  kit::setpixel(10, 10);
  kit::setpixel(20, 20);
  kit::setpixel(9, 15);
  kit::setpixel(15, 21);
  kit::setpixel(-1, -1);
  kit::setpixel(800, 600);
  EXPECT_EQ(kit::getpixel(10, 10), kInk);
  EXPECT_EQ(kit::getpixel(20, 20), kInk);
  EXPECT_EQ(count(kInk), 2);
  EXPECT_EQ(kit::getpixel(-1, 0), 0);
  EXPECT_EQ(kit::getpixel(0, 600), 0);
  EXPECT_EQ(kit::getpixel(800, 0), 0);
}

TEST_F(Draw, LinesIncludeBothEndsAndMoveThePosition) {
  kit::moveto(10, 10);
  kit::lineto(20, 10);
  kit::lineto(20, 15);
  kit::lineto(15, 20);
  EXPECT_EQ(kit::posx(), 15);
  EXPECT_EQ(kit::posy(), 20);
  for (int x = 10; x <= 20; ++x) EXPECT_EQ(px(x, 10), kInk);
  for (int y = 10; y <= 15; ++y) EXPECT_EQ(px(20, y), kInk);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(px(20 - i, 15 + i), kInk);
  // The three segments give 11, 6 and 6 pixels, and each shared corner counts once: 11 + 5 + 5.
  EXPECT_EQ(count(kInk), 11 + 5 + 5);
}

TEST_F(Draw, LinesFromFarAwayAreClippedExactly) {
  // Both lines go through shorten() and are then rounded, so these checks pin the cut down to the
  // exact pixel.
  kit::setclip(100, 199, 50, 149);
  kit::moveto(-1000000, 80);
  kit::lineto(1000000, 80);
  kit::moveto(-500000, -500000);  // the diagonal through (i, i)
  kit::lineto(500000, 500000);
  for (int x = 100; x <= 199; ++x) EXPECT_EQ(px(x, 80), kInk) << x;
  for (int i = 100; i <= 149; ++i) EXPECT_EQ(px(i, i), kInk) << i;
  // Row 80 gives columns 100-199 (100 pixels) and the diagonal gives (i, i) for i from 100 to 149
  // (50 pixels).
  EXPECT_EQ(count(kInk), 100 + 50);  // the two lines meet at (80, 80), outside the clip
  EXPECT_EQ(px(99, 80), 0);
  EXPECT_EQ(px(200, 80), 0);
}

TEST_F(Draw, BoxOutlineHasItsOwnSideThicknesses) {
  // An x depth of 3 gives columns 100-102 and 127-129; a y depth of 2 gives rows 200-201 and
  // 218-219.
  kit::boxdepth(100, 129, 200, 219, 3, 2);
  for (int y = 190; y < 230; ++y)
    for (int x = 90; x < 140; ++x) {
      bool inbox = x >= 100 && x <= 129 && y >= 200 && y <= 219;
      bool side = x < 103 || x > 126 || y < 202 || y > 217;
      ASSERT_EQ(px(x, y), inbox && side ? kInk : 0) << x << "," << y;
    }
  kit::erase();
  kit::setclip(0, 110, 0, 599);
  kit::boxdepth(100, 129, 200, 219, 50, 50);  // depth beyond the box fills it, clipped
  // The depths are capped to fill the whole box, and the clip cuts it to columns 100-110 and rows
  // 200-219: 11 * 20 pixels.
  EXPECT_EQ(count(kInk), 11 * 20);
}

TEST_F(Draw, CirclesAndEllipsesReachTheirAxesAndStayConnected) {
  struct Case {
    int rx, ry;
  } cases[] = {{40, 40}, {60, 25}, {10, 70}, {1, 1}, {0, 5}, {7, 0}};
  for (const Case& c : cases) {
    kit::erase();
    kit::moveto(400, 300);
    if (c.rx == c.ry) kit::circle(c.rx);
    else kit::ellipse(c.rx, c.ry);
    EXPECT_EQ(px(400 + c.rx, 300), kInk);
    EXPECT_EQ(px(400 - c.rx, 300), kInk);
    EXPECT_EQ(px(400, 300 + c.ry), kInk);
    EXPECT_EQ(px(400, 300 - c.ry), kInk);
    if (c.rx > 1 && c.ry > 1) {
      EXPECT_EQ(px(400, 300), 0) << "outline only";
    }
    // Every outline pixel is near the curve and has an outline neighbour.
    for (int y = 0; y < kit::kPageHeight; ++y)
      for (int x = 0; x < kit::kPageWidth; ++x) {
        if (px(x, y) != kInk) continue;
        ASSERT_LE(std::abs(x - 400), c.rx);
        ASSERT_LE(std::abs(y - 300), c.ry);
        int near = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) near += (dx || dy) && px(x + dx, y + dy) == kInk;
        ASSERT_GT(near, 0) << x << "," << y;
      }
  }
}

TEST_F(Draw, FilledShapesCoverTheirArea) {
  kit::moveto(400, 300);
  kit::circlefilled(50);
  // The tolerance is one circumference; only the band between radius 49 and 51 is left unchecked.
  EXPECT_NEAR(count(kInk), M_PI * 50 * 50, 2 * M_PI * 50);
  for (int y = 240; y < 360; ++y)
    for (int x = 340; x < 460; ++x) {
      double d = std::hypot(x - 400, y - 300);
      if (d < 49) {
        ASSERT_EQ(px(x, y), kInk);
      }
      if (d > 51) {
        ASSERT_EQ(px(x, y), 0);
      }
    }
  kit::erase();
  kit::setclip(0, 399, 0, 599);
  // The clip ends at column 399, so the centre column and the right half are cut off.
  kit::ellipsefilled(100, 20);  // left half only
  EXPECT_EQ(px(300, 300), kInk);
  EXPECT_EQ(px(401, 300), 0);
  EXPECT_NEAR(count(kInk), M_PI * 100 * 20 / 2, 2 * M_PI * 60);
}

TEST_F(Draw, HugeCircleDrawsOnlyWhatCrossesThePage) {
  // The top of a circle far larger than the page: its topmost point on row
  // 300, the next row already wider than the page.
  kit::moveto(400, 300 + 1000000000);
  kit::circle(1000000000);
  EXPECT_EQ(px(400, 300), kInk);
  EXPECT_EQ(px(399, 300), 0);
  // Row 300 is the single top pixel. On row 301 the half-width is about sqrt(2e9) ≈ 44721, but the
  // row above reaches 0, so only the centre column is left out: 799 pixels, 800 in all.
  for (int x = 0; x < 800; ++x) ASSERT_EQ(px(x, 301), x == 400 ? 0 : kInk) << x;
  EXPECT_EQ(px(400, 299), 0);
  // Rows are walked only where they meet the clip, so these calls touch nothing and finish at
  // once.
  kit::moveto(-3000, -3000);  // entirely off the page
  kit::circlefilled(100);
  kit::ellipse(-4, 5);  // negative radius: nothing
  EXPECT_EQ(count(kInk), 800);
}

// Independent reference for the flood fill: breadth first over 4-neighbours.
std::vector<kit::Pixel> referencefill(std::vector<kit::Pixel> img, int x, int y, kit::Pixel c, int cx0, int cx1,
                                      int cy0, int cy1) {
  const kit::Pixel t = img[y * 800 + x];
  if (t == c) return img;
  // Pixels are coloured when queued, so none is queued twice; the clip bounds are inclusive like
  // setclip.
  std::deque<std::pair<int, int>> q{{x, y}};
  img[y * 800 + x] = c;
  while (!q.empty()) {
    auto [px, py] = q.front();
    q.pop_front();
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (auto& e : d) {
      int nx = px + e[0], ny = py + e[1];
      if (nx < cx0 || nx > cx1 || ny < cy0 || ny > cy1 || img[ny * 800 + nx] != t) continue;
      img[ny * 800 + nx] = c;
      q.push_back({nx, ny});
    }
  }
  return img;
}

TEST_F(Draw, FloodFillMatchesReferenceOnMazesAndScatter) {
  // A serpentine maze with gaps, then random specks and walls over it.
  kit::setcolour(0x1111);
  // Walls every 8 columns leave a 10-row gap alternately at the bottom and the top, so the open
  // area snakes across the page.
  for (int x = 20; x < 780; x += 8) {
    kit::moveto(x, (x / 8) % 2 ? 0 : 10);
    kit::lineto(x, (x / 8) % 2 ? 589 : 599);
  }
  std::uint32_t r = 12345;
  for (int i = 0; i < 20000; ++i) {
    // The unsigned arithmetic wraps mod 2^32, so the specks are the same on every run.
    r = r * 1103515245 + 12345;
    int x = (r >> 8) % 800, y = (r >> 4) % 600;
    kit::setcolour((r >> 20) % 3 == 0 ? 0x2222 : 0x1111);
    kit::setpixel(x, y);
  }
  struct Case {
    int clip[4];
    int x, y;
  } cases[] = {{{0, 799, 0, 599}, 25, 300}, {{0, 799, 0, 599}, 5, 5}, {{100, 500, 50, 400}, 201, 200}};
  for (const Case& c : cases) {
    kit::setclip(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
    std::vector<kit::Pixel> before(kit::pagepixels(page_), kit::pagepixels(page_) + 800 * 600);
    // A start already filled by an earlier case would make floodfill a no-op, so that case is
    // skipped.
    if (before[c.y * 800 + c.x] == 0x3333) continue;
    auto want = referencefill(before, c.x, c.y, 0x3333, c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
    kit::setcolour(0x3333);
    kit::floodfill(c.x, c.y);
    std::vector<kit::Pixel> got(kit::pagepixels(page_), kit::pagepixels(page_) + 800 * 600);
    ASSERT_EQ(got, want) << "start " << c.x << "," << c.y;
    EXPECT_GT(count(0x3333), 1000);
  }
}

TEST_F(Draw, FloodFillOfAFullPageAndNoOps) {
  // From an erased page the whole page is one region.
  kit::floodfill(400, 300);
  EXPECT_EQ(count(kInk), 800 * 600);
  kit::setcolour(0x0001);
  kit::fillrect(10, 10, 10, 10);
  kit::setcolour(kInk);
  // The target already has the fill colour, so the call must return at once; otherwise it would
  // loop over equal pixels.
  kit::floodfill(0, 0);  // already the colour: nothing
  EXPECT_EQ(count(kInk), 800 * 600 - 1);
  kit::setclip(100, 200, 100, 200);
  kit::setcolour(0x0002);
  kit::floodfill(50, 50);  // start outside the clip: nothing
  kit::floodfill(-5, 5000);
  EXPECT_EQ(count(0x0002), 0);
  // A checkerboard: every start pixel is its own region.
  kit::setclip(0, 799, 0, 599);
  for (int y = 0; y < 600; ++y)
    for (int x = (y & 1); x < 800; x += 2) {
      kit::setcolour(0x0003);
      kit::setpixel(x, y);
    }
  kit::setcolour(0x0004);
  // Pixel (1, 0) is kInk and its three neighbours are 0x0003, so its region is that one pixel.
  kit::floodfill(1, 0);
  EXPECT_EQ(count(0x0004), 1);
}

TEST_F(Draw, NothingHappensWithoutAnActivePage) {
  // With no active page, every call below must return without writing.
  kit::closepage();
  kit::fillrect(0, 799, 0, 599);
  kit::moveto(0, 0);
  kit::lineto(799, 599);
  kit::circlefilled(100);
  kit::floodfill(1, 1);
  kit::setpixel(3, 3);
  kit::setpage(page_);
  EXPECT_EQ(count(0), 800 * 600);
}

}  // namespace
