#include "screen/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "core/dump.h"
#include "scratchdir.h"
#include "screen/dumpfields.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "win/scripted.h"
#include "win/win.h"

namespace {

// A screen of the test's own, registered here and nowhere else.
constexpr int DUMMYSTATE = 555;
constexpr int DUMMYACTION = 99;
int runs = 0, paints = 0, fired = 0, firedslot = 0;

void dummyroutine() {
  ++runs;
  staterecord(DUMMYSTATE).phase = 1;
}
void dummypaint() { ++paints; }
void dummyaction(int slot) {
  ++fired;
  firedslot = slot;
}

// A menu with one hotspot that has a hover text, and a game that adds a
// handler of its own in phase 0 and, asked to leave, frees its handlers and
// goes back to the menu, as every game does.
constexpr int DUMMYMENU = 556;
int leavegame = 0;

void dummymenu() {
  StateRecord& r = staterecord(DUMMYMENU);
  if (r.phase != 0) return;
  makehotspot({.number = 1, .left = 100, .top = 100, .right = 200, .bottom = 200, .hovertext = "Play", .active = 1});
  hotspotstate.hotspotcount = 1;
  r.phase = 1;
}

void dummygame() {
  StateRecord& r = staterecord(DUMMYSTATE);
  if (r.phase == 0) {
    addeventhandler({.action = DUMMYACTION, .ownerstate = DUMMYSTATE, .phase = 1, .interval = 50});
    r.phase = 1;
  } else if (leavegame) {
    r.phase = 0;
    cleareventhandlers(DUMMYSTATE);
    replaceprogramstate(DUMMYMENU);
  }
}

class Registry : public InScratchDir {
 protected:
  void SetUp() override {
    resetprogramstates();
    resetinput();
    resetkeyboard();
    resetpointer();
    resethotspots();
    win::usescript();
    runs = paints = fired = firedslot = 0;
    states.stack[0] = STATE_PLAYERSELECTION;
  }
  void TearDown() override {
    unregisterscreen(DUMMYSTATE);
    unregisterscreen(DUMMYMENU);
  }
};

TEST_F(Registry, ARegisteredScreenIsDrivenPaintedAndItsActionsFire) {
  ASSERT_TRUE(registerscreen({.state = DUMMYSTATE,
                              .routine = dummyroutine,
                              .paint = dummypaint,
                              .actions = {{DUMMYACTION, dummyaction}}}));
  incrementprogramstate(DUMMYSTATE);
  maindriver();  // the pass after a push skips input but runs the new state
  EXPECT_EQ(runs, 1);
  refreshscreen();
  EXPECT_EQ(paints, 1);

  int slot = addeventhandler({.action = DUMMYACTION, .ownerstate = DUMMYSTATE, .phase = 1, .interval = 100, .unique = 1});
  ASSERT_GT(slot, 0);
  runaction(slot);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedslot, slot);
}

