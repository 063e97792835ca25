#include "core/window.h"

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "scratchdir.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pointer.h"
#include "screen/states.h"
#include "troublelog.h"
#include "win/scripted.h"
#include "workdir.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class Window : public InScratchDir {
 protected:
  void SetUp() override { start(""); }
  // A fresh program on the scripted backend with the given script.
  void start(const std::string& text) {
    resetprogramstates();
    resetinput();
    resetkeyboard();
    resetpointer();
    resethotspots();
    win::Script script;
    std::string error;
    ASSERT_TRUE(win::parsescript(text, script, error)) << error;
    win::usescript(script);
    audio::usevirtual(win::ticks);
    workdir::write();
    states.stack[0] = 101;
  }
  // A message from a pointer resting where it was last polled.
  static void send(int type, int wparam = 0) {
    windowprocedure(win::Message{type, wparam, pointer.pointerx, pointer.pointery});
  }
};

}  // namespace

TEST_F(Window, ButtonDownRecordsAClickAtThePointerWithTheShapeOffset) {
  pointer.pointerx = 100;
  pointer.pointery = 200;
  pointer.offsetx = 11;
  input.currenthotspot = 7;
  send(win::WM_LBUTTONDOWN);
  EXPECT_EQ(input.clickkind, 1);
  EXPECT_EQ(input.clickx, 111);
  EXPECT_EQ(input.clicky, 200);
  EXPECT_EQ(input.leftheld, 1);
  EXPECT_EQ(input.clickedhotspot, 7);
  EXPECT_EQ(input.paintheld, 0);  // not a painting screen

  send(win::WM_LBUTTONUP);  // the release leaves the click pending
  EXPECT_EQ(input.clickkind, 1);
  EXPECT_EQ(input.leftheld, 0);

  states.stack[0] = 201;
  send(win::WM_RBUTTONDOWN);
  EXPECT_EQ(input.clickkind, 2);
  EXPECT_EQ(input.rightheld, 1);
  EXPECT_EQ(input.paintheld, 1);
  EXPECT_EQ(input.paintbutton, 1);
  send(win::WM_RBUTTONUP);
  EXPECT_EQ(input.paintheld, 0);
  EXPECT_EQ(input.rightheld, 0);
}

TEST_F(Window, ReleaseCompletesAShapeOnlyOnThePaintingScreens) {
  for (int top : {201, 204, 100}) {
    SetUp();
    states.stack[0] = top;
    input.shapeunderway = 1;
    input.strokestarted = 1;
    send(win::WM_LBUTTONUP);
    bool painting = top != 100;
    EXPECT_EQ(states.refreshneeded, painting ? 1 : 0) << top;
    EXPECT_EQ(input.shapeunderway, painting ? 0 : 1) << top;
    EXPECT_EQ(input.strokestarted, painting ? 0 : 1) << top;
  }
}

TEST_F(Window, F1AndF2SetTheirRequestsAndTheOtherFunctionKeysAreIgnored) {
  start("keydown F5\nkeydown F1\n");
  win::sleep(0);
  std::strcpy(keyboard.keytext, "x");
  for (int f = 3; f <= 10; ++f) send(win::WM_KEYDOWN, win::SC_F1 + f - 1);
  send(win::WM_KEYDOWN, win::SC_F11);
  send(win::WM_KEYDOWN, win::SC_F12);
  EXPECT_STREQ(keyboard.keytext, "x");  // the key handler never ran
  EXPECT_EQ(input.helprequest, 0);
  send(win::WM_KEYDOWN, win::SC_F1);
  EXPECT_EQ(input.helprequest, 1);
  EXPECT_STREQ(keyboard.keytext, "x");
  send(win::WM_KEYDOWN, win::SC_F1 + 1);
  EXPECT_EQ(input.optionsrequest, 1);

  start("keydown q\n");
  win::sleep(0);
  send(win::WM_KEYDOWN, win::scancodeof('q'));
  EXPECT_STREQ(keyboard.keytext, "q");
}

TEST_F(Window, FocusResetLeavesTheSpeechWaitAndResumesTheScreenBeneath) {
  for (int type : {win::WM_SETFOCUS, win::WM_KILLFOCUS}) {
    SetUp();
    staterecord(101).phase = 20;
    incrementprogramstate(95);
    staterecord(95).phase = 2;
    input.clickkind = 1;
    input.leftheld = 1;
    input.currenthotspot = 3;
    send(type);
    EXPECT_EQ(states.counter, 0);
    EXPECT_EQ(staterecord(95).phase, 0);
    EXPECT_EQ(staterecord(101).phase, 1);
    EXPECT_EQ(states.skippass, 0);
    EXPECT_EQ(input.clickkind, 0);
    EXPECT_EQ(input.leftheld, 0);
    EXPECT_EQ(input.currenthotspot, 0);
  }
  // Any other top state stays and resumes running.
  SetUp();
  incrementprogramstate(300);
  staterecord(300).phase = 7;
  send(win::WM_KILLFOCUS);
  EXPECT_EQ(topstate(), 300);
  EXPECT_EQ(staterecord(300).phase, 1);
}

