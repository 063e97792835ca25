// The fruit game: a turn's set-up, the ball's bounces, falling, caught and
// splatting fruit, the basket, lost balls, and whole games played one pass
// at a time by a child who follows the ball.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/screentexts.h"
#include "core/window.h"
#include "games/fruit.h"
#include "games/gameflow.h"
#include "games/gamestest.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "troublelog.h"
#include "win/scripted.h"

namespace {

class FruitTest : public gamestest::OnGames {
 protected:
  void turnat(int level) {
    fruit.level = level;
    newfruitturn();
  }
  // The slots of the handlers with an action.
  std::vector<int> slotsof(int action) {
    std::vector<int> slots;
    for (int s = 1; s <= EVENTHANDLERS; ++s)
      if (hotspotstate.handlers[s].action == action) slots.push_back(s);
    return slots;
  }
  // Runs the handler of a fruit's fall until it is caught or lands, or n firings.
  void fall(int k, int n = 1000) {
    for (int i = 0; i < n && fruit.fruits[k].frame != -1; ++i) {
      std::vector<int> slots;
      for (int s = 1; s <= EVENTHANDLERS; ++s) {
        const EventHandler& e = hotspotstate.handlers[s];
        if (e.action == ACTION_FRUITFALL && 13 * e.param1 + e.param2 == k)
          slots.push_back(s);
      }
      if (slots.empty()) return;
      runaction(slots[0]);
    }
  }
  void clearfruit() {
    for (Fruit& f : fruit.fruits) f = Fruit{0, 0, 0, 0, -1};
  }
};

TEST_F(FruitTest, ATurnHangsThirtyNineFruitsAndStartsTheBallByLevel) {
  struct Case {
    int level, dx, dy;
  };
  for (const Case& c : {Case{1, -3, -2}, Case{2, -4, -2}, Case{3, -6, -3}}) {
    resetsprites();
    turnat(c.level);
    EXPECT_EQ(fruit.balldx, c.dx) << c.level;
    EXPECT_EQ(fruit.balldy, c.dy) << c.level;
    EXPECT_EQ(fruit.ballx, 20);
    EXPECT_EQ(fruit.bally, 325);
    int bad = 0;
    for (int k = 0; k < FRUITS; ++k) {
      const Fruit& f = fruit.fruits[k];
      EXPECT_EQ(f.x, 1 + 61 * (k % 13));
      EXPECT_EQ(f.y, 1 + 50 * (k / 13));
      EXPECT_EQ(f.state, 1);
      EXPECT_TRUE(f.kind == k / 13 || f.kind == 3);
      bad += f.kind == 3;
    }
    EXPECT_LT(bad, 15);
  }
}

TEST_F(FruitTest, TopBounceTurnsDyIntoTwoMinusDyUpToTheBound) {
  turnat(1);
  clearfruit();
  fruit.fruits[5] = {306, 1, 1, 0, 0};  // one fruit left hanging
  fruit.ballx = 400;
  fruit.bally = 51;
  fruit.balldy = -2;
  ballstep(0);
  EXPECT_EQ(fruit.balldy, 4);  // 2 - (-2)
  EXPECT_EQ(fruit.fruits[5].state, 2);  // the first hanging fruit is knocked down
  EXPECT_EQ(slotsof(ACTION_FRUITFALL).size(), 1u);
  // Fast from the top: the bound holds, at every level.
  for (int level = 1; level <= 3; ++level) {
    fruit.level = level;
    fruit.bally = 40;
    fruit.balldy = -30;
    ballstep(0);
    EXPECT_EQ(fruit.balldy, ballspeedlimit(level));
    EXPECT_LE(ballspeedlimit(level), 37);  // never over the band the basket meets the ball in
  }
}

TEST_F(FruitTest, AHitFruitFallsAndTheBallPassesThroughOthersUntilTheBasket) {
  turnat(1);
  // The ball below fruit 14 (row 1, column 1), moving up.
  fruit.ballx = 70;
  fruit.bally = 110;
  fruit.balldx = -3;
  fruit.balldy = -2;
  ballstep(0);
  EXPECT_EQ(fruit.fruits[14].state, 2);
  EXPECT_EQ(fruit.fruitlock, 1);
  EXPECT_EQ(fruit.balldx, 3);
  EXPECT_EQ(fruit.balldy, 2);
  // Through fruit 27 below it (row 2): nothing more is hit.
  for (int i = 0; i < 20; ++i) ballstep(0);
  EXPECT_EQ(fruit.fruits[27].state, 1);
  EXPECT_EQ(slotsof(ACTION_FRUITFALL).size(), 1u);
  // The basket under the ball: it bounces up, and fruits can be hit again.
  fruit.paddlex = fruit.ballx - 10;
  fruit.bally = 400;
  fruit.balldy = 4;
  ballstep(0);
  EXPECT_EQ(fruit.balldy, -4);
  EXPECT_EQ(fruit.fruitlock, 0);
  EXPECT_EQ(fruit.paddlelock, 1);
}

TEST_F(FruitTest, BasketSendsTheBallOutwardOnItsEdges) {
  struct Case {
    int ballx, dx, expected;
  };
  // Ball x below the basket's x: to the left; ball x + 40 beyond its middle: to the right.
  for (const Case& c : {Case{95, 3, -3}, Case{170, -3, 3}, Case{108, 3, 3}, Case{106, -3, -3}}) {
    turnat(1);
    fruit.paddlelock = 0;
    fruit.paddlex = 100;
    fruit.ballx = c.ballx;
    fruit.bally = 410;
    fruit.balldx = c.dx;
    fruit.balldy = 4;
    fruit.ballx -= c.dx;  // the step brings it to ballx
    fruit.bally -= 4;
    ballstep(0);
    EXPECT_EQ(fruit.balldx, c.expected) << c.ballx;
    EXPECT_EQ(fruit.balldy, -4) << c.ballx;
  }
}

TEST_F(FruitTest, CaughtFruitScoresBadFruitCostsFiftyAndMissedFruitSplats) {
  turnat(2);
  fruit.paddlex = 300;
  struct Case {
    int k, kind, score, label;
  };
  // Columns under the basket (x 300-406): column 5 is at x 306.
  const Case cases[] = {{5, 0, 40, 3}, {18, 1, 30, 2}, {31, 2, 20, 1}, {5, 3, -50, 0}};
  for (const Case& c : cases) {
    fruit.score = 0;
    fruit.fruits[c.k] = {306, 1 + 50 * (c.k / 13), 1, c.kind, 0};
    knockdown(c.k);
    fall(c.k);
    EXPECT_EQ(fruit.score, c.score) << c.kind;  // may go below 0
    EXPECT_EQ(fruit.fruits[c.k].frame, -1);
    const std::vector<int> labels = slotsof(ACTION_FRUITLABEL);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(hotspotstate.handlers[labels.back()].labelvalue, c.label);
    EXPECT_EQ(hotspotstate.handlers[labels.back()].interval, c.kind == 3 ? 108 : 54);
  }
  // Away from the basket: it falls past y 460 and splats through states -1 to -4.
  fruit.fruits[12] = {733, 1, 1, 0, 0};
  knockdown(12);
  fall(12, 300);
  const std::vector<int> splat = slotsof(ACTION_FRUITSPLAT);
  ASSERT_EQ(splat.size(), 1u);
  EXPECT_GT(fruit.fruits[12].y, 460);
  EXPECT_EQ(fruit.fruits[12].frame, 4);
  int seen = 0;
  while (fruit.fruits[12].frame != -1 && seen < 10) {
    runaction(splat[0]);
    ++seen;
  }
  EXPECT_EQ(seen, 5);  // -1, -2, -3, -4, then done
  EXPECT_EQ(fruit.fruits[12].state, 0);
  EXPECT_TRUE(slotsof(ACTION_FRUITSPLAT).empty());
}

TEST_F(FruitTest, PaddleStepMovesSixPixelsWithinItsBounds) {
  turnat(1);
  fruit.paddlex = 3;
  addeventhandler({.action = ACTION_PADDLESTEP, .interval = 36, .x = -PADDLESTEP});
  runaction(slotsof(ACTION_PADDLESTEP)[0]);
  EXPECT_EQ(fruit.paddlex, 0);
  EXPECT_EQ(fruit.paddledirection, 0);
  EXPECT_TRUE(slotsof(ACTION_PADDLESTEP).empty());  // fires once
  fruit.paddlex = 690;
  addeventhandler({.action = ACTION_PADDLESTEP, .interval = 36, .x = PADDLESTEP});
  runaction(slotsof(ACTION_PADDLESTEP)[0]);
  EXPECT_EQ(fruit.paddlex, PADDLEMAX);
  EXPECT_EQ(fruit.paddledirection, 1);
}

// ---- the screen, one pass at a time ----

class FruitScreenTest : public FruitTest {
 protected:
  void SetUp() override {
    FruitTest::SetUp();
    states.counter = 0;
    states.stack[0] = STATE_FRUIT;
    staterecord(STATE_FRUIT).introspoken = 1;
  }
  // Builds the game at a level, past its "Click to Continue".
  void start(int level) {
    gameflow.level = level;
    fruitscreen();  // build and the first turn
    ASSERT_EQ(staterecord(STATE_FRUIT).phase, 9);
    fruitscreen();
    ASSERT_EQ(topstate(), STATE_MESSAGE);
    decrementprogramstate();
  }
  // One pass as the driver runs it: the frame step, then the routine.
  void pass() {
    input.clockstamp += 17;
    framestep();
    if (topstate() == STATE_FRUIT) fruitscreen();
    input.clickkind = 0;
    hotspotstate.bykey = 0;
  }
  void press(int arrow, bool bykey) {
    input.currenthotspot = input.clickedhotspot = arrow;
    input.clickkind = 1;
    hotspotstate.bykey = bykey ? 1 : 0;
  }
  // A child who follows the ball with the arrow keys, one key event a pass,
  // and closes each "Click to Continue". Returns the result.
  int playtotheend(int passes) {
    for (int i = 0; i < passes; ++i) {
      if (topstate() == STATE_MESSAGE) decrementprogramstate();
      if (topstate() != STATE_FRUIT) break;
      const int target = fruit.ballx + 18 - 53;
      if (fruit.paddlex < target - 3) press(6, true);
      if (fruit.paddlex > target + 3) press(5, true);
      pass();
    }
    return fruit.result;
  }
};

TEST_F(FruitScreenTest, BuildLogsTheGraphicsLineAndGivesLivesByLevel) {
  for (int level = 1; level <= 3; ++level) {
    staterecord(STATE_FRUIT).phase = 0;
    states.counter = 0;
    start(level);
    EXPECT_EQ(fruit.lives, 5 - level);
    EXPECT_EQ(hotspotstate.hotspotcount, 0);  // none while the message is up
    pass();
    EXPECT_EQ(hotspotstate.hotspotcount, 6);
  }
  const std::vector<std::string> lines = troublelog::lines();
  int graphics = 0;
  for (const std::string& l : lines) graphics += l.rfind("graphicsacc=", 0) == 0;
  EXPECT_EQ(graphics, 3);
  EXPECT_STREQ(hotspotstate.hotspots[5].key1, "{");
  EXPECT_STREQ(hotspotstate.hotspots[6].key2, "}");
  EXPECT_EQ(hotspotstate.hotspots[6].left, 365);
  EXPECT_EQ(hotspotstate.hotspots[6].top, 530);
}

TEST_F(FruitScreenTest, HeldButtonMovesSixPixelsEveryPassAlsoAfterAKey) {
  start(1);
  // A key event first: one step.
  press(6, true);
  pass();
  pass();
  EXPECT_EQ(fruit.paddlex, 6);
  // Then the mouse held on the same arrow: a step every pass.
  press(6, false);
  input.leftheld = 1;
  for (int i = 0; i < 10; ++i) pass();
  // Each pass's step is taken by the next pass's frame step.
  EXPECT_EQ(fruit.paddlex, 6 + 6 * 9);
  input.currenthotspot = 0;  // off the button
  pass();
  pass();
  pass();
  EXPECT_EQ(fruit.paddlex, 6 + 6 * 10);
}

TEST_F(FruitScreenTest, ALostBallCostsALifeAndRebuildsEveryFruit) {
  start(3);
  fruit.fruits[0].state = 0;
  fruit.fruits[0].frame = -1;
  fruit.score = 70;
  fruit.bally = 460;
  pass();
  EXPECT_EQ(fruit.lives, 1);
  EXPECT_EQ(staterecord(STATE_FRUIT).phase, 3);
  fruitscreen();  // the new turn
  EXPECT_EQ(fruit.fruits[0].state, 1);
  EXPECT_EQ(fruit.score, 70);  // the score stays
  EXPECT_EQ(fruit.bally, 325);
  fruitscreen();
  ASSERT_EQ(topstate(), STATE_MESSAGE);
  decrementprogramstate();
  // Two more lost balls at level 3: the game is lost.
  fruit.bally = 460;
  pass();
  fruitscreen();
  fruitscreen();
  decrementprogramstate();
  EXPECT_EQ(fruit.lives, 0);
  fruit.bally = 460;
  pass();
  EXPECT_EQ(fruit.result, 2);
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "Sorry! Play Again?");
}

