// The games menu, tic-tac-toe and concentration driven through qlb-replay
// as a child plays them: keys and clicks, the level choice, whole games to
// their end, the celebration and the question after the game.
#include <gtest/gtest.h>

#include <string>

#include "gamesreplay.h"
#include "replayrun.h"
#include "scratchdir.h"
#include "troublelog.h"
#include "workdir.h"

namespace {

using replayrun::field;
using replayrun::Outcome;
using replayrun::readfile;

using namespace gamesreplay;

// The games menu's Concentration button.
const std::string kConcentration = clickat(219, 514);

std::string cardat(int k) { return clickat(48 + 82 * (k % 8) + 38, 85 + 114 * (k / 8) + 49); }

// Every pair of the first n cards in turn: wins level 1 whatever the deal
// (at most 12 of its 28 chances), loses level 3 (more than its 20).
std::string everypair(int n, int most = 1000) {
  std::string s;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n && most > 0; ++b, --most) s += cardat(a) + cardat(b) + "wait 150\n";
  return s;
}

using GamesReplay = InScratchDir;

TEST_F(GamesReplay, TheMenuKeysOpenTheLevelChoiceAndTheLevelReachesTheGame) {
  // "D" asks for the level of tic-tac-toe; "Hard" starts it at level 3 in the menu's place.
  Outcome r = replay(kGames + "dump\nkey d\nwait 200\ndump\n" + level(3) + "dump\n");
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,300]");
  EXPECT_EQ(field(r.dumps[0], "hotspotcount"), "8");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,300,959]");
  EXPECT_EQ(field(r.dumps[1], "hotspotcount"), "3");
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100,301]");
  EXPECT_EQ(in(r.dumps[2], "games", "level"), "3");
  EXPECT_EQ(field(r.dumps[2], "hotspotcount"), "13");
  EXPECT_EQ(in(r.dumps[2], "tictactoe", "board"), "[0,0,0,0,0,0,0,0,0]");

  // "S" is the maze's, not Concentration's; the maze is not built yet.
  r = replay(kGames + "key s\nwait 200\n" + level(1) + "dump\n");
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_EQ(in(r.dumps[0], "games", "menubutton"), "7");
}

TEST_F(GamesReplay, TicTacToePlayedToItsEndAsksTheQuestionOfItsResult) {
  // The child tries every cell in order; taken ones do nothing.
  std::string moves;
  for (int round = 0; round < 2; ++round)
    for (int p = 0; p < 9; ++p) {
      const int lefts[] = {30, 188, 411}, tops[] = {98, 241, 392};
      moves += clickat(lefts[p % 3] + 60, tops[p / 3] + 50) + "wait 400\n";
    }
  Outcome r = replay(kGames + "key d\nwait 200\n" + level(2) + moves + "wait 5000\ndump\nkey Escape\nwait 300\ndump\n");
  ASSERT_EQ(r.dumps.size(), 2u);
  const std::string result = in(r.dumps[0], "tictactoe", "result");
  ASSERT_TRUE(result == "1" || result == "2" || result == "3") << r.dumps[0];
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,301,956,845]");
  const std::string q = result == "1" ? "You Win! Play Again?" : result == "2" ? "Sorry! Play Again?" : "Tie! Play Again?";
  EXPECT_EQ(in(r.dumps[0], "games", "question"), "\"" + std::string(q) + "\"");
  EXPECT_EQ(field(r.dumps[0], "played"), "[0,1,0,0,0]");
  EXPECT_EQ(field(r.dumps[0], "wins"), result == "1" ? "[0,1,0,0,0]" : "[0,0,0,0,0]");
  EXPECT_EQ(field(r.dumps[0], "losses"), result == "2" ? "[0,1,0,0,0]" : "[0,0,0,0,0]");
  // "No" (Escape): to the main menu, the game counted once.
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100]");
  EXPECT_EQ(field(r.dumps[1], "played"), "[0,1,0,0,0]");
}

