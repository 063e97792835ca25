// The maze and the fruit game driven through qlb-replay as a child plays
// them: the games menu, the level choice, the arrow buttons and keys, a maze
// won and one lost standing still, the fruit game's turns, the feel of the
// speeds at the virtual clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gamesreplay.h"
#include "replayrun.h"
#include "scratchdir.h"
#include "troublelog.h"
#include "workdir.h"

namespace {

using replayrun::field;
using replayrun::Outcome;
using namespace gamesreplay;

// Every level file holds the same maze, so the random pick does not matter.
void writelevels(const std::string& text) {
  for (int k = 1; k <= 10; ++k) std::ofstream("maze" + std::to_string(k) + ".lev", std::ios::binary) << text;
}

std::string maze(int n) { return kGames + "key s\nwait 200\n" + level(n); }
std::string fruit(int n) { return kGames + "key a\nwait 200\n" + level(n); }

// A level with one way: the start, one empty cell (the key's only place),
// the exit. The enemy wanders a walled room below.
const char* const kCorridor =
    "AAAAAAAAAAAAAAA\n"
    "S.EAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "A.............A\n"
    "A.............A\n"
    "A.............A\n"
    "A.............A\n"
    "A.............A\n"
    "A.............A\n"
    "AAAAAAAAAAAAAAA\n";

// The dinosaur starts beside the bottom-right cell, where the enemy is put.
const char* const kCornered =
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAE..S.\n";

using Games2Replay = InScratchDir;

TEST_F(Games2Replay, MazeHeldArrowTakesTheKeyOpensTheExitAndWins) {
  writelevels(kCorridor);
  // Holding the mouse button on "right" walks on; the first press does not
  // only turn, since the dinosaur already faces right.
  Outcome r = replay(maze(1) + "dump\nmove 376 564\nwait 40\npress left 376 564\nwait 150\ndump\nwait 600\nrelease left 376 564\n" +
                     // the key's sparkle waits with the button released: pressed again to walk on
                     "wait 100\npress left 376 564\nwait 800\nrelease left 376 564\n" +
                     "wait 4000\ndump\nkey y\nwait 500\ndump\n");
  ASSERT_EQ(r.dumps.size(), 4u) << r.out;
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,303]");
  EXPECT_EQ(in(r.dumps[0], "maze", "keytaken"), "0");
  const std::string actors = in(r.dumps[0], "maze", "actors");
  EXPECT_EQ(actors.substr(0, 5), "[1,1,") << actors;
  EXPECT_EQ(actors.substr(actors.size() - 32), "3,1,0,50,50,0,1,0,0,0,0,1,0,0,0]") << "the key in the one empty cell";
  // Walking: 3 pixels a pass.
  const std::string walking = in(r.dumps[1], "maze", "actors");
  const int x = std::atoi(walking.substr(walking.find(',', 5) + 1).c_str());
  EXPECT_GT(x, 0);
  EXPECT_EQ(x % 3, 0);
  // Won: the key taken, the exit open, the game counted, the question up.
  EXPECT_EQ(in(r.dumps[2], "maze", "keytaken"), "1");
  EXPECT_EQ(in(r.dumps[2], "maze", "result"), "1");
  EXPECT_EQ(in(r.dumps[2], "maze", "cells").substr(16, 3), "S.O");
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100,303,956,845]");
  EXPECT_EQ(in(r.dumps[2], "games", "question"), "\"You Win! Play Again?\"");
  EXPECT_EQ(field(r.dumps[2], "played"), "[0,0,0,1,0]");
  EXPECT_EQ(field(r.dumps[2], "wins"), "[0,0,0,1,0]");
  EXPECT_EQ(field(r.dumps[2], "points"), "[0,0,0,0,0]");
  // Yes: a new maze at the same level, the key back in its place.
  EXPECT_EQ(field(r.dumps[3], "stack"), "[100,303]");
  EXPECT_EQ(in(r.dumps[3], "maze", "keytaken"), "0");
  EXPECT_EQ(in(r.dumps[3], "maze", "result"), "0");
}

