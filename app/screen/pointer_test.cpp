// The pointer poll, the pointer shapes, the hover balloon and the present step.
#include <gtest/gtest.h>

#include "fgffixture.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pointer.h"
#include "screen/screentest.h"
#include "screen/sheets.h"
#include "screen/states.h"
#include "screen/text.h"
#include "win/scripted.h"
#include "win/win.h"

namespace {

TEST(Balloon, PlacementFlipsAtX642AndIsClampedAtTheTopAndBottom) {
  struct {
    int px, py;
    int left, right, top, bottom, picture;
  } cases[] = {
      {300, 300, 316, 449, 220, 300, 1},
      {641, 300, 657, 790, 220, 300, 1},  // still to the right
      {642, 300, 509, 642, 220, 300, 2},  // flips to the left of the pointer
      {700, 300, 567, 700, 220, 300, 2},
      {799, 300, 657, 790, 220, 300, 2},  // never past x 790
      {300, 40, 316, 449, 1, 81, 1},      // moved below the pointer's height
      {300, 597, 316, 449, 513, 593, 1},  // kept off the bottom edge
      {-1, -1, 15, 148, 1, 81, 1},        // outside the window
  };
  for (auto& c : cases) {
    BalloonPlace b = balloonplace(c.px, c.py);
    EXPECT_EQ(b.left, c.left) << c.px << "," << c.py;
    EXPECT_EQ(b.right, c.right) << c.px << "," << c.py;
    EXPECT_EQ(b.top, c.top) << c.px << "," << c.py;
    EXPECT_EQ(b.bottom, c.bottom) << c.px << "," << c.py;
    EXPECT_EQ(b.picture, c.picture) << c.px << "," << c.py;
  }
}

TEST(PointerShape, OffsetsFollowTheShapeUnlessThePointerIsHidden) {
  resetpointer();
  struct {
    int shape, dx, dy;
  } cases[] = {{1, 11, 0}, {6, 4, 28}, {10, 16, 15}, {13, 5, 31}, {2, 0, 0}, {0, 0, 0}};
  for (auto& c : cases) {
    setpointershape(c.shape);
    EXPECT_EQ(pointer.currentshape, c.shape);
    EXPECT_EQ(pointer.offsetx, c.dx) << c.shape;
    EXPECT_EQ(pointer.offsety, c.dy) << c.shape;
  }
  setpointershape(40);
  EXPECT_EQ(pointer.currentshape, 15);
  setpointershape(-3);
  EXPECT_EQ(pointer.currentshape, 0);
  pointer.pointerhidden = 1;
  setpointershape(13);
  EXPECT_EQ(pointer.currentshape, 0);
  EXPECT_EQ(pointer.offsety, 0);
  resetpointer();
}

class Pointer : public screentest::OnPages {
 protected:
  kit::MemoryDisplay display;
  void SetUp() override {
    OnPages::SetUp();
    resetpointer();
    resethotspots();
    resetinput();
    resetsheets();
    resettext();
    kit::setdisplay(&display);
    // Each shape's picture a colour of its own, with a transparent column.
    for (int s = 0; s < POINTERSHAPES; ++s)
      for (int i = 0; i < POINTERW * POINTERH; ++i)
        sheets.pointershapes[s][i] = i % POINTERW == 5 ? 0 : static_cast<kit::Pixel>(0x1000 + s);
    for (int b = 1; b <= 2; ++b) sheets.balloons[b].fill(static_cast<kit::Pixel>(0x2000 + b));
    states.stack[0] = 100;
    staterecord(100).phase = 1;
    makehotspot({.number = 1, .left = 100, .top = 100, .right = 200, .bottom = 200, .pointershape = 13, .imageset = 1,
                 .leftstate = 100, .rightstate = 100, .hovertext = "Dig", .active = 1, .font = 1});
    hotspotstate.hotspotcount = 1;
    patternpage(0, 11);
    copypage0();
  }
  void TearDown() override {
    win::usescript();
    OnPages::TearDown();
  }
  std::vector<kit::Pixel> before;
  void copypage0() { before.assign(pixelsof(0), pixelsof(0) + 800 * 600); }
  bool page0unchanged() { return std::equal(before.begin(), before.end(), pixelsof(0)); }
  kit::Pixel shown(int x, int y) { return display.frame[y * 800 + x]; }
  void movepointer(int x, int y) {
    win::Script script;
    win::ScriptEvent e;
    e.kind = win::ScriptEvent::Move;
    e.a = x;
    e.b = y;
    script.events.push_back(e);
    win::usescript(script);
    win::sleep(0);
  }
};

TEST_F(Pointer, HotspotEdgesAreOutsideAndThePointerTakesTheHotspotsShape) {
  struct {
    int x, y, hotspot, shape;
  } cases[] = {{100, 150, 0, 0}, {101, 150, 1, 13}, {199, 199, 1, 13}, {200, 150, 0, 0}, {150, 100, 0, 0}};
  for (auto& c : cases) {
    movepointer(c.x, c.y);
    int shows = display.shows;
    pollpointer();
    EXPECT_EQ(input.currenthotspot, c.hotspot) << c.x << "," << c.y;
    EXPECT_EQ(pointer.currentshape, c.shape) << c.x << "," << c.y;
    EXPECT_EQ(pointer.pointermoved, 1);
    EXPECT_EQ(display.shows, shows + 1);  // presented because the pointer moved
    // The picture of that shape on the display, below and right of the pointer position.
    EXPECT_EQ(shown(c.x, c.y + 1), 0x1000 + c.shape);
    EXPECT_EQ(shown(c.x + 31, c.y + 31), 0x1000 + c.shape);
    EXPECT_EQ(shown(c.x + 5, c.y + 10), pixelsof(0)[(c.y + 10) * 800 + c.x + 5]);  // transparent column
    EXPECT_TRUE(page0unchanged());
  }
  // Standing still presents nothing.
  int shows = display.shows;
  pollpointer();
  EXPECT_EQ(pointer.pointermoved, 0);
  EXPECT_EQ(display.shows, shows);
}

TEST_F(Pointer, TheOverlaysLeavePage0AsItWasAtEveryEdge) {
  const int places[][2] = {{-1, -1}, {0, 0}, {1, 1}, {790, 590}, {799, 599}, {400, 0}, {0, 300}};
  for (auto& p : places) {
    pointer.pointerx = p[0];
    pointer.pointery = p[1];
    input.currenthotspot = 1;
    pointer.hovershown = 1;
    present();
    EXPECT_TRUE(page0unchanged()) << p[0] << "," << p[1];
    EXPECT_EQ(states.refreshneeded, 1);  // the balloon keeps the refresh running
  }
}

TEST_F(Pointer, ARestingPointerShowsItsBalloonAndAMoveTakesItAway) {
  movepointer(150, 150);
  pollpointer();
  ASSERT_EQ(input.currenthotspot, 1);
  for (int i = 0; i < 3; ++i) hovercountdownstep();
  ASSERT_EQ(pointer.hovershown, 1);
  present();
  BalloonPlace b = balloonplace(150, 150);
  EXPECT_EQ(shown(b.left, b.bottom), 0x2001);
  EXPECT_EQ(shown(b.left + 132, b.bottom - 79), 0x2001);
  EXPECT_TRUE(page0unchanged());

  movepointer(151, 150);
  pollpointer();
  EXPECT_EQ(pointer.hovershown, 0);
  EXPECT_EQ(pointer.hovercountdown, HOVERSTART);
  EXPECT_EQ(shown(b.left + 132, b.bottom - 79), pixelsof(0)[(b.bottom - 79) * 800 + b.left + 132]);
}

TEST_F(Pointer, AHiddenPointerIsNotDrawnButHotspotsStillWork) {
  pointer.pointerhidden = 1;
  movepointer(150, 150);
  pollpointer();
  EXPECT_EQ(input.currenthotspot, 1);
  EXPECT_EQ(pointer.currentshape, 0);  // the shape does not change while hidden
  EXPECT_EQ(shown(150, 151), pixelsof(0)[151 * 800 + 150]);
}

TEST_F(Pointer, TheBrushPreviewIsDrawnOnTheCanvasOnlyAndTakenOffAgain) {
  imagebuffers[3].pixels[0] = 0x3333;  // the brush's lower-left pixel
  pointer.brushpreview = 1;
  pointer.brushwidth = 4;
  pointer.brushheight = 4;
  pointer.brushminx = 0;
  pointer.brushmaxx = 739;
  pointer.brushminy = 45;
  pointer.brushmaxy = 555;
  pointer.canvashotspot = 1;
  pointer.pointerhidden = 1;
  pointer.pointerx = 300;
  pointer.pointery = 300;
  input.currenthotspot = 1;
  present();
  EXPECT_EQ(shown(300, 304), 0x3333);
  EXPECT_TRUE(page0unchanged());
  input.currenthotspot = 0;  // off the canvas: no brush
  present();
  EXPECT_EQ(shown(300, 304), pixelsof(0)[304 * 800 + 300]);
  imagebuffers[3].pixels[0] = 0;
}

// A brush carried over every hotspot (canvas hotspot 0) and clipped to
// y 0-545 and the whole width, as the digging screen carries its bone: what
// it covers near the top and the right edge is put back, so it leaves no trail.
TEST_F(Pointer, ACarriedBrushNearTheTopOrTheRightEdgeLeavesNoTrail) {
  for (int i = 0; i < 40 * 30; ++i) imagebuffers[3].pixels[i] = 0x4444;
  pointer.brushpreview = 1;
  pointer.brushwidth = 40;
  pointer.brushheight = 30;
  pointer.brushminx = 0;
  pointer.brushmaxx = 799;
  pointer.brushminy = 0;
  pointer.brushmaxy = 545;
  pointer.canvashotspot = 0;
  pointer.pointerhidden = 1;
  for (auto [x, y] : {std::pair{300, 2}, {780, 20}, {300, 530}, {-1, -1}}) {
    pointer.pointerx = x;
    pointer.pointery = y;
    present();
    if (x >= 0) {
      EXPECT_EQ(shown(x + 1, y + 5), 0x4444) << x << "," << y;
    }
    EXPECT_TRUE(page0unchanged()) << x << "," << y;
  }
  for (int i = 0; i < 40 * 30; ++i) imagebuffers[3].pixels[i] = 0;
}

}  // namespace

// The longest hover texts the program shows, in a font as wide as the
// balloon font: every line stays inside the balloon's picture, so nothing is
// drawn beside it where the balloon's saved area would not put it back.
TEST_F(Pointer, TheBalloonsTextStaysInsideTheBalloon) {
  fgffixture::writefont("font2.fgf", 16, 12, 8);
  loadfonts();
  for (const char* text : {"Toggle Printing", "Unfilled Ellipse", "Change Background", "Dinosaur Digging"}) {
    makehotspot({.number = 1, .left = 100, .top = 100, .right = 200, .bottom = 200, .pointershape = 13,
                 .leftstate = 100, .rightstate = 100, .hovertext = text, .active = 1, .font = 1});
    movepointer(150, 150);
    pollpointer();
    input.currenthotspot = 1;
    pointer.hovershown = 1;
    present();
    BalloonPlace b = balloonplace(150, 150);
    for (int y = b.top; y <= b.bottom; ++y)
      for (int x = b.left + BALLOONW; x < b.left + BALLOONW + 40; ++x)
        ASSERT_EQ(shown(x, y), pixelsof(0)[y * 800 + x]) << text << " at " << x << "," << y;
    EXPECT_TRUE(page0unchanged());
  }
}
