/*
 * Paints a 10x5 block at page columns 10-19 and rows 20-24, then copies page areas to a
 * MemoryDisplay. The tests check where the copy lands, how the source and the target are cut, and
 * the retries on a lost surface. They also check the cases where show is never reached: no page,
 * no display, or an empty source.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/kit.h"

namespace {

class ToDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::freeall();
    // The page matches the display's size, so page and frame coordinates line up when copying the
    // whole page to (0, 599).
    page_ = kit::allocpage(kit::kPageWidth, kit::kPageHeight);
    kit::setpage(page_);
    kit::setcolour(0x00FF);
    kit::fillrect(10, 19, 20, 24);
    kit::setdisplay(shown_.get());
  }
  void TearDown() override {
    kit::setdisplay(nullptr);
    kit::freeall();
  }
  int page_ = -1;
  // The fixture owns the display; TearDown detaches it before freeing pages.
  std::unique_ptr<kit::MemoryDisplay> shown_ = std::make_unique<kit::MemoryDisplay>();
};

TEST_F(ToDisplay, RectangleLandsByItsLowerLeftCorner) {
  // The target point is the lower-left corner: source row 24 lands on y = 204, so rows 20-24 go to
  // 200-204 and columns 10-19 go to 100-109.
  kit::copytodisplay(10, 19, 20, 24, 100, 204);
  EXPECT_EQ(shown_->shows, 1);
  int n = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      bool in = x >= 100 && x <= 109 && y >= 200 && y <= 204;
      ASSERT_EQ(shown_->frame[y * 800 + x], in ? 0x00FF : 0) << x << "," << y;
      n += in;
    }
  EXPECT_EQ(n, 50);
}

TEST_F(ToDisplay, WholePageAndAPartOffThePage) {
  kit::copytodisplay(0, 799, 0, 599, 0, 599);
  EXPECT_EQ(shown_->frame[22 * 800 + 15], 0x00FF);
  // Source running off the page: the part on it keeps its place.
  kit::copytodisplay(-10, 19, 20, 30, 0, 30);
  EXPECT_EQ(shown_->frame[20 * 800 + 20], 0x00FF);
  EXPECT_EQ(shown_->shows, 2);
  // Target running off the display: page (10-19, 20-24) lands at (0-9, 0-4).
  *shown_ = kit::MemoryDisplay{};
  // Offsets are dx = -10 and dy = 579 - 599 = -20, so page (10, 20) lands at frame (0, 0).
  kit::copytodisplay(0, 799, 0, 599, -10, 579);
  int n = 0;
  for (int i = 0; i < 800 * 600; ++i) n += shown_->frame[i] == 0x00FF;
  EXPECT_EQ(n, 50);
  EXPECT_EQ(shown_->frame[0], 0x00FF);
  EXPECT_EQ(shown_->frame[4 * 800 + 9], 0x00FF);
}

TEST_F(ToDisplay, LostSurfaceIsRestoredAndTheCopyRetried) {
  // Two failed shows, each followed by a restore, then a third show succeeds; shows counts only
  // the successful ones.
  shown_->losses = 2;
  kit::copytodisplay(0, 799, 0, 599, 0, 599);
  EXPECT_EQ(shown_->losses, 0);
  EXPECT_EQ(shown_->shows, 1);
  EXPECT_EQ(shown_->frame[22 * 800 + 15], 0x00FF);
}

TEST_F(ToDisplay, SurfaceThatNeverComesBackDoesNotHang) {
  shown_->losses = 1000000;
  kit::copytodisplay(0, 799, 0, 599, 0, 599);
  EXPECT_EQ(shown_->shows, 0);
  // The retry loop gives up after a few tries, so only a handful of losses are used up.
  EXPECT_GT(shown_->losses, 1000000 - 100);

  struct Refusing : kit::Display {
    int tries = 0;
    bool show(const kit::Pixel*, int, int, int, int, int, int, int) override { return ++tries, false; }
    bool restore() override { return false; }
  } refusing;
  kit::setdisplay(&refusing);
  kit::copytodisplay(0, 799, 0, 599, 0, 599);
  // A restore that fails ends the loop at once.
  EXPECT_EQ(refusing.tries, 1);  // a surface that cannot be restored is not tried again
}

TEST_F(ToDisplay, NothingWithoutPageOrDisplay) {
  kit::closepage();
  kit::copytodisplay(0, 799, 0, 599, 0, 599);
  kit::setpage(page_);
  kit::setdisplay(nullptr);
  kit::copytodisplay(0, 799, 0, 599, 0, 599);
  EXPECT_EQ(shown_->shows, 0);
  kit::setdisplay(shown_.get());
  // Both boxes are empty once cut to the page, so show is never called.
  kit::copytodisplay(30, 20, 0, 599, 0, 599);  // inverted
  kit::copytodisplay(900, 999, 0, 599, 0, 599);  // off the page
  EXPECT_EQ(shown_->shows, 0);
}

}  // namespace