TEST_F(Games2Replay, MazeEnemyCatchesTheDinosaurStandingStill) {
  writelevels(kCornered);
  Outcome r = replay(maze(1) + "dump\nwait 30000\ndump\nkey Escape\nwait 300\ndump\n");
  ASSERT_EQ(r.dumps.size(), 3u) << r.out;
  const std::string actors = in(r.dumps[0], "maze", "actors");
  EXPECT_EQ(actors.substr(0, 5) + actors.substr(7, 8), "[1,1,650,450,") << actors;
  EXPECT_NE(actors.find(",700,4"), std::string::npos) << actors << ": the enemy starts in the bottom-right cell";
  EXPECT_EQ(in(r.dumps[1], "maze", "result"), "2");
  EXPECT_EQ(in(r.dumps[1], "maze", "dyingframe"), "0");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,303,956,845]");
  EXPECT_EQ(in(r.dumps[1], "games", "question"), "\"Sorry! Play Again?\"");
  EXPECT_EQ(field(r.dumps[1], "losses"), "[0,0,0,1,0]");
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100]");
}

TEST_F(Games2Replay, MazeWithNoPlayableLevelGoesBackToTheMainMenu) {
  writelevels("S\n");
  Outcome r = replay(maze(2) + "dump\n");
  ASSERT_EQ(r.dumps.size(), 1u) << r.out;
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100]");
  const std::string log = troublelog::text();
  EXPECT_NE(log.find("Maze level maze1.lev refused: a row is shorter than 15 cells"), std::string::npos);
  EXPECT_NE(log.find("No maze level can be played"), std::string::npos);
}

// The arrow keys: the first press on a new direction turns the dinosaur, a
// key held down walks it; every level has its number of enemies.
TEST_F(Games2Replay, MazeArrowKeysTurnThenWalkAndEachLevelHasItsEnemies) {
  writelevels(kCorridor);
  for (int n = 1; n <= 3; ++n) {
    Outcome r = replay(maze(n) + "key Down\nwait 100\ndump\nkeydown Right\nwait 200\nkeyup Right\nwait 100\ndump\n");
    ASSERT_EQ(r.dumps.size(), 2u) << r.out;
    const std::string actors = in(r.dumps[0], "maze", "actors");
    EXPECT_EQ(actors.substr(0, 5), "[1,4,") << "a turn to face down";
    int enemies = 0;
    for (size_t at = 0; (at = actors.find(",2,", at)) != std::string::npos; ++at) ++enemies;
    EXPECT_EQ(enemies, n) << actors;
    const std::string walked = in(r.dumps[1], "maze", "actors");
    EXPECT_EQ(walked.substr(0, 5), "[1,1,");
  }
}

TEST_F(Games2Replay, FruitGameStartsEachLevelWithItsLivesAndTheBallMoves) {
  for (int n = 1; n <= 3; ++n) {
    Outcome r = replay(fruit(n) + "dump\nkey Enter\nwait 1000\ndump\n");
    ASSERT_EQ(r.dumps.size(), 2u) << r.out;
    EXPECT_EQ(field(r.dumps[0], "stack"), "[100,302,847]") << "Click to Continue";
    EXPECT_EQ(in(r.dumps[0], "fruit", "lives"), std::to_string(5 - n));
    EXPECT_EQ(field(r.dumps[1], "stack"), "[100,302]");
    EXPECT_NE(in(r.dumps[1], "fruit", "ball"), in(r.dumps[0], "fruit", "ball"));
    EXPECT_NE(troublelog::text().find("graphicsacc="), std::string::npos);
  }
}

// A hot key acts once per key-down: twelve presses of an arrow key.
std::string presses(const char* key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string("key ") + key + "\nwait 25\n";
  return out;
}

TEST_F(Games2Replay, FruitBasketFollowsAHeldButtonAndTheKeys) {
  Outcome r = replay(fruit(1) + "key Enter\nwait 300\ndump\nmove 391 549\nwait 40\npress left 391 549\nwait 500\nrelease left 391 549\n" +
                     "wait 100\ndump\n" + presses("Left", 12) + "wait 100\ndump\n");
  ASSERT_EQ(r.dumps.size(), 3u) << r.out;
  EXPECT_EQ(in(r.dumps[0], "fruit", "paddlex"), "0");
  const int held = std::atoi(in(r.dumps[1], "fruit", "paddlex").c_str());
  EXPECT_GT(held, 100);  // about 6 pixels each of 30 passes
  EXPECT_EQ(held % 6, 0);
  EXPECT_LT(std::atoi(in(r.dumps[2], "fruit", "paddlex").c_str()), held - 60);
}

