#include "screen/states.h"

#include <gtest/gtest.h>

#include "base/trouble.h"
#include "scratchdir.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pointer.h"
#include "troublelog.h"
#include "win/scripted.h"
#include "win/win.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<int> stack() { return {states.stack.begin(), states.stack.begin() + states.counter + 1}; }

// Each test starts with a fresh program: the player selection alone on the
// stack, in its own directory.
class States : public InScratchDir {
 protected:
  void SetUp() override {
    resetprogramstates();
    resetinput();
    resetkeyboard();
    resetpointer();
    win::usescript();
    states.stack[0] = 101;
  }
};

const char kTooDeep[] =
    "Problem in incrementprogramstate routine. Counter greater than TOTALPROGRAMSTATES. Called from %d \n";

std::string format(const char* f, int v) {
  char buf[200];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

}  // namespace

TEST_F(States, PushStacksTheStateAndSkipsTheNextInputStep) {
  staterecord(300).phase = 7;
  input.currenthotspot = 4;
  incrementprogramstate(300);
  EXPECT_EQ(stack(), (std::vector<int>{101, 300}));
  EXPECT_EQ(states.skippass, 1);
  EXPECT_EQ(input.currenthotspot, 0);
  EXPECT_EQ(staterecord(300).phase, 7);  // the pushed state's phase is its own business
}

TEST_F(States, PushingTheTopStateDoesNothingAtAll) {
  input.currenthotspot = 4;
  incrementprogramstate(101);
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(states.skippass, 0);
  EXPECT_EQ(input.currenthotspot, 4);
}

TEST_F(States, PushReachingTheLastEntryIsLoggedWithThePushingState) {
  for (int s = 1; s < TOTALPROGRAMSTATES; ++s) incrementprogramstate(500 + s);
  EXPECT_EQ(states.counter, TOTALPROGRAMSTATES - 1);
  EXPECT_EQ(troublelog::text(), "");
  incrementprogramstate(900);
  EXPECT_EQ(states.counter, TOTALPROGRAMSTATES);
  EXPECT_EQ(topstate(), 900);
  EXPECT_EQ(troublelog::text(), format(kTooDeep, 500 + TOTALPROGRAMSTATES - 1));
}

TEST_F(States, PushOntoAFullStackIsLoggedAndChangesNothing) {
  for (int s = 1; s <= TOTALPROGRAMSTATES; ++s) incrementprogramstate(500 + s);
  std::vector<int> full = stack();
  std::string before = troublelog::text();
  states.skippass = 0;
  input.currenthotspot = 3;
  incrementprogramstate(901);
  incrementprogramstate(902);
  EXPECT_EQ(stack(), full);
  EXPECT_EQ(states.counter, TOTALPROGRAMSTATES);
  EXPECT_EQ(states.skippass, 0);
  EXPECT_EQ(input.currenthotspot, 3);
  std::string line = format(kTooDeep, 500 + TOTALPROGRAMSTATES);
  EXPECT_EQ(troublelog::text(), before + line + line);
}

TEST_F(States, PopAtTheBottomIsLoggedAndTheBottomStays) {
  decrementprogramstate();
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(topstate(), 101);
  EXPECT_EQ(troublelog::text(),
            "Problem in decrementprogramstate routine. Counter less than Zero. Called from 101 \n");
}

TEST_F(States, PopForgetsTheHotspotsExceptWhenTheSpeechWaitHandsAClickBack) {
  struct Case {
    int top, handback, clickkindafter, clickedafter;
  };
  const Case cases[] = {
      {300, 6, 0, 0},  // an ordinary screen: the click and the hotspots are forgotten
      {95, 6, 1, 6},   // the speech wait: the interrupting click goes to the screen beneath
      {95, 0, 0, 0},   // the speech wait ended by itself
  };
  for (const Case& c : cases) {
    SetUp();
    incrementprogramstate(c.top);
    states.handbackhotspot = c.handback;
    input.clickedhotspot = 9;
    input.currenthotspot = 9;
    decrementprogramstate();
    EXPECT_EQ(stack(), std::vector<int>{101}) << c.top;
    EXPECT_EQ(input.clickkind, c.clickkindafter) << c.top << " " << c.handback;
    EXPECT_EQ(input.clickedhotspot, c.clickedafter) << c.top << " " << c.handback;
  }
}

TEST_F(States, ReplaceRebuildsTheNewStateButNotTheSameOne) {
  staterecord(101).phase = 1;
  input.currenthotspot = 5;
  replaceprogramstate(101);
  EXPECT_EQ(staterecord(101).phase, 1);
  EXPECT_EQ(input.currenthotspot, 5);

  staterecord(100).phase = 3;
  replaceprogramstate(100);
  EXPECT_EQ(stack(), std::vector<int>{100});
  EXPECT_EQ(staterecord(100).phase, 0);
  EXPECT_EQ(input.currenthotspot, 0);
  EXPECT_EQ(states.skippass, 0);
}