TEST_F(GamesReplay, ConcentrationWonCelebratesUntilAClickAndPlaysAgainOnYes) {
  // The pairs tried after the last match fall into the celebration: the
  // first of them ends it, and none answers the question that follows.
  Outcome r = replay(kGames + kConcentration + level(1) + "dump\n" + everypair(8) + "wait 3000\ndump\n" +
                     "key y\nwait 500\ndump\n");
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,304]");
  EXPECT_EQ(in(r.dumps[0], "concentration", "cards"), "8");
  EXPECT_EQ(in(r.dumps[0], "games", "gamelives"), "28");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,304,956,845]");
  EXPECT_EQ(in(r.dumps[1], "concentration", "cardstates"), "[-7,-7,-7,-7,-7,-7,-7,-7]");
  EXPECT_EQ(in(r.dumps[1], "games", "gamepoints"), "4");
  EXPECT_EQ(in(r.dumps[1], "games", "celebrationendedbyinput"), "1");
  EXPECT_EQ(field(r.dumps[1], "wins"), "[0,0,0,0,1]");
  EXPECT_EQ(field(r.dumps[1], "points"), "[0,0,0,0,4]");
  EXPECT_EQ(in(r.dumps[1], "games", "question"), "\"You Win! Play Again?\"");
  // Yes: a fresh deal at the same level.
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100,304]");
  EXPECT_EQ(in(r.dumps[2], "concentration", "cardstates"), "[0,0,0,0,0,0,0,0]");
  EXPECT_EQ(in(r.dumps[2], "games", "gamelives"), "28");
  EXPECT_EQ(field(r.dumps[2], "played"), "[0,0,0,0,1]");
  // the game is in the players' file already, before any shut-down
  std::string table = readfile("PLAYERS.DTA");
  ASSERT_EQ(table.size(), 2232u);
}

TEST_F(GamesReplay, ConcentrationLostOnTheLastChanceAndLeftWithNo) {
  Outcome r = replay(kGames + kConcentration + level(3) + "dump\n" + everypair(24, 40) +
                     "wait 3000\ndump\nkey Escape\nwait 300\ndump\n");
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(in(r.dumps[0], "concentration", "cards"), "24");
  EXPECT_EQ(in(r.dumps[0], "games", "gamelives"), "20");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,304,956,845]");
  EXPECT_EQ(in(r.dumps[1], "games", "gamelives"), "0");
  EXPECT_EQ(field(r.dumps[1], "losses"), "[0,0,0,0,1]");
  EXPECT_EQ(field(r.dumps[1], "points"), "[0,0,0,0,0]");
  EXPECT_EQ(in(r.dumps[1], "games", "question"), "\"Sorry! Play Again?\"");
  EXPECT_NE(troublelog::text().find("gamephrase2"), std::string::npos);
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100]");
}

TEST_F(GamesReplay, QuitInAGameAsksToExitItAndYesGoesToTheMainMenu) {
  Outcome r = replay(kGames + kConcentration + level(2) + clickat(766, 580) + "dump\nkey y\nwait 300\ndump\n");
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,304,956,845]");
  EXPECT_EQ(in(r.dumps[0], "games", "question"), "\"Exit Dino-Concentration ?\"");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100]");
  EXPECT_EQ(field(r.dumps[1], "played"), "[0,0,0,0,0]");
}

TEST_F(GamesReplay, CardsOnTheExploreMenuOpensConcentrationAtTheLevelChosenThere) {
  Outcome r = replay("key Enter\nwait 200\nkey e\nwait 400\n" + clickat(148, 408) + "wait 200\n" + level(3) + "dump\n");
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,304]");
  EXPECT_EQ(in(r.dumps[0], "games", "level"), "3");
  EXPECT_EQ(in(r.dumps[0], "concentration", "cards"), "24");
  EXPECT_EQ(in(r.dumps[0], "games", "gamelives"), "20");
}

}  // namespace