TEST_F(Games2Replay, FruitBallLostWithoutTheBasketCostsLivesUntilTheGameIsLost) {
  // Level 3: two lives, three balls; the basket never moves.
  std::string script = fruit(3) + "key Enter\nwait 100\n";
  for (int ball = 0; ball < 3; ++ball) script += "wait 20000\ndump\nkey Enter\nwait 100\n";
  Outcome r = replay(script + "wait 3000\ndump\n");
  ASSERT_EQ(r.dumps.size(), 4u) << r.out;
  EXPECT_EQ(in(r.dumps[0], "fruit", "lives"), "1");
  EXPECT_EQ(in(r.dumps[1], "fruit", "lives"), "0");
  EXPECT_EQ(in(r.dumps[3], "fruit", "result"), "2");
  EXPECT_EQ(field(r.dumps[3], "losses"), "[0,0,1,0,0]");
  EXPECT_EQ(in(r.dumps[3], "games", "question"), "\"Sorry! Play Again?\"");
}

// Feel: at 60 passes a second, the dinosaur walks 3 pixels a pass (180 a
// second), an enemy 5 pixels a level every 144 ms (35, 69 or 104 a second),
// the basket 6 pixels a pass (360 a second), the ball its step every 64 ms
// (level 1: 3 across and 2 down, 47 and 31 a second). The virtual clock
// paces passes as the real window does, so the speeds measured here are the
// ones a child sees.
const char* const kOpen =
    "AAAAAAAAAAAAAAA\n"
    "S..............\n"
    "...............\n"
    "...............\n"
    "...............\n"
    "...............\n"
    "...............\n"
    "...............\n"
    "...............\n"
    "..............E\n";

int number(const std::string& array, int index) {
  size_t at = 1;
  for (int i = 0; i < index; ++i) at = array.find(',', at) + 1;
  return std::atoi(array.c_str() + at);
}

TEST_F(Games2Replay, SpeedsAtTheVirtualClockAreThoseOfSixtyPassesASecond) {
  writelevels(kOpen);
  // The dinosaur, held walking right for two seconds; the enemy at level 3.
  Outcome r = replay(maze(3) + "move 376 564\nwait 40\npress left 376 564\nwait 500\ndump\nwait 2000\ndump\n" +
                     "release left 376 564\n");
  ASSERT_EQ(r.dumps.size(), 2u) << r.out;
  const double seconds = (std::atof(field(r.dumps[1], "time").c_str()) - std::atof(field(r.dumps[0], "time").c_str())) / 1000;
  const std::string a0 = in(r.dumps[0], "maze", "actors"), a1 = in(r.dumps[1], "maze", "actors");
  const double walk = (number(a1, 3) - number(a0, 3)) / seconds;
  EXPECT_NEAR(walk, 180, 18) << a0 << " " << a1;
  // Enemies travel 15 pixels a step at level 3 whichever way they face.
  int travelled = 0, steps = 0;
  for (int e = 1; e <= 3; ++e) {
    const int dx = std::abs(number(a1, 5 * e + 3) - number(a0, 5 * e + 3));
    const int dy = std::abs(number(a1, 5 * e + 4) - number(a0, 5 * e + 4));
    EXPECT_EQ((dx + dy) % 15, 0);
    travelled += dx + dy;
    ++steps;
  }
  EXPECT_LE(travelled / steps / seconds, 15 / 0.144 + 1);

  // The basket, held for two seconds; the ball at level 1.
  r = replay(fruit(1) + "key Enter\nwait 300\nmove 391 549\nwait 40\npress left 391 549\nwait 200\ndump\n" +
             "wait 1000\ndump\nrelease left 391 549\nwait 1000\ndump\n");
  ASSERT_EQ(r.dumps.size(), 3u) << r.out;
  const double t0 = std::atof(field(r.dumps[0], "time").c_str()), t1 = std::atof(field(r.dumps[1], "time").c_str()),
               t2 = std::atof(field(r.dumps[2], "time").c_str());
  const double basket = (std::atof(in(r.dumps[1], "fruit", "paddlex").c_str()) -
                         std::atof(in(r.dumps[0], "fruit", "paddlex").c_str())) / ((t1 - t0) / 1000);
  EXPECT_NEAR(basket, 360, 36);
  const std::string b1 = in(r.dumps[1], "fruit", "ball"), b2 = in(r.dumps[2], "fruit", "ball");
  const double across = std::abs(number(b2, 0) - number(b1, 0)) / ((t2 - t1) / 1000);
  EXPECT_NEAR(across, 3 * 1000.0 / 64, 5) << b1 << " " << b2;
  std::printf("pixels a second: dinosaur %.0f, basket %.0f, ball across %.0f\n", walk, basket, across);
}

}  // namespace