TEST_F(States, ClearReturnsToTheBottomAndEveryUncoveredStateRebuilds) {
  states.stack[0] = 100;
  for (int s : {300, 301, 956}) {
    incrementprogramstate(s);
    staterecord(s).phase = 1;
  }
  staterecord(100).phase = 1;
  clearprogramstates();
  EXPECT_EQ(stack(), std::vector<int>{100});
  for (int s : {100, 300, 301}) EXPECT_EQ(staterecord(s).phase, 0) << s;
  EXPECT_EQ(staterecord(956).phase, 1);  // popped, never uncovered
  EXPECT_EQ(troublelog::text(), "");
  clearprogramstates();  // at the bottom already: nothing happens
  EXPECT_EQ(troublelog::text(), "");
}

TEST_F(States, RecordsOutsideTheTableAreSpareAndNeverReachPastIt) {
  staterecord(-1).phase = 9;
  staterecord(STATERECORDS).phase = 9;
  EXPECT_EQ(staterecord(1000).phase, 0);
  EXPECT_EQ(staterecord(0).phase, 0);
  EXPECT_EQ(staterecord(-1).phase, 0);
}

// ---- the pass ----

TEST_F(States, UnknownTopStateWritesOneLinePerPassAndClearsTheClick) {
  states.stack[0] = 551;  // no screen has this number
  input.clickkind = 1;
  input.clickx = 5;
  input.clicky = 6;
  keyboard.keypressed = 1;
  maindriver();
  EXPECT_EQ(troublelog::text(), "Unknown case (551) in maindriver() Programstatecounter =0. Old state=0 \n");
  EXPECT_EQ(input.clickkind, 0);
  EXPECT_EQ(input.clickx, 0);
  EXPECT_EQ(input.clicky, 0);
  EXPECT_EQ(keyboard.keypressed, 0);

  cleartrouble();
  incrementprogramstate(555);
  maindriver();
  EXPECT_EQ(troublelog::text(), "Unknown case (555) in maindriver() Programstatecounter =1. Old state=551 \n");
}

TEST_F(States, PassAfterAPushActsOnNoInputButRunsTheNewState) {
  win::sleep(40);
  incrementprogramstate(555);
  input.helprequest = 1;
  input.clockstamp = 7;
  maindriver();
  EXPECT_EQ(states.skippass, 0);
  EXPECT_EQ(input.helprequest, 1);  // not acted on yet
  EXPECT_EQ(input.clockstamp, 7u);  // no clock stamp either
  EXPECT_EQ(topstate(), 555);
  EXPECT_NE(troublelog::text().find("Unknown case (555)"), std::string::npos);

  maindriver();
  EXPECT_EQ(input.clockstamp, 40u);
  // The request was acted on: the system menu opened over 555 and, not
  // being over one of its screens, closed itself at once.
  EXPECT_EQ(stack(), (std::vector<int>{101, 555}));
  EXPECT_EQ(input.helprequest, 0);
}

TEST_F(States, HelpComesBeforeOptionsAndARequestForTheTopStateWaits) {
  states.stack[0] = 300;  // a screen the system menu and the options open over
  input.helprequest = 1;
  input.optionsrequest = 1;
  input.clickedhotspot = 3;
  input.currenthotspot = 3;
  maindriver();
  EXPECT_EQ(stack(), (std::vector<int>{300, 700}));
  EXPECT_EQ(input.clickedhotspot, 0);
  EXPECT_EQ(input.currenthotspot, 0);
  EXPECT_EQ(input.optionsrequest, 1);
  maindriver();  // skipped input after the push
  maindriver();
  // The options opened over the system menu and closed themselves at once.
  EXPECT_EQ(stack(), (std::vector<int>{300, 700}));
  EXPECT_EQ(input.optionsrequest, 0);

  // F1 again while the system menu is on top: pending until another state is on top.
  SetUp();
  states.stack[0] = 300;
  incrementprogramstate(700);
  maindriver();
  input.helprequest = 1;
  maindriver();
  EXPECT_EQ(stack(), (std::vector<int>{300, 700}));
  EXPECT_EQ(input.helprequest, 1);
  decrementprogramstate();
  maindriver();
  EXPECT_EQ(stack(), (std::vector<int>{300, 700}));
  EXPECT_EQ(input.helprequest, 0);
}

TEST_F(States, AHandedBackClickSurvivesIntoTheNextPassOnce) {
  states.handbackhotspot = 4;
  maindriver();
  EXPECT_EQ(input.clickkind, 1);
  EXPECT_EQ(states.handbackhotspot, 0);
  maindriver();
  EXPECT_EQ(input.clickkind, 0);
}
