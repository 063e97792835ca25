// The common game flow: the result in the player's counters and file, the
// end-of-game question, the level choice, the games menu and the celebration,
// run on real pages one pass of their routine at a time.
#include "games/gameflow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/players.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "core/window.h"
#include "games/celebration.h"
#include "games/gamestest.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pages.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/speechwait.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "win/scripted.h"
#include "win/win.h"

void gamesmenu();

namespace {

class GameFlowTest : public gamestest::OnGames {
 protected:
  // The click with the pointer resting on its hotspot.
  void click(int hotspot, int kind = 1) {
    OnPages::click(hotspot, kind);
    input.currenthotspot = hotspot;
  }
  // The games menu built, its introduction (if any) over.
  void buildmenu() {
    onstack({100, 300});
    gamesmenu();
    if (topstate() == SPEECHWAITSTATE) decrementprogramstate();
    states.skippass = 0;
    ASSERT_EQ(topstate(), 300);
  }
};

struct RecordCase {
  int game, points, wins, losses;
  int slot;  // the counters' index it lands in
  int startpoints;
  int played, won, lost, totalpoints;
};

TEST_F(GameFlowTest, RecordGameResultCountsOneGameCapsThePointsAndSavesThePlayersFile) {
  const RecordCase cases[] = {
      {1, 0, 1, 0, 1, 0, 1, 1, 0, 0},             // a tic-tac-toe win, no points
      {4, 12, 0, 1, 4, 9990, 1, 0, 1, 9999},      // past 9999 stops there
      {4, 3, 1, 0, 4, 9999, 1, 1, 0, 9999},       // already at the cap
      {7, 5, 0, 0, 1, 0, 1, 0, 0, 5},             // game 7 counts for game 1
      {0, 2, 0, 1, 1, 0, 1, 0, 1, 2},             // game 0 too: no counter outside 1-4
      {3, 0, 0, 1, 3, 0, 1, 0, 1, 0},             // a lost maze
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.game);
    resetplayers();
    players.currentplayer = 2;
    players.current.points[c.slot] = c.startpoints;
    recordgameresult(c.game, c.points, c.wins, c.losses);
    const PlayerRecord& r = players.current;
    EXPECT_EQ(r.played[c.slot], c.played);
    EXPECT_EQ(r.wins[c.slot], c.won);
    EXPECT_EQ(r.losses[c.slot], c.lost);
    EXPECT_EQ(r.points[c.slot], c.totalpoints);
    EXPECT_EQ(r.played[0], 0);
    // the file holds it already, read back as start-up reads it
    resetplayertable();
    readplayers();
    EXPECT_EQ(players.table[2].record.played[c.slot], c.played);
    EXPECT_EQ(players.table[2].record.points[c.slot], c.totalpoints);
  }
}

TEST_F(GameFlowTest, TheCountersGoOnFromTheStoredPlayerAfterARestart) {
  players.currentplayer = 3;
  recordgameresult(1, 0, 1, 0);
  recordgameresult(4, 6, 1, 0);
  // a new run: the table from the file, the current record from zero, the player chosen
  resetplayers();
  readplayers();
  players.currentplayer = 3;
  loadcurrentplayer();
  EXPECT_EQ(players.current.played[1], 1);
  EXPECT_EQ(players.current.points[4], 6);
  recordgameresult(4, 2, 0, 1);
  EXPECT_EQ(players.current.played[4], 2);
  EXPECT_EQ(players.current.points[4], 8);
  EXPECT_EQ(players.current.losses[4], 1);
}

TEST_F(GameFlowTest, TheQuestionAfterAGameAsksToPlayAgain) {
  struct {
    int result;
    const char* text;
  } const cases[] = {
      {RESULT_WON, "You Win! Play Again?"},
      {RESULT_LOST, "Sorry! Play Again?"},
      {RESULT_TIE, "Tie! Play Again?"},
  };
  for (const auto& c : cases) {
    onstack({301});
    int phase = 45;
    askplayagain(phase, c.result, false);
    EXPECT_EQ(phase, 0);  // "Yes" leaves it at 0: a fresh game
    EXPECT_STREQ(screentexts.questiontext, c.text);
    EXPECT_EQ(screentexts.answercodes[1], ANSWER_STAY);   // Yes: play again
    EXPECT_EQ(screentexts.answercodes[2], ANSWER_LEAVE);  // No: phase 2, to the main menu
    EXPECT_EQ(topstate(), STATE_QUESTION);
  }
}

