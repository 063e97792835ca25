/*
 * Tests for the kit's pages: allocation and freeing of numbered slots, the active page, per-page
 * clips, RGB565 conversion both ways, erase and freeall. The fixture calls freeall before and
 * after each test, so every test starts with no pages, no active page (-1), position (0, 0) and
 * colour 0, and the first page allocated is number 0.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"

namespace {

class Pages : public ::testing::Test {
 protected:
  void SetUp() override { kit::freeall(); }
  void TearDown() override { kit::freeall(); }
};

TEST_F(Pages, AllocateUpToTheLimitThenRefuse) {
  // allocpage takes the lowest empty slot, so a fresh state hands out 0, 1, … in order; with every
  // slot full it finds none and returns -3.
  for (int i = 0; i < kit::kMaxPages; ++i) ASSERT_EQ(kit::allocpage(8, 4), i);
  EXPECT_LT(kit::allocpage(8, 4), 0);
  kit::freepage(17);
  EXPECT_EQ(kit::pagepixels(17), nullptr);
  // freepage resets slot 17 to an empty Page, making it the only free slot; 800 x 600 is within
  // both kMaxSide and kMaxPixels.
  EXPECT_EQ(kit::allocpage(800, 600), 17);  // a freed number is used again
  EXPECT_EQ(kit::pagewidth(17), 800);
  EXPECT_EQ(kit::pageheight(17), 600);
}

TEST_F(Pages, BadSizesAreRefused) {
  EXPECT_LT(kit::allocpage(0, 600), 0);
  EXPECT_LT(kit::allocpage(800, -1), 0);
  // 1 << 20 is above kMaxSide (8192), so the side check refuses it before any product is formed.
  EXPECT_LT(kit::allocpage(1 << 20, 1 << 20), 0);
  // 8000 passes the side check, but 64,000,000 pixels exceed kMaxPixels (16,777,216), so no
  // allocation is tried.
  EXPECT_LT(kit::allocpage(8000, 8000), 0);  // 128 MB: refused, not attempted
}

TEST_F(Pages, NewPagesAreBlackWithAWholePageClip) {
  int p = kit::allocpage(800, 600);
  // getclip reads the active page; without setpage it would return four zeros.
  kit::setpage(p);
  int a, b, c, d;
  kit::getclip(a, b, c, d);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 799);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(d, 599);
  const kit::Pixel* px = kit::pagepixels(p);
  for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(px[i], 0);
}

TEST_F(Pages, ActivePageAndClose) {
  int a = kit::allocpage(10, 10), b = kit::allocpage(10, 10);
  // Allocating a page does not make it active.
  EXPECT_EQ(kit::activepage(), -1);
  kit::setpage(b);
  EXPECT_EQ(kit::activepage(), b);
  kit::closepage();
  EXPECT_EQ(kit::activepage(), -1);
  kit::setcolour(0x1234);
  kit::fillrect(0, 9, 0, 9);  // no page active: nothing happens
  EXPECT_EQ(kit::pagepixels(a)[0], 0);
  EXPECT_EQ(kit::pagepixels(b)[0], 0);
  kit::setpage(b);
  kit::freepage(b);
  EXPECT_EQ(kit::activepage(), -1);
  // setpage sets -1 for a number with no page rather than keeping the previous active page.
  kit::setpage(99);  // no such page
  EXPECT_EQ(kit::activepage(), -1);
}

TEST_F(Pages, ClipIsKeptPerPage) {
  int a = kit::allocpage(100, 100), b = kit::allocpage(100, 100);
  kit::setpage(a);
  kit::setclip(10, 20, 30, 40);
  kit::setpage(b);
  kit::setclip(1, 2, 3, 4);
  kit::setpage(a);
  int x0, x1, y0, y1;
  kit::getclip(x0, x1, y0, y1);
  EXPECT_EQ(x0, 10);
  EXPECT_EQ(x1, 20);
  EXPECT_EQ(y0, 30);
  EXPECT_EQ(y1, 40);
}

TEST_F(Pages, ColourValuesAreRgb565) {
  // (8, 4, 8) keeps 1, 1, 1 after the shifts, giving 0x0800 | 0x0020 | 0x0001 = 0x0821; (300, -5,
  // 128) clamps to (255, 0, 128), giving 0xF800 | 0x0010.
  struct Case {
    int r, g, b;
    kit::Pixel v;
  } cases[] = {
      {0, 0, 0, 0},          {255, 255, 255, 0xFFFF}, {255, 0, 0, 0xF800}, {0, 255, 0, 0x07E0},
      {0, 0, 255, 0x001F},   {7, 3, 7, 0},            {8, 4, 8, 0x0821},   {127, 0, 0, 0x7800},
      {300, -5, 128, 0xF810},  // out-of-range components are held to 0-255
  };
  for (const Case& c : cases) EXPECT_EQ(kit::colourvalue(c.r, c.g, c.b), c.v) << c.r << "," << c.g << "," << c.b;
}

TEST_F(Pages, ComponentsWidenToTheFullRange) {
  int r, g, b;
  kit::rgbof(0xFFFF, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
  kit::rgbof(kit::colourvalue(220, 0, 0), r, g, b);
  // 220 >> 3 is 27, widened to 27 * 255 / 31 = 222.
  EXPECT_EQ(r, 27 * 255 / 31);
  EXPECT_EQ(g, 0);
  // Every RGB565 value survives a round trip through its components.
  for (int v = 0; v < 65536; v += 37) {
    // A 5-bit c widens to 8c plus at most 7 and a 6-bit c to 4c plus at most 3, so the shifts in
    // colourvalue recover c; v steps by 37 across the range.
    kit::rgbof(static_cast<kit::Pixel>(v), r, g, b);
    ASSERT_EQ(kit::colourvalue(r, g, b), v);
  }
}

TEST_F(Pages, EraseClearsOnlyTheActivePage) {
  int a = kit::allocpage(20, 20), b = kit::allocpage(20, 20);
  kit::setcolour(0xABCD);
  kit::setpage(a);
  kit::fillrect(0, 19, 0, 19);
  kit::setpage(b);
  kit::fillrect(0, 19, 0, 19);
  kit::erase();
  // Index 399 is the last pixel of a 20 x 20 page.
  EXPECT_EQ(kit::pagepixels(a)[399], 0xABCD);
  EXPECT_EQ(kit::pagepixels(b)[399], 0);
  EXPECT_EQ(kit::pagepixels(b)[0], 0);
}

TEST_F(Pages, FreeAllReturnsToTheStart) {
  kit::allocpage(10, 10);
  kit::setpage(0);
  kit::moveto(5, 6);
  kit::setcolour(7);
  kit::freeall();
  EXPECT_EQ(kit::pagepixels(0), nullptr);
  EXPECT_EQ(kit::activepage(), -1);
  EXPECT_EQ(kit::posx(), 0);
  EXPECT_EQ(kit::colour(), 0);
  // freeall resets the whole state, so slot 0 is free again.
  EXPECT_EQ(kit::allocpage(10, 10), 0);
}

}  // namespace
