// Block copies, the generator, overlap, the frame step and the guide.
#include <gtest/gtest.h>

#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/sprites.h"
#include "screen/states.h"

namespace {

class Sprites : public screentest::OnPages {
 protected:
  void SetUp() override {
    OnPages::SetUp();
    resetsprites();
    resethotspots();
    resetinput();
    resetpointer();
    pointer.pointerhidden = 1;  // these tests look at page 0 only
  }
  kit::Pixel at(int page, int x, int y) { return pixelsof(page)[y * kit::kPageWidth + x]; }
  // Columns of row y on page 0 that differ from zero.
  int paintedcolumns(int y) {
    int n = 0;
    for (int x = 0; x < kit::kPageWidth; ++x) n += at(0, x, y) != 0;
    return n;
  }
};

TEST_F(Sprites, CopyBlockCodesAndClipping) {
  struct Case {
    const char* what;
    int minx, maxx, miny, maxy, x, y, mode;
    int clipminx, clipmaxx, clipminy, clipmaxy;
    int result;
    int columns;  // columns painted on row y of page 0 (0 when nothing is drawn)
  };
  const Case cases[] = {
      {"opaque copy", 10, 29, 10, 19, 100, 50, 0, 0, 799, 0, 599, 1, 20},
      {"inverted x", 30, 29, 10, 19, 100, 50, 0, 0, 799, 0, 599, COPY_INVERTED, 0},
      {"inverted y", 10, 29, 20, 19, 100, 50, 0, 0, 799, 0, 599, COPY_INVERTED, 0},
      {"minx = maxx is too narrow", 10, 10, 10, 19, 100, 50, 0, 0, 799, 0, 599, COPY_NARROW, 0},
      {"two pixels wide is copied", 10, 11, 10, 19, 100, 50, 0, 0, 799, 0, 599, 1, 2},
      {"x = 790, 20 wide, clipped: 10 columns", 0, 19, 10, 19, 790, 50, 2, 0, 799, 0, 599, 1, 10},
      {"x = 799 leaves nothing", 0, 19, 10, 19, 799, 50, 2, 0, 799, 0, 599, COPY_NARROW, 0},
      {"top above the page", 10, 29, 10, 19, 100, 5, 0, 0, 799, 0, 599, COPY_OUTSIDE, 0},
      {"left of the page", 10, 29, 10, 19, -50, 50, 0, 0, 799, 0, 599, COPY_OUTSIDE, 0},
      {"mode 3 from top row 0", 10, 29, 0, 19, 100, 50, 3, 0, 799, 0, 599, COPY_CLIPPEDY, 0},
      {"mode 1 from top row 0 is fine", 10, 29, 0, 19, 100, 50, 1, 0, 799, 0, 599, 1, 20},
      {"clip cuts the right side", 10, 29, 10, 19, 100, 50, 2, 0, 109, 0, 599, 1, 10},
      {"clip leaves nothing in x", 10, 29, 10, 19, 100, 50, 2, 0, 100, 0, 599, COPY_CLIPPEDX, 0},
      {"clip below the block's top", 10, 29, 10, 19, 100, 50, 2, 0, 799, 50, 599, COPY_CLIPPEDY, 0},
      {"mode 4 copies nothing", 10, 29, 10, 19, 100, 50, 4, 0, 799, 0, 599, 1, 0},
  };
  for (const Case& c : cases) {
    fillpage(0, 0);
    fillpage(1, 0x1234);
    setcliprect(c.clipminx, c.clipmaxx, c.clipminy, c.clipmaxy);
    EXPECT_EQ(copyblock(0, c.minx, c.maxx, c.miny, c.maxy, c.x, c.y, 1, 0, c.mode), c.result) << c.what;
    int y = c.y < 0 || c.y > 599 ? 0 : c.y;
    EXPECT_EQ(paintedcolumns(y), c.columns) << c.what;
  }
  setcliprect(0, 799, 0, 599);
}

TEST_F(Sprites, ClippedCopiesMoveAtTheLeftAndCutAtTheBottom) {
  fillpage(0, 0);
  patternpage(1, 3);
  setcliprect(50, 799, 0, 40);
  // Placed at x 20 and y 60: moved right to x 50, the bottom cut to row 40.
  ASSERT_EQ(copyblock(0, 10, 29, 100, 129, 20, 60, 1, 0, 2), 1);
  EXPECT_EQ(at(0, 50, 40), at(1, 10, 129));  // the block's lower-left pixel at the moved corner
  EXPECT_EQ(at(0, 49, 40), 0);
  EXPECT_EQ(at(0, 50, 41), 0);
  setcliprect(0, 799, 0, 599);
}

TEST_F(Sprites, TransparentCopiesKeepWhatIsUnderBlack) {
  fillpage(0, 0x0F0F);
  fillpage(1, 0);
  pixelsof(1)[12 * 800 + 12] = 0x7777;
  ASSERT_EQ(copyblock(0, 10, 19, 10, 19, 200, 109, 1, 0, 1), 1);
  EXPECT_EQ(at(0, 202, 102), 0x7777);
  EXPECT_EQ(at(0, 203, 102), 0x0F0F);
}

TEST_F(Sprites, RefreshFlagAndTheSourceAndTargetPage999) {
  states.refreshneeded = 0;
  fillpage(0, 0);
  fillpage(1, 0x4444);
  EXPECT_EQ(copyblock(1, 10, 19, 10, 19, 100, 50, PRESENTPAGE, 0, 0), 1);
  EXPECT_EQ(states.refreshneeded, 1);
  EXPECT_EQ(paintedcolumns(50), 0);

  kit::MemoryDisplay display;
  kit::setdisplay(&display);
  EXPECT_EQ(copyblock(0, 10, 19, 10, 19, 100, 50, 1, PRESENTPAGE, 0), 1);
  EXPECT_EQ(paintedcolumns(50), 10);
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(display.frame[50 * 800 + 105], 0x4444);
  EXPECT_EQ(states.refreshneeded, 0);  // the present cleared it
  kit::setdisplay(nullptr);

  EXPECT_EQ(copyblock(0, 10, 19, 10, 19, 100, 50, 9, 0, 0), COPY_NOPAGE);
  EXPECT_EQ(copyblock(0, 10, 19, 10, 19, 100, 50, 1, -1, 0), COPY_NOPAGE);
}

TEST_F(Sprites, CopyPageCopiesWholePagesAndPresentsFor999) {
  patternpage(4, 9);
  copypage(4, 0);
  EXPECT_TRUE(samepages(4, 0));
  kit::MemoryDisplay display;
  kit::setdisplay(&display);
  copypage(3, PRESENTPAGE);
  EXPECT_EQ(display.shows, 1);
  EXPECT_TRUE(samepages(4, 0));  // 999 only presents
  kit::setdisplay(nullptr);
  copypage(12, 0);  // not a page: nothing happens
  EXPECT_TRUE(samepages(4, 0));
}

TEST(Random, TheGeneratorsFirstValuesAndRanges) {
  resetsprites();
  // state 1, x 214013 + 2531011, bits 16-30.
  const int first[] = {41, 18467, 6334, 26500, 19169, 15724};
  for (int v : first) EXPECT_EQ(nextrandom(), v);

  resetsprites();
  EXPECT_EQ(randomrange(1, 100), 1 + 41 % 100);
  EXPECT_EQ(randomrange(1, 6), 1 + 18467 % 6);
  EXPECT_EQ(randomrange(-3, -3), -3);
  EXPECT_EQ(randomrange(5, 4), 5);  // an empty range gives its start and does not divide by zero
  // A range given the wrong way round keeps the formula: 10 + r mod (5 - 10 + 1).
  EXPECT_EQ(randomrange(10, 5), 10 + 19169 % 4);

  // Every run makes the same choices in the same order; every value stays in range.
  resetsprites();
  int a[50];
  for (int& v : a) v = randomrange(0, 6);
  resetsprites();
  for (int v : a) {
    EXPECT_EQ(randomrange(0, 6), v);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 6);
  }
}

