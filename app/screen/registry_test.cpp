#include "screen/registry.h"

#include <gtest/gtest.h>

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
  void TearDown() override { unregisterscreen(DUMMYSTATE); }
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