TEST_F(FruitScreenTest, EveryFruitDealtWithWinsAndCelebrates) {
  start(1);
  clearfruit();
  fruit.score = 120;
  pass();
  EXPECT_EQ(fruit.result, 1);
  EXPECT_EQ(topstate(), STATE_CELEBRATION);
  EXPECT_EQ(staterecord(STATE_FRUIT).phase, 15);
}

// A child who follows the ball wins at every level: the ball never falls
// faster than the basket can meet it.
TEST_F(FruitScreenTest, AChildWhoFollowsTheBallWinsAtEveryLevel) {
  for (int level = 1; level <= 3; ++level) {
    resetfruit();
    resethotspots();
    staterecord(STATE_FRUIT).phase = 0;
    states.counter = 0;
    start(level);
    EXPECT_EQ(playtotheend(60 * 60 * 15), 1) << "level " << level;
    std::printf("level %d: %u ms, score %d\n", level, input.clockstamp, fruit.score);
    EXPECT_EQ(fruit.lives, 5 - level) << "level " << level;  // not one ball lost
  }
}

// Another window taking the focus sets the game's phase back to 1 between
// passes: before a turn's "Click to Continue", between a lost ball and its
// new turn, and between the celebration and the question. The message is
// still shown, a life is lost once, a win is recorded once.
TEST_F(FruitScreenTest, AFocusChangeBetweenPassesSkipsNothingAndRepeatsNothing) {
  gameflow.level = 1;
  fruitscreen();  // built, the first turn laid out
  ASSERT_EQ(staterecord(STATE_FRUIT).phase, 9);
  focusreset();
  fruitscreen();
  EXPECT_EQ(topstate(), STATE_MESSAGE) << "the turn began without its message";
  decrementprogramstate();

  fruit.bally = 460;
  pass();
  ASSERT_EQ(fruit.lives, 3);
  ASSERT_EQ(staterecord(STATE_FRUIT).phase, 3);
  focusreset();
  for (int step = 0; step < 3; ++step) fruitscreen();  // back to the turn, the turn, its message
  EXPECT_EQ(fruit.lives, 3);
  EXPECT_EQ(fruit.bally, 325) << "no new turn";
  EXPECT_EQ(topstate(), STATE_MESSAGE);
  decrementprogramstate();

  players.currentplayer = 1;
  for (Fruit& f : fruit.fruits) f = Fruit{0, 0, 0, 0, -1};
  pass();
  ASSERT_EQ(topstate(), STATE_CELEBRATION);
  decrementprogramstate();
  focusreset();
  fruitscreen();
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "You Win! Play Again?");
  EXPECT_EQ(players.current.played[GAME_FRUIT], 1);
  EXPECT_EQ(players.current.wins[GAME_FRUIT], 1);
}

}  // namespace