TEST(Numbers, OverlapAndSign) {
  struct {
    int a[4], b[4], overlap;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, 1},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, 0},  // touching edges do not overlap
      {{0, 0, 10, 10}, {0, 10, 10, 20}, 0},
      {{0, 0, 10, 10}, {-5, -5, 0, 0}, 0},
      {{0, 0, 10, 10}, {2, 2, 3, 3}, 1},
  };
  for (auto& c : cases)
    EXPECT_EQ(rectoverlap(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.overlap);
  EXPECT_EQ(signof(-7), -1);
  EXPECT_EQ(signof(0), 0);
  EXPECT_EQ(signof(12), 1);
}

TEST_F(Sprites, FrameStepFiresHandlersAtTheirIntervals) {
  states.stack[0] = 100;
  staterecord(100).phase = 1;
  resetpointer();
  pointer.pointerhidden = 1;
  // The hover countdown (36) every 180 ms and action 32 that moves to 270 ms after its first firing.
  int hover = addeventhandler(36, 0, 1, 3, 180, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
  int pose = addeventhandler(32, 0, 1, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
  ASSERT_GT(hover, 0);
  ASSERT_GT(pose, 0);
  std::vector<std::uint32_t> hoverfirings, posefirings;
  pointer.hovercountdown = 1000;
  int lastcount = 1000;
  for (std::uint32_t t = 0; t <= 1000; ++t) {
    input.clockstamp = t;
    sprites.bodypose = -1;
    framestep();
    if (pointer.hovercountdown != lastcount) hoverfirings.push_back(t);
    lastcount = pointer.hovercountdown;
    if (sprites.bodypose != -1) posefirings.push_back(t);
  }
  EXPECT_EQ(hoverfirings, (std::vector<std::uint32_t>{3, 183, 363, 543, 723, 903}));
  // Its first firing sets the next due time with 18 ms before the action makes the interval 270.
  EXPECT_EQ(posefirings, (std::vector<std::uint32_t>{0, 18, 288, 558, 828}));

  // Not in another phase, and not while waiting unless marked for it.
  staterecord(100).phase = 2;
  input.clockstamp = 5000;
  framestep();
  EXPECT_EQ(pointer.hovercountdown, lastcount);
  staterecord(100).phase = 1;
  input.waitingflag = 1;
  framestep();
  EXPECT_EQ(pointer.hovercountdown, lastcount);
  input.waitingflag = 0;
}

// The idle loop waits no longer than until the next handler that can fire
// now is due: handlers of other states and phases, and free slots, do not count.
TEST_F(Sprites, TheIdleWaitEndsWhenTheNextHandlerThatCanFireIsDue) {
  states.stack[0] = 100;
  staterecord(100).phase = 1;
  input.clockstamp = 1000;
  struct Case {
    const char* what;
    int ownerstate, phase, due;
    int wait;
  };
  const Case cases[] = {
      {"no handler", -1, 0, 0, 10},
      {"due in 4 ms", 0, 1, 1004, 4},
      {"due later than the most", 0, 0, 1500, 10},
      {"due already", 100, 1, 990, 0},
      {"another state's", 300, 0, 1001, 10},
      {"another phase's", 0, 9, 1001, 10},
  };
  for (const Case& c : cases) {
    resethotspots();
    if (c.ownerstate >= 0) addeventhandler(40, c.ownerstate, c.phase, c.due, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(msuntilfiring(10), c.wait) << c.what;
  }
  // The earliest of several counts; a freed slot does not.
  resethotspots();
  int freed = addeventhandler(66, 0, 0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  addeventhandler(36, 0, 1, 1007, 180, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  addeventhandler(30, 0, 1, 1003, 360, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(msuntilfiring(10), 1);
  hotspotstate.handlers[freed].action = 0;
  EXPECT_EQ(msuntilfiring(10), 3);
}

// A still loop need not wake for the guide's pose where no guide is shown,
// nor for the hover countdown once it has run out with no balloon to show;
// it still wakes for every handler whose firing could change something.
TEST_F(Sprites, AStillLoopWakesOnlyForHandlersThatCouldChangeSomething) {
  struct Case {
    const char* what;
    int state, countdown, hotspot, shown, waiting;
    int wait;  // until the next handler that could change something
    bool guideskipped, hoverskipped;  // noted as slept through
  };
  const Case cases[] = {
      {"nothing to do", 100, 0, 0, 0, 0, 500, true, true},
      {"the guide is shown", 200, 0, 0, 0, 0, 3, false, true},
      {"the countdown runs", 100, 2, 0, 0, 0, 7, true, false},
      {"a balloon waits to be shown", 100, 0, 1, 0, 0, 7, true, false},
      {"the balloon is shown", 100, 0, 1, 1, 0, 500, true, true},
      {"a hotspot without a text", 100, 0, 2, 0, 0, 500, true, true},
      {"a wait keeps all three from firing", 200, 2, 1, 0, 1, 1000, false, false},
  };
  for (const Case& c : cases) {
    resethotspots();
    makehotspot(1, 100, 100, 200, 200, "", "", 0, 0, 0, 1, 0, 100, 100, 0, "Paint", "", "", 0, 0, 1, 1, 0);
    makehotspot(2, 300, 100, 400, 200, "", "", 0, 0, 0, 1, 0, 100, 100, 0, "", "", "", 0, 0, 1, 1, 0);
    hotspotstate.hotspotcount = 2;
    states.stack[0] = c.state;
    staterecord(c.state).phase = 1;
    input.clockstamp = 1000;
    input.waitingflag = c.waiting;
    pointer.hovercountdown = c.countdown;
    pointer.hovershown = c.shown;
    input.currenthotspot = c.hotspot;
    const int guide = addeventhandler({.action = ACTION_GUIDEPOSE, .phase = 1, .due = 1003, .interval = 360});
    const int hover = addeventhandler({.action = ACTION_HOVER, .phase = 1, .due = 1007, .interval = 180});
    addeventhandler({.action = 40, .phase = 1, .due = 1500, .interval = 100});
    QuietHandlers skipped{};
    EXPECT_EQ(msuntilchange(1000, 1000, skipped), c.wait) << c.what;
    EXPECT_EQ(skipped[static_cast<std::size_t>(guide)] != 0, c.guideskipped) << c.what;
    EXPECT_EQ(skipped[static_cast<std::size_t>(hover)] != 0, c.hoverskipped) << c.what;
    EXPECT_EQ(msuntilfiring(1000), 3) << c.what << ": the scripted clock still looks in at every due handler";
  }
  input.waitingflag = 0;
}

// Sleeping through idle firings and then moving the handlers on leaves them
// due exactly where a loop that looked in every millisecond (as a replay's
// clock does at each due time) leaves them, whenever the sleep ends.
TEST_F(Sprites, SkippedIdleFiringsKeepTheHandlersRhythm) {
  for (std::uint32_t wake : {1006u, 1007u, 1008u, 1186u, 1187u, 1366u, 1367u, 1400u, 5000u}) {
    auto setup = [] {
      resethotspots();
      resethover();
      pointer.hovercountdown = 0;
      input.currenthotspot = 0;
      states.stack[0] = 100;
      staterecord(100).phase = 1;
      input.clockstamp = 1000;
      addeventhandler({.action = ACTION_GUIDEPOSE, .phase = 1, .due = 1003, .interval = 360});
      addeventhandler({.action = ACTION_HOVER, .phase = 1, .due = 1007, .interval = 180});
    };
    setup();
    for (std::uint32_t t = 1000; t < wake; ++t) {
      input.clockstamp = t;
      framestep();
    }
    EXPECT_EQ(pointer.hovercountdown, 0);
    EXPECT_EQ(pointer.hovershown, 0);
    const int guidedue = hotspotstate.handlers[1].due, hoverdue = hotspotstate.handlers[2].due;
    setup();
    QuietHandlers skipped{};
    msuntilchange(1000, 1000, skipped);
    skipquietfirings(skipped, wake);
    EXPECT_EQ(hotspotstate.handlers[1].due, guidedue) << "woken at " << wake;
    EXPECT_EQ(hotspotstate.handlers[2].due, hoverdue) << "woken at " << wake;
  }
  // A slot given to another handler meanwhile is left alone.
  resethotspots();
  addeventhandler({.action = ACTION_HOVER, .phase = 1, .due = 1007, .interval = 180});
  QuietHandlers skipped{};
  msuntilchange(1000, 1000, skipped);
  hotspotstate.handlers[1] = EventHandler{};
  addeventhandler({.action = 40, .phase = 1, .due = 1010, .interval = 100});
  skipquietfirings(skipped, 2000);
  EXPECT_EQ(hotspotstate.handlers[1].due, 1010);
}

TEST_F(Sprites, HoverCountdownShowsTheBalloonOnTheThirdFiringForAHotspotWithText) {
  states.stack[0] = 100;
  makehotspot(1, 100, 100, 200, 200, "", "", 0, 0, 0, 1, 0, 100, 100, 0, "Paint", "", "", 0, 0, 1, 1, 0);
  makehotspot(2, 300, 100, 400, 200, "", "", 0, 0, 0, 1, 0, 100, 100, 0, "", "", "", 0, 0, 1, 1, 0);
  hotspotstate.hotspotcount = 2;
  for (int hotspot : {1, 2}) {
    input.currenthotspot = hotspot;
    resethover();
    hovercountdownstep();
    hovercountdownstep();
    EXPECT_EQ(pointer.hovershown, 0);
    hovercountdownstep();
    EXPECT_EQ(pointer.hovershown, hotspot == 1 ? 1 : 0) << "hotspot " << hotspot;
    EXPECT_EQ(pointer.hovercountdown, 0);
  }
}

TEST_F(Sprites, GuidePoseTurnsToTheButtonUnderThePointerOnTheMenusOnly) {
  states.stack[0] = 300;
  staterecord(300).phase = 0;  // the refresh draws nothing while the screen builds
  struct {
    int hotspot, pose;
  } cases[] = {{5, 4}, {6, 3}, {7, 2}};
  for (auto& c : cases) {
    input.currenthotspot = c.hotspot;
    guidepose();
    EXPECT_EQ(sprites.bodypose, c.pose);
    EXPECT_EQ(sprites.guideframe, c.pose);
  }
  states.stack[0] = 100;
  sprites.bodypose = sprites.guideframe = 1;
  std::uint32_t before = sprites.randomstate;
  input.currenthotspot = 5;
  guidepose();
  EXPECT_EQ(sprites.bodypose, 1);
  EXPECT_EQ(sprites.randomstate, before);  // not even a draw off the menus
}

TEST_F(Sprites, MainMenuGuideDrawsThePoseOfTheButtonUnderThePointer) {
  states.stack[0] = 100;
  patternpage(3, 5);
  fillpage(2, 0);
  fillpage(0, 0);
  int slot = addeventhandler(31, 100, 1, 0, 360, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
  input.currenthotspot = 5;
  mainmenuguide(slot);
  EXPECT_EQ(sprites.mainmenupose, 3);
  // Pose 3's picture is at x 139 of page 3; its lower-left corner lands at (477, 426).
  EXPECT_EQ(at(0, 477, 426), at(3, 139, 61));
  EXPECT_EQ(at(0, 477 + 136, 426 - 60), at(3, 139 + 136, 1));

  // Pose 6 shows for one pass only: the handler falls due again 3 ms later.
  input.currenthotspot = 0;
  input.clockstamp = 1000;
  for (int i = 0; i < 200 && sprites.mainmenupose != 6; ++i) mainmenuguide(slot);
  ASSERT_EQ(sprites.mainmenupose, 6);
  EXPECT_EQ(hotspotstate.handlers[slot].due, 1003);
}

}  // namespace
