// The full refresh: the dispatch over the top state and the panels it draws.
#include <gtest/gtest.h>

#include "base/players.h"
#include "core/screentexts.h"
#include "fgffixture.h"
#include "screen/buttons.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/sheets.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"

namespace {

class Refresh : public screentest::OnPages {
 protected:
  kit::MemoryDisplay display;
  void SetUp() override {
    OnPages::SetUp();
    resetpointer();
    resethotspots();
    resetinput();
    resetsheets();
    resetsprites();
    resetrefresh();
    resetscreentexts();
    resettext();
    computecolours();
    pointer.pointerhidden = 1;
    kit::setdisplay(&display);
    fillpage(0, 0);
    patternpage(4, 1);
    patternpage(3, 2);
    patternpage(7, 3);
  }
  kit::Pixel at(int page, int x, int y) { return pixelsof(page)[y * 800 + x]; }
  void top(int state, int phase) {
    states.stack[0] = state;
    staterecord(state).phase = phase;
  }
};

TEST_F(Refresh, PanelsComeFromTheirPagesByState) {
  struct {
    int state;
    int x, y;          // a point of page 0 the panel covers
    int sx, sy;        // the point of page 4 it comes from
  } cases[] = {
      {101, 150, 390, 1, 587},  // player selection: lower-left corner of the panel
      {961, 160, 380, 11, 586},  // message panel
      {700, 61, 549, 1, 504},    // system menu, help mode (2)
  };
  screentexts.displaymode = 2;
  for (auto& c : cases) {
    fillpage(0, 0);
    top(c.state, 1);
    int shows = display.shows;
    refreshscreen();
    EXPECT_EQ(at(0, c.x, c.y), at(4, c.sx, c.sy)) << c.state;
    EXPECT_EQ(display.shows, shows + 1) << c.state;
    EXPECT_EQ(states.refreshneeded, 0);
  }
  // The player selection's name field.
  top(101, 1);
  refreshscreen();
  EXPECT_EQ(at(0, 481, 145), pictures.colours.grey46);
}

TEST_F(Refresh, PanelTextsLandOnPage0WhateverPageWasActive) {
  fgffixture::writefont("font3.fgf", 16, 12, 8);
  loadfonts();
  fillpage(4, 0);  // a panel of nothing: only the texts are drawn
  top(704, 1);
  auto painted = [&](int page) {
    int n = 0;
    for (int y = 120; y <= 240; ++y)
      for (int x = 200; x <= 400; ++x) n += at(page, x, y) != 0;
    return n;
  };
  setactivepage(4);  // as a screen leaves it after loading its panel there
  paintscreen();
  EXPECT_GT(painted(0), 0);
  EXPECT_EQ(painted(4), 0);
}

TEST_F(Refresh, InPhase0And5NoBranchIsDrawnButThePageIsPresented) {
  for (int phase : {0, 5}) {
    fillpage(0, 0);
    top(101, phase);
    int shows = display.shows;
    states.refreshneeded = 1;
    refreshscreen();
    EXPECT_EQ(at(0, 150, 390), 0);
    EXPECT_EQ(display.shows, shows + 1);
    EXPECT_EQ(states.refreshneeded, 0);
  }
}

TEST_F(Refresh, TheGuideIsDrawnOnTheMenusFromPages7And3) {
  for (int state : {STATE_CREATEMENU, STATE_GAMESMENU, STATE_EXPLOREMENU}) {
    // The menus paint the guide as their refresh branch.
    const ScreenEntry* before = findscreen(state);
    const ScreenEntry saved = before ? *before : ScreenEntry{};
    registerscreen({.state = state, .paint = drawguide});
    fillpage(0, 0);
    top(state, 1);
    sprites.bodypose = 2;
    sprites.guideframe = 3;
    sprites.blink = 2;
    refreshscreen();
    // The guide's area back from page 7 (a corner the pictures leave alone).
    EXPECT_EQ(at(0, 146, 81), at(7, 146, 81)) << state;
    // The eyes: 70 x 82 from x 74 (closed) of page 3, rows 441-523.
    int ex = state == 200 ? 430 : state == 400 ? 351 : 366;
    int ey = state == 200 ? 448 : state == 400 ? 450 : 436;
    ASSERT_NE(at(3, 74, 523), 0);
    EXPECT_EQ(at(0, ex, ey + 82), at(3, 74, 523)) << state;
    if (before)
      registerscreen(saved);
    else
      unregisterscreen(state);
  }
}

TEST_F(Refresh, PoseFrameRestoresFromPage4AndDrawsTheBodyPose) {
  for (int k = 0; k < 6; ++k) sheets.ddanimframes[k].fill(static_cast<kit::Pixel>(0x500 + k));
  sheets.ddanimframes[5][0] = 0;  // a transparent lower-left pixel
  sprites.bodypose = 7;           // above 5 draws frame 5
  drawposeframe(410, 280, 1);
  EXPECT_EQ(at(0, 411, 280), 0x505);
  EXPECT_EQ(at(0, 410, 280), at(4, 44, 457));  // under the transparent pixel: the restored area
  fillpage(0, 0);
  sprites.bodypose = 2;
  drawposeframe(410, 280, 0);
  EXPECT_EQ(at(0, 410, 280), 0x502);
  EXPECT_EQ(at(0, 410 + 129, 280), 0);
}

TEST_F(Refresh, DrawPictureNeverReachesPastItsArrays) {
  for (auto& p : buttonpictures.largepictures) p.fill(0x111);
  for (auto& p : buttonpictures.smallbuttons) p.fill(0x222);
  struct {
    int n, set, s;
    bool drawn;
  } cases[] = {
      {0, 0, 1, true},    {19, 0, 2, true},   {20, 0, 2, false}, {101, 0, 1, false}, {-1, 1, 1, false},
      {71, 1, 2, true},   {72, 1, 2, false},  {100, 1, 1, true},  {100, 1, 2, false}, {5, 2, 1, false},
      {5, 1, 7, true},
  };
  for (auto& c : cases) {
    fillpage(0, 0);
    drawpicture(c.n, c.set, 300, 300, c.s);
    EXPECT_EQ(at(0, 300, 300) != 0, c.drawn) << c.n << " set " << c.set << " state " << c.s;
  }
}

TEST_F(Refresh, TheCanvasRectangleIsPutTheRightWayRound) {
  canvasrect = {739, 0, 555, 45};
  top(201, 1);
  paintscreen();
  EXPECT_EQ(canvasrect.cminx, 0);
  EXPECT_EQ(canvasrect.cmaxx, 739);
  EXPECT_EQ(canvasrect.cminy, 45);
  EXPECT_EQ(canvasrect.cmaxy, 555);
}

}  // namespace
