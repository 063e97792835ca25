/*
 * Checks block, rectangle, scaling, rotation and page-copy functions on two full-size pages. Page
 * a_ is filled with pat so each copied value can be compared with pat at its source, and b_ is the
 * usual target. Blocks are placed and read by their lower-left corner, bottom row first, and
 * rectangles top row first. Other tests push positions and sizes past the page edges and count the
 * pixels that land.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/kit.h"

namespace {

// A pattern with no zero pixels, different at every place of a page.
kit::Pixel pat(int x, int y) { return static_cast<kit::Pixel>(((x * 7 + y * 13 * 64) & 0x7FFF) | 0x8000); }

class Image : public ::testing::Test {
 protected:
  // The loops and at() take the page as 800 x 600, the size expected of kPageWidth and
  // kPageHeight. b_ is left as allocated, and the tests expect it to be all zero.
  void SetUp() override {
    kit::freeall();
    a_ = kit::allocpage(kit::kPageWidth, kit::kPageHeight);
    b_ = kit::allocpage(kit::kPageWidth, kit::kPageHeight);
    kit::Pixel* p = kit::pagepixels(a_);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) p[y * 800 + x] = pat(x, y);
  }
  void TearDown() override { kit::freeall(); }
  kit::Pixel at(int page, int x, int y) const { return kit::pagepixels(page)[y * 800 + x]; }
  int a_ = -1, b_ = -1;
};

TEST_F(Image, GetImageTakesTheBlockAboveThePositionBottomRowFirst) {
  kit::setpage(a_);
  // Row r of the 5 x 3 block comes from page row 50 - r, columns 10-14.
  kit::moveto(10, 50);
  std::vector<kit::Pixel> img(5 * 3);
  kit::getimage(img.data(), 5, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(img[r * 5 + c], pat(10 + c, 50 - r)) << r << "," << c;
}

TEST_F(Image, GetImageOffThePageGivesZeroThere) {
  kit::setpage(a_);
  kit::moveto(797, 1);  // three columns and two rows on the page
  std::vector<kit::Pixel> img(6 * 4, 0x5555);
  kit::getimage(img.data(), 6, 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      int x = 797 + c, y = 1 - r;
      EXPECT_EQ(img[r * 6 + c], (x < 800 && y >= 0) ? pat(x, y) : 0) << r << "," << c;
    }
}

TEST_F(Image, PutImageRoundTripAndPlacement) {
  kit::setpage(a_);
  kit::moveto(100, 200);
  std::vector<kit::Pixel> img(40 * 30);
  kit::getimage(img.data(), 40, 30);
  kit::setpage(b_);
  kit::moveto(500, 550);
  // The block taken with lower-left (100, 200) covers source rows 171-200. Placed at (500, 550),
  // it covers rows 521-550 and columns 500-539, so b_ pixel (x, y) came from (x - 400, y - 350).
  kit::putimage(img.data(), 40, 30);
  int set = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      bool in = x >= 500 && x < 540 && y > 520 && y <= 550;
      ASSERT_EQ(at(b_, x, y), in ? pat(x - 400, y - 350) : 0) << x << "," << y;
      set += in;
    }
  EXPECT_EQ(set, 40 * 30);
}

TEST_F(Image, PutsOverThePageEdgesKeepInsideThePage) {
  std::vector<kit::Pixel> img(300 * 300, 0x1234);
  kit::setpage(b_);
  struct Case {
    int x, y, w, h;
    int expect;  // pixels that land on the page
  } cases[] = {
      {-100, 50, 300, 300, 200 * 51},   // off the left and the top
      {700, 700, 300, 300, 100 * 199},  // off the right and the bottom: rows 401-599
      {-1000, -1000, 300, 300, 0},
      {2000000000, 2000000000, 300, 300, 0},
      {10, 10, -5, 3, 0},  // negative sizes draw nothing
      {10, 10, 3, 0, 0},
  };
  // The two clipped puts are expected to give the same counts, so the clip spans the page here.
  // The fill value is nonzero, so the transparent puts draw it too.
  for (const Case& c : cases) {
    for (auto put : {kit::putimage, kit::putimagetrans, kit::putimagetransclip, kit::putimagemirror}) {
      kit::erase();
      kit::moveto(c.x, c.y);
      put(img.data(), c.w, c.h);
      int n = 0;
      for (int i = 0; i < 800 * 600; ++i) n += kit::pagepixels(b_)[i] == 0x1234;
      EXPECT_EQ(n, c.expect) << c.x << "," << c.y;
    }
  }
}

TEST_F(Image, TransparentPutsSkipZeroAndTheClippedOnesKeepToTheClip) {
  // 4 x 2 block, bottom row first: zeros in a diagonal.
  const kit::Pixel img[8] = {0, 1, 2, 3, 4, 0, 6, 7};
  kit::setpage(b_);
  kit::setcolour(0x9999);
  kit::fillrect(0, 799, 0, 599);
  kit::moveto(10, 20);
  // Row 0 {0, 1, 2, 3} lands on page row 20 and row 1 {4, 0, 6, 7} on row 19.
  kit::putimagetrans(img, 4, 2);
  EXPECT_EQ(at(b_, 10, 20), 0x9999);
  EXPECT_EQ(at(b_, 11, 20), 1);
  EXPECT_EQ(at(b_, 13, 20), 3);
  EXPECT_EQ(at(b_, 10, 19), 4);
  EXPECT_EQ(at(b_, 11, 19), 0x9999);
  EXPECT_EQ(at(b_, 13, 19), 7);

  kit::setclip(12, 100, 0, 19);  // cuts the left two columns and the bottom row
  kit::moveto(10, 40);
  kit::putimagetransclip(img, 4, 2);  // entirely below the clip
  kit::moveto(10, 20);
  kit::putimagetrans(img, 4, 2);  // unclipped draw ignores the clip
  EXPECT_EQ(at(b_, 11, 20), 1);
  kit::setclip(0, 799, 0, 599);
  kit::fillrect(0, 799, 0, 599);
  kit::setclip(12, 100, 0, 19);
  kit::moveto(10, 20);
  // Only columns 12-13 of row 19 lie inside the clip, giving 6 and 7; row 20 and columns 10-11
  // keep the fill.
  kit::putimagetransclip(img, 4, 2);
  EXPECT_EQ(at(b_, 11, 20), 0x9999);
  EXPECT_EQ(at(b_, 12, 20), 0x9999);
  EXPECT_EQ(at(b_, 10, 19), 0x9999);
  EXPECT_EQ(at(b_, 12, 19), 6);
  EXPECT_EQ(at(b_, 13, 19), 7);
  EXPECT_EQ(at(b_, 10, 40), 0x9999);
}

TEST_F(Image, MirrorFlipsLeftToRight) {
  const kit::Pixel img[6] = {1, 2, 0, 4, 5, 6};  // 3 x 2, bottom row first
  kit::setpage(b_);
  kit::moveto(30, 30);
  // Source column c lands at x = 30 + 2 - c, so row 0 reads 0, 2, 1 and row 1 reads 6, 5, 4; the
  // zero is skipped, as in a transparent put.
  kit::putimagemirror(img, 3, 2);
  EXPECT_EQ(at(b_, 30, 30), 0);  // the 0 lands left and is skipped
  EXPECT_EQ(at(b_, 31, 30), 2);
  EXPECT_EQ(at(b_, 32, 30), 1);
  EXPECT_EQ(at(b_, 30, 29), 6);
  EXPECT_EQ(at(b_, 31, 29), 5);
  EXPECT_EQ(at(b_, 32, 29), 4);
  kit::erase();
  kit::setclip(31, 799, 0, 599);
  kit::putimagemirror(img, 3, 2);
  EXPECT_EQ(at(b_, 30, 29), 0);
  EXPECT_EQ(at(b_, 31, 29), 5);
}

TEST_F(Image, RectanglesAreTopRowFirstAndRoundTrip) {
  kit::setpage(a_);
  std::vector<kit::Pixel> r(4 * 3);
  // Element (x - minx) + (y - miny) * 4, so r[4] is (10, 21), the start of the second row.
  kit::getrect(r.data(), 10, 13, 20, 22);
  EXPECT_EQ(r[0], pat(10, 20));
  EXPECT_EQ(r[3], pat(13, 20));
  EXPECT_EQ(r[4], pat(10, 21));
  EXPECT_EQ(r[11], pat(13, 22));
  kit::setpage(b_);
  kit::putrect(r.data(), 700, 703, 590, 592);
  EXPECT_EQ(at(b_, 700, 590), pat(10, 20));
  EXPECT_EQ(at(b_, 703, 592), pat(13, 22));
  // Off the page: the part on the page is written, the rest ignored.
  std::vector<kit::Pixel> big(20 * 20, 0x4321);
  kit::erase();
  // Only columns 790-799 and rows 0-9 are on the page; their source cells start at row 10, column
  // 0 of big.
  kit::putrect(big.data(), 790, 809, -10, 9);
  int n = 0;
  for (int i = 0; i < 800 * 600; ++i) n += kit::pagepixels(b_)[i] == 0x4321;
  EXPECT_EQ(n, 10 * 10);
  kit::putrect(big.data(), 5, 2, 0, 10);  // inverted: nothing
  std::vector<kit::Pixel> back(20 * 20, 7);
  kit::getrect(back.data(), 790, 809, -10, 9);
  EXPECT_EQ(back[0], 0);                 // (790, -10) is off the page
  EXPECT_EQ(back[10 * 20 + 9], 0x4321);  // (799, 0)
  EXPECT_EQ(back[10 * 20 + 10], 0);      // (800, 0)
}

TEST_F(Image, ScaleByNearestNeighbour) {
  const kit::Pixel in[4] = {1, 2, 3, 4};  // 2 x 2
  kit::Pixel up[16];
  // Output column x takes input column x * 2 / 4, so columns 0-1 take 0 and columns 2-3 take 1;
  // rows work the same way.
  kit::scaleimage(in, up, 2, 2, 4, 4);
  const kit::Pixel wantup[16] = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(up[i], wantup[i]) << i;
  kit::Pixel down[2];
  kit::scaleimage(wantup, down, 4, 4, 2, 1);
  EXPECT_EQ(down[0], 1);
  EXPECT_EQ(down[1], 2);
  std::vector<kit::Pixel> wide(3 * 5);
  // The last output (2, 4) samples (2 * 2 / 3, 4 * 2 / 5) = (1, 1), which holds 4.
  kit::scaleimage(in, wide.data(), 2, 2, 3, 5);
  EXPECT_EQ(wide.front(), 1);
  EXPECT_EQ(wide.back(), 4);
  kit::Pixel untouched[1] = {9};
  kit::scaleimage(in, untouched, 2, 2, 0, 1);
  EXPECT_EQ(untouched[0], 9);
}

TEST_F(Image, RotateTurnsCounterClockwiseOnThePage) {
  // A 5 x 3 block drawn at the top-left of page A, turned, drawn on page B.
  const int w = 5, h = 3;
  kit::setpage(a_);
  // With the position at (0, 2), the block covers page rows 2 down to 0, its row 0 being page row
  // 2.
  kit::moveto(0, h - 1);
  std::vector<kit::Pixel> img(w * h), turned(w * h), back(w * h);
  kit::getimage(img.data(), w, h);
  kit::rotateimage(img.data(), turned.data(), w, h, 1);
  kit::setpage(b_);
  kit::moveto(0, w - 1);
  // The turned block is 3 wide and 5 tall and fills columns 0-2, rows 0-4. Source (0, 0) is block
  // row 2, column 0; the turn puts it at index 0, which lands on (0, 4).
  kit::putimage(turned.data(), h, w);
  // A counter-clockwise quarter turn takes screen (sx, sy) to (sy, w - 1 - sx).
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) EXPECT_EQ(at(b_, sy, w - 1 - sx), pat(sx, sy)) << sx << "," << sy;

  struct Case {
    int turns;
    bool same;
  } cases[] = {{0, true}, {4, true}, {-4, true}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    kit::rotateimage(img.data(), turned.data(), w, h, c.turns);
    EXPECT_EQ(turned == img, c.same) << c.turns;
  }
  // Three turns undo one, two turns twice undo nothing.
  kit::rotateimage(img.data(), turned.data(), w, h, 1);
  kit::rotateimage(turned.data(), back.data(), h, w, 3);
  EXPECT_EQ(back, img);
  kit::rotateimage(img.data(), turned.data(), w, h, 2);
  EXPECT_EQ(turned.front(), img.back());
  kit::rotateimage(turned.data(), back.data(), w, h, -2);
  EXPECT_EQ(back, img);
}

TEST_F(Image, CopiesBetweenPagesLandByTheLowerLeftCorner) {
  // dx = 600 - 10 = 590 and dy = 400 - 34 = 366, so source rows 30-34 land on 396-400, with row 34
  // on y = 400.
  kit::copyrect(10, 19, 30, 34, 600, 400, a_, b_);
  for (int y = 390; y < 410; ++y)
    for (int x = 590; x < 620; ++x) {
      bool in = x >= 600 && x <= 609 && y >= 396 && y <= 400;
      ASSERT_EQ(at(b_, x, y), in ? pat(x - 590, y - 366) : 0) << x << "," << y;
    }
}

TEST_F(Image, CopiesAreCutToBothPages) {
  struct Case {
    int minx, maxx, miny, maxy, x, y;
    int expect;
  } cases[] = {
      {-10, 9, 0, 9, 0, 9, 10 * 10},        // source off the left
      {790, 809, 590, 609, 0, 19, 10 * 10},  // source off the right and bottom
      {0, 19, 0, 19, 790, 5, 10 * 6},       // target off the right and top
      {0, 19, 0, 19, -2000000000, 5, 0},
      {0, 19, 0, 19, 5, 2000000000, 0},
      {0, 19, 10, 5, 0, 100, 0},  // inverted
  };
  // Counting nonzero pixels counts the copied ones, since pat is never zero. In the third case, dx
  // = 790 and dy = 5 - 19 = -14, so columns 790-799 and rows 0-5 land.
  for (const Case& c : cases) {
    for (auto copy : {kit::copyrect, kit::copyrecttrans}) {
      kit::setpage(b_);
      kit::erase();
      copy(c.minx, c.maxx, c.miny, c.maxy, c.x, c.y, a_, b_);
      int n = 0;
      for (int i = 0; i < 800 * 600; ++i) n += kit::pagepixels(b_)[i] != 0;
      EXPECT_EQ(n, c.expect) << c.minx << "," << c.x << "," << c.y;
    }
  }
  kit::copyrect(0, 10, 0, 10, 0, 10, a_, 200);  // no such page: nothing
  kit::copyrect(0, 10, 0, 10, 0, 10, -1, b_);
}

TEST_F(Image, TransparentCopySkipsZero) {
  kit::setpage(a_);
  kit::setcolour(0);
  // With dx = 90 and dy = 70, the hole at columns 12-13 lands on columns 102-103.
  kit::fillrect(12, 13, 30, 34);  // a hole in the source
  kit::setpage(b_);
  kit::setcolour(0x7777);
  kit::fillrect(0, 799, 0, 599);
  kit::copyrecttrans(10, 19, 30, 34, 100, 104, a_, b_);
  EXPECT_EQ(at(b_, 100, 100), pat(10, 30));
  EXPECT_EQ(at(b_, 102, 100), 0x7777);
  EXPECT_EQ(at(b_, 103, 104), 0x7777);
  EXPECT_EQ(at(b_, 104, 104), pat(14, 34));
  kit::copyrect(10, 19, 30, 34, 100, 104, a_, b_);
  EXPECT_EQ(at(b_, 102, 100), 0);
}

TEST_F(Image, OverlappingCopyOnOnePageMovesTheOriginal) {
  // dx = 3 and dy = 101 - 99 = 2. The source is held before writing, so each target pixel gets the
  // original rather than one already moved.
  kit::copyrect(0, 99, 0, 99, 3, 101, a_, a_);  // two rows down, three right
  for (int y = 2; y <= 101; ++y)
    for (int x = 3; x <= 102; ++x) ASSERT_EQ(at(a_, x, y), pat(x - 3, y - 2)) << x << "," << y;
  EXPECT_EQ(at(a_, 0, 0), pat(0, 0));
}

TEST_F(Image, OverlappingTransparentCopyReadsTheOriginal) {
  kit::setpage(a_);
  kit::setcolour(0);
  kit::fillrect(50, 50, 50, 50);
  // dx = 1 and dy = 60 - 60 = 0, so each row moves one column right onto itself.
  kit::copyrecttrans(40, 60, 40, 60, 41, 60, a_, a_);  // one column right
  for (int y = 40; y <= 60; ++y)
    for (int x = 41; x <= 61; ++x) {
      // The hole at (50, 50) leaves (51, 50) as it was.
      kit::Pixel want = (x == 51 && y == 50) ? pat(51, 50) : pat(x - 1, y);
      ASSERT_EQ(at(a_, x, y), want) << x << "," << y;
    }
}

TEST_F(Image, WholePageCopy) {
  kit::copypagewhole(a_, b_);
  for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(kit::pagepixels(b_)[i], kit::pagepixels(a_)[i]);
  int small = kit::allocpage(10, 5);
  // The sizes differ, so this copies a_'s whole area with lower-left (0, 599), giving dx = dy = 0,
  // cut to small's 10 x 5.
  kit::copypagewhole(a_, small);
  EXPECT_EQ(kit::pagepixels(small)[4 * 10 + 9], pat(9, 4));
  // Only b_'s top-left 10 x 5 changes; (10, 4) still holds the earlier whole-page copy.
  kit::copypagewhole(small, b_);
  EXPECT_EQ(at(b_, 9, 4), pat(9, 4));
  EXPECT_EQ(at(b_, 10, 4), pat(10, 4));
}

}  // namespace