// After a game the hover balloons still come up and the guide still moves:
// leaving frees only the game's own handlers.
TEST_F(Registry, AfterLeavingAGameTheHoverBalloonStillShows) {
  registerscreen({.state = DUMMYMENU, .routine = dummymenu});
  registerscreen({.state = DUMMYSTATE, .routine = dummygame, .actions = {{DUMMYACTION, dummyaction}}});
  // The child comes back to the menu and rests the pointer on its hotspot.
  win::Script script;
  std::string error;
  ASSERT_TRUE(win::parsescript("wait 1000\nmove 150 150\nwait 2000\n", script, error)) << error;
  win::usescript(script);
  states.stack[0] = DUMMYMENU;
  leavegame = 0;
  // The start-up handlers: the guide's poses and the hover countdown.
  addeventhandler({.action = ACTION_GUIDEPOSE, .phase = 1, .due = 3, .interval = 360, .unique = 1});
  addeventhandler({.action = ACTION_HOVER, .phase = 1, .due = 3, .interval = 180, .unique = 1});
  auto passes = [](int ms) {
    for (int t = 0; t < ms; t += 10) {
      maindriver();
      win::sleep(10);
    }
  };
  passes(100);
  replaceprogramstate(DUMMYSTATE);
  passes(300);
  EXPECT_GT(fired, 0) << "the game's own handler ran";
  leavegame = 1;
  passes(20);
  ASSERT_EQ(topstate(), DUMMYMENU);
  int before = fired;
  passes(1500);
  EXPECT_EQ(fired, before) << "the game's handler is gone";
  EXPECT_EQ(input.currenthotspot, 1);
  EXPECT_EQ(pointer.hovershown, 1) << "the balloon comes up over the menu's hotspot";
  int startup = 0;
  for (int s = 1; s <= EVENTHANDLERS; ++s)
    if (hotspotstate.handlers[s].action == ACTION_GUIDEPOSE || hotspotstate.handlers[s].action == ACTION_HOVER) {
      ++startup;
      EXPECT_EQ(hotspotstate.handlers[s].ownerstate, 0);
    }
  EXPECT_EQ(startup, 2);
}

TEST_F(Registry, UnregisteredStatesAndActionsAreUnknown) {
  EXPECT_EQ(findscreen(DUMMYSTATE), nullptr);
  EXPECT_EQ(findaction(DUMMYACTION), nullptr);
  EXPECT_EQ(findaction(ACTION_NONE), nullptr);
  EXPECT_FALSE(registerscreen({.state = STATE_NONE, .routine = dummyroutine}));
  // An action number nobody registered does nothing when it fires.
  int slot = addeventhandler({.action = DUMMYACTION, .interval = 100});
  runaction(slot);
  EXPECT_EQ(fired, 0);
}

TEST_F(Registry, TheCoreScreensAndTheFrameworkActionsAreRegistered) {
  for (int state : {STATE_SPEECHWAIT, STATE_MAINMENU, STATE_PLAYERSELECTION, STATE_SYSTEMMENU, STATE_LOOKUP,
                    STATE_OPTIONS, STATE_TWOANSWER, STATE_MESSAGE, STATE_QUESTION, STATE_MUSICCHANGE,
                    STATE_LEVELCHOICE, STATE_LIST}) {
    const ScreenEntry* screen = findscreen(state);
    ASSERT_NE(screen, nullptr) << state;
    EXPECT_NE(screen->routine, nullptr) << state;
  }
  for (int action : {ACTION_ANIMATEDITEMS, ACTION_TOOLBLINK, ACTION_GUIDEPOSE, ACTION_MAINMENUGUIDE,
                     ACTION_QUESTIONPOSE, ACTION_HOVER, ACTION_TITLESWING, ACTION_TITLESLIDE, ACTION_TYPINGMARK})
    EXPECT_NE(findaction(action), nullptr) << action;
}

TEST_F(Registry, ASecondRegistrationReplacesTheFirstAndUnregisterRemovesIt) {
  registerscreen({.state = DUMMYSTATE, .routine = dummyroutine});
  registerscreen({.state = DUMMYSTATE, .paint = dummypaint});
  ASSERT_NE(findscreen(DUMMYSTATE), nullptr);
  EXPECT_EQ(findscreen(DUMMYSTATE)->routine, nullptr);
  EXPECT_EQ(findscreen(DUMMYSTATE)->paint, dummypaint);
  unregisterscreen(DUMMYSTATE);
  EXPECT_EQ(findscreen(DUMMYSTATE), nullptr);
}

TEST_F(Registry, ADumpSectionAppearsInTheDumpUnderItsName) {
  ASSERT_TRUE(registerdumpsection("dummy", [](std::string& out) {
    dumpnumber(out, "runs", 7);
    dumptext(out, "name", "a \"b\"");
  }));
  std::string dump = dumpstate();
  EXPECT_NE(dump.find(R"("dummy":{"runs":7,"name":"a \"b\""})"), std::string::npos) << dump;
}

}  // namespace