TEST_F(GameFlowTest, EveryGameTickSetsItsExitQuestion) {
  gametexts("help11", "Dino-Concentration");
  EXPECT_STREQ(screentexts.currenthelp, "help11");
  EXPECT_STREQ(screentexts.screentitle, "Dino-Concentration");
  EXPECT_STREQ(screentexts.questiontext, "Exit Dino-Concentration ?");
  EXPECT_EQ(screentexts.answercodes[1], ANSWER_LEAVE);
  EXPECT_EQ(screentexts.answercodes[2], ANSWER_STAY);
}

TEST_F(GameFlowTest, LeavingAGameGoesToTheMainMenu) {
  onstack({100, 304});
  addeventhandler({.action = ACTION_WALKER, .ownerstate = 304, .phase = 1, .interval = 180});
  int phase = 2;
  leavegame(304, phase);
  EXPECT_EQ(phase, 0);
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(topstate(), 100);
  for (int s = 1; s <= EVENTHANDLERS; ++s) EXPECT_NE(hotspotstate.handlers[s].action, ACTION_WALKER);
}

TEST_F(GameFlowTest, GamesMenuBuildsFourButtonsAndSpeaksItsIntroductionOnce) {
  onstack({100, 300});
  gamesmenu();
  EXPECT_EQ(topstate(), SPEECHWAITSTATE);
  decrementprogramstate();
  ASSERT_EQ(hotspotstate.hotspotcount, 8);
  struct {
    int n, left, top, picture;
    const char *key, *hover;
  } const buttons[] = {{5, 82, 86, 10, "D", "Tic Tac Toe"},
                       {6, 86, 216, 11, "A", "Fruit Splat"},
                       {7, 86, 346, 12, "S", "Maze"},
                       {8, 157, 452, 8, "S", "Concentration"}};
  for (const auto& b : buttons) {
    const Hotspot& h = hotspotstate.hotspots[b.n];
    EXPECT_EQ(h.left, b.left);
    EXPECT_EQ(h.top, b.top);
    EXPECT_EQ(h.right, b.left + 124);
    EXPECT_EQ(h.imageindex, b.picture);
    EXPECT_STREQ(h.key1, b.key);
    EXPECT_STREQ(h.hovertext, b.hover);
    EXPECT_EQ(h.leftstate, 300);
    EXPECT_EQ(h.clicksound, 5);
  }
  EXPECT_STREQ(screentexts.questiontext, "Return to Main Menu?");
  int which = 0;
  EXPECT_EQ(hotkeyhotspot("S", which), 7);  // "S" opens the maze; Concentration is the pointer's only

  // a second visit is silent
  staterecord(300).phase = 0;
  gamesmenu();
  EXPECT_EQ(topstate(), 300);
}

// Also when another window takes the focus after the level choice has
// popped (the focus reset sets the menu's phase back to 1).
TEST_F(GameFlowTest, AGameButtonAsksForTheLevelAndTheGameTakesTheMenusPlace) {
  const int games[][2] = {{5, 301}, {6, 302}, {7, 303}, {8, 304}};
  for (bool focuschange : {false, true})
  for (int level = 1; level <= 3; ++level)
    for (const auto& g : games) {
      SCOPED_TRACE(std::to_string(g[0]) + (focuschange ? ", the focus changed" : ""));
      staterecord(300).phase = 0;
      buildmenu();
      click(g[0]);
      gamesmenu();
      ASSERT_EQ(topstate(), STATE_LEVELCHOICE);
      EXPECT_STREQ(popups.choicetitle, " Play Level ");
      ASSERT_EQ(popups.choicecount, 3);
      EXPECT_STREQ(popups.choices[1].hovertext, " Easy ");
      EXPECT_STREQ(popups.choices[2].hovertext, " Medium ");
      EXPECT_STREQ(popups.choices[3].hovertext, " Hard ");
      EXPECT_EQ(popups.choices[3].picture, 18);
      popups.chosenentry = level;
      decrementprogramstate();
      input.clickkind = 0;
      if (focuschange) focusreset();
      gamesmenu();
      EXPECT_EQ(gameflow.level, level);
      EXPECT_EQ(topstate(), g[1]);
      EXPECT_EQ(states.counter, 1);  // in the menu's place: leaving the game goes to the main menu
      EXPECT_EQ(staterecord(g[1]).phase, 0);
    }
}

TEST_F(GameFlowTest, RightClicksAndStandardButtonsDoNotAskForALevel) {
  buildmenu();
  click(5, 2);
  gamesmenu();
  EXPECT_EQ(topstate(), 300);
  click(2);  // Quit: its own question, not the level
  gamesmenu();
  EXPECT_EQ(topstate(), 300);
  EXPECT_EQ(staterecord(300).phase, 1);
}