// A screen not yet built (phase 0: pushed, its first pass still to come)
// builds itself on its next pass whenever the focus comes and goes; marked
// running it would stay without its buttons.
TEST_F(Window, FocusResetLeavesAScreenNotYetBuiltToBuildItself) {
  for (int type : {win::WM_SETFOCUS, win::WM_KILLFOCUS}) {
    SetUp();
    incrementprogramstate(956);
    send(type);
    EXPECT_EQ(topstate(), 956);
    EXPECT_EQ(staterecord(956).phase, 0);
    // Beneath a speech wait alike.
    SetUp();
    incrementprogramstate(100);
    incrementprogramstate(95);
    send(type);
    EXPECT_EQ(topstate(), 100);
    EXPECT_EQ(staterecord(100).phase, 0);
  }
}

// A press that comes with a jump of the pointer is judged where it happened:
// the pointer and the hotspot under it are brought up to date first.
TEST_F(Window, APressWithAJumpIsJudgedWhereItLands) {
  Hotspot& h = hotspotstate.hotspots[3];
  h.left = h.top = 100;
  h.right = h.bottom = 200;
  h.kind = 4;
  h.active = 1;
  hotspotstate.hotspotcount = 3;
  pointer.pointerx = 5;
  pointer.pointery = 5;
  input.currenthotspot = 0;
  windowprocedure(win::Message{win::WM_LBUTTONDOWN, 0, 150, 150});
  EXPECT_EQ(input.clickedhotspot, 3);
  EXPECT_EQ(input.currenthotspot, 3);
  EXPECT_EQ(pointer.pointerx, 150);
  EXPECT_EQ(input.clickx, 150 + pointer.offsetx);
  // Back out at a place outside the window: no hotspot.
  windowprocedure(win::Message{win::WM_LBUTTONUP, 0, 150, 150});
  windowprocedure(win::Message{win::WM_RBUTTONDOWN, 0, -1, -1});
  EXPECT_EQ(input.clickedhotspot, 0);
  EXPECT_EQ(input.clickkind, 2);
}

TEST_F(Window, ActivationDecidesWhetherPassesRun) {
  send(win::WM_CREATE);
  EXPECT_EQ(input.appactive, 1);
  send(win::WM_ACTIVATEAPP, 0);
  EXPECT_EQ(input.appactive, 0);
  send(win::WM_ACTIVATEAPP, 1);
  EXPECT_EQ(input.appactive, 1);
}

// ---- waiting ----

TEST_F(Window, WaitLoopRunsAtLeastOneCycleAndCountsAfterIt) {
  struct Case {
    int cycles;
    std::uint32_t endtime;
  };
  // 1 ms before the first cycle, then 1 ms between cycles.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
    SetUp();
    input.leftheld = 1;
    input.paintheld = 1;
    EXPECT_EQ(waitloop(c.cycles), 0) << c.cycles;
    EXPECT_EQ(win::ticks(), c.endtime) << c.cycles;
    EXPECT_EQ(input.clockstamp, c.endtime) << c.cycles;  // each cycle stamps the clock
    EXPECT_EQ(input.waitingflag, 0);
    EXPECT_EQ(input.leftheld, 0);
    EXPECT_EQ(input.paintheld, 0);
  }
}

TEST_F(Window, AKeyEndsTheWaitAndAClickDoesNot) {
  start("keydown a\n");
  input.clockstamp = 99;
  EXPECT_EQ(waitloop(50), 1);
  EXPECT_EQ(input.clockstamp, 99u);  // ended before any cycle

  start("wait 3\nkeydown a\n");
  EXPECT_EQ(waitloop(50), 1);
  EXPECT_EQ(win::ticks(), 3u);

  start("wait 2\nclick left 5 5\n");
  EXPECT_EQ(waitloop(10), 0);
  EXPECT_EQ(win::ticks(), 10u);
  win::Message m;
  ASSERT_TRUE(win::peekmessage(m, win::PM_BUTTONS));  // the click waits in the queue
  EXPECT_EQ(m.type, win::WM_LBUTTONDOWN);
}

TEST_F(Window, WaitStepIsCutShortByAReleaseOrAKeyOnlyWhenInterruptible) {
  struct Case {
    const char* script;
    int interruptible;
    int result;
  };
  const Case cases[] = {
      {"release left 1 1\n", 1, 1}, {"keydown a\n", 1, 1},        {"release left 1 1\n", 0, 0},
      {"press left 1 1\n", 1, 0},   {"move 4 4\n", 1, 0},         {"", 1, 0},
  };
  for (const Case& c : cases) {
    start(c.script);
    input.waitingflag = 1;
    EXPECT_EQ(waitstep(c.interruptible, 1), c.result) << c.script << c.interruptible;
    EXPECT_EQ(input.waitingflag, 0);
  }
}

// ---- the loop ----

namespace {
int troublelines() { return static_cast<int>(troublelog::lines().size()); }

}  // namespace

TEST_F(Window, LoopRunsPassesOnlyWhileActiveAndEndsWithTheQuitCode) {
  start("wait 100\n");
  EXPECT_EQ(WinMain(), 0);
  EXPECT_TRUE(win::scriptfinished());
  EXPECT_GE(win::ticks(), 100u);
  int active = troublelines();  // one unknown-case line per pass
  EXPECT_GT(active, 5);
  EXPECT_LT(active, 101);  // idle passes wait for input instead of spinning

  start("deactivate\nwait 500\n");
  EXPECT_EQ(WinMain(), 0);
  EXPECT_GE(win::ticks(), 500u);
  EXPECT_LE(troublelines(), workdir::startuplines + 1);  // at most the pass before the message arrived
}