// ---- the celebration ----

class CelebrationTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    onstack({100, 301});
    staterecord(301).phase = 45;
    for (int n = 5; n <= 13; ++n)
      makehotspot({.number = n, .left = 10 * n, .top = 10, .right = 10 * n + 9, .bottom = 20, .leftstate = 301,
                   .rightstate = 301, .active = 1});
    hotspotstate.hotspotcount = 13;
    incrementprogramstate(STATE_CELEBRATION);
    states.skippass = 0;
  }
  void script(const char* text) {
    win::Script s;
    std::string error;
    ASSERT_TRUE(win::parsescript(text, s, error)) << error;
    win::usescript(s);
    ASSERT_TRUE(win::createwindow("Quillbee 1.0l", windowprocedure));
  }
  // Passes of the celebration until it pops (at most `most`); the passes run.
  int runcelebration(int most) {
    int n = 0;
    while (topstate() == STATE_CELEBRATION && n < most) {
      celebrate();
      ++n;
    }
    return n;
  }
};

TEST_F(CelebrationTest, DancesTwentyNineRoundsThenPutsEverythingBack) {
  celebrate();  // phase 0: hotspots pointed at itself
  EXPECT_EQ(staterecord(970).phase, 1);
  EXPECT_EQ(hotspotstate.hotspots[7].leftstate, 970);
  EXPECT_EQ(hotspotstate.hotspots[2].rightstate, 970);
  EXPECT_EQ(pages.scratchdepth, 1);
  int passes = runcelebration(1000);
  EXPECT_EQ(topstate(), 301);
  EXPECT_EQ(passes, 3 * CELEBRATIONROUNDS);
  EXPECT_EQ(celebration.endedbyinput, 0);
  EXPECT_EQ(staterecord(970).phase, 0);
  EXPECT_EQ(hotspotstate.hotspots[7].leftstate, 301);
  EXPECT_EQ(hotspotstate.hotspotcount, 13);
  EXPECT_EQ(hotspotstate.savelevel, 0);
  EXPECT_EQ(pages.scratchdepth, 0);
  EXPECT_EQ(staterecord(301).phase, 45);  // the game asks its question next
}

TEST_F(CelebrationTest, AClickDuringTheDanceEndsItAtOnceAndGoesNoFurther) {
  // the press comes inside a wait between frames, as a child's tap does
  script("wait 200\npress left 300 300\nwait 40\nrelease left 300 300\n");
  celebrate();
  int passes = runcelebration(1000);
  EXPECT_EQ(topstate(), 301);
  EXPECT_LT(passes, 30);  // not the whole dance
  EXPECT_EQ(celebration.endedbyinput, 1);
  EXPECT_LT(win::ticks(), 300u);  // ended within a frame of the press
  EXPECT_EQ(input.clickkind, 0);
  EXPECT_EQ(input.clickedhotspot, 0);
  win::Message m;
  EXPECT_FALSE(win::peekmessage(m, win::PM_BUTTONS));  // the press was taken, not left for the question
}

TEST_F(CelebrationTest, NoHoverBalloonComesUpOverTheDance) {
  std::snprintf(hotspotstate.hotspots[7].hovertext, sizeof hotspotstate.hotspots[7].hovertext, "Place X/O");
  input.currenthotspot = 7;  // the pointer rests on a cell, its balloon up
  pointer.hovershown = 1;
  celebrate();
  EXPECT_EQ(pointer.hovershown, 0);
  for (int i = 0; i < 200; ++i) hovercountdownstep();
  EXPECT_EQ(pointer.hovershown, 0);
  runcelebration(1000);
  ASSERT_EQ(topstate(), 301);
  EXPECT_STREQ(hotspotstate.hotspots[7].hovertext, "Place X/O");
}

TEST_F(CelebrationTest, AClickHandedOverBetweenPassesEndsIt) {
  celebrate();
  celebrate();
  click(7);  // the window procedure recorded it before this pass
  celebrate();
  EXPECT_EQ(topstate(), 301);
  EXPECT_EQ(input.clickkind, 0);
  EXPECT_EQ(celebration.rounds, 0);
}

TEST_F(CelebrationTest, AKeyEndsItAndStaysHeldAwayFromTheQuestion) {
  script("wait 150\nkeydown y\nwait 500\nkeyup y\n");
  celebrate();
  runcelebration(1000);
  EXPECT_EQ(topstate(), 301);
  EXPECT_EQ(celebration.endedbyinput, 1);
  // the "Y" still down does not answer the question that comes next
  EXPECT_EQ(hotspotstate.keydownsseen, keyboard.keydowns);
}

}  // namespace
