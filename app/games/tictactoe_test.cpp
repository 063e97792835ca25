// Tic-tac-toe: the win tests, the search, the computer's choice at each
// level and the screen's turns, on real pages.
#include "games/tictactoe.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "base/players.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "core/window.h"
#include "games/celebration.h"
#include "games/gameflow.h"
#include "games/gamestest.h"
#include "scratchdir.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "troublelog.h"
#include "win/scripted.h"
#include "win/win.h"

namespace {

using Board = std::array<int, BOARDCELLS>;

int nonoise() { return 0; }

void setdisplay(const Board& b) {
  for (int p = 1; p <= BOARDCELLS; ++p) tictactoe.cells[(p - 1) / 3 + 1][(p - 1) % 3 + 1].owner = b[p - 1];
}

// The winner by the eight lines, for boards where at most one mark has one.
int linewinner(const Board& b) {
  static constexpr int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                       {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
  for (const auto& l : kLines)
    if (b[l[0]] != 0 && b[l[0]] == b[l[1]] && b[l[1]] == b[l[2]]) return b[l[0]];
  for (int v : b)
    if (v == 0) return 0;
  return 3;
}

class TicTacToeTest : public InScratchDir {
 protected:
  void SetUp() override {
    resettictactoe();
    resetsprites();
    resetgameflow();
    resetplayers();
  }
  // The computer's reply on a search board (level 0: never a random move).
  int reply(const Board& b, int level = 0) {
    tictactoe.search = b;
    return computerchoice(level);
  }
};

TEST_F(TicTacToeTest, DisplayWinTestFindsEveryLineTiesAndPrefersTheChild) {
  struct {
    Board b;
    int want;
  } const cases[] = {
      {{1, 1, 1, 2, 2, 0, 0, 0, 0}, 1}, {{0, 0, 0, 2, 2, 2, 1, 1, 0}, 2}, {{1, 2, 0, 1, 2, 0, 0, 2, 1}, 2},
      {{2, 0, 1, 0, 1, 0, 1, 2, 0}, 1}, {{1, 2, 0, 0, 1, 2, 0, 0, 1}, 1}, {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {{1, 2, 1, 1, 2, 2, 2, 1, 1}, 3},  // full, no line: a tie
      {{2, 2, 2, 1, 1, 1, 0, 0, 0}, 1},  // both (never in play): the child's line first
  };
  for (const auto& c : cases) {
    setdisplay(c.b);
    EXPECT_EQ(displaywintest(), c.want);
  }
}

TEST_F(TicTacToeTest, SearchWinTestAgreesWithTheLinesOnEveryBoard) {
  int checked = 0;
  for (int code = 0; code < 19683; ++code) {
    Board b{};
    int c = code;
    for (int& v : b) v = c % 3, c /= 3;
    // boards where both marks hold a line never happen in play
    Board one = b, two = b;
    for (int& v : one) v = v == 1;
    for (int& v : two) v = v == 2 ? 1 : 0;
    if (linewinner(one) == 1 && linewinner(two) == 1) continue;
    ASSERT_EQ(searchwintest(b.data()), linewinner(b)) << code;
    int list[BOARDCELLS];
    int n = movelist(b.data(), list);
    if (linewinner(b) != 0) {
      EXPECT_EQ(n, 0);
    }
    ++checked;
  }
  EXPECT_GT(checked, 15000);
}

TEST_F(TicTacToeTest, TheComputerTakesTheCentreAgainstACornerAndWinsOrBlocks) {
  tictactoerandom = nonoise;
  EXPECT_EQ(reply({1, 0, 0, 0, 0, 0, 0, 0, 0}), 4);
  EXPECT_EQ(reply({1, 1, 0, 0, 2, 0, 0, 0, 0}), 2);   // blocks the top row
  EXPECT_EQ(reply({1, 1, 0, 2, 2, 0, 1, 0, 0}), 5);   // its own row before the block
  EXPECT_EQ(tictactoe.search[5], MARK_COMPUTER);      // and marks it
}

TEST_F(TicTacToeTest, EqualScoresPickTheLowerCell) {
  tictactoerandom = nonoise;
  // Corners 0 and 8 lose; the four edges draw with exactly equal scores: the
  // lowest, 1, though 0 is listed first.
  EXPECT_EQ(reply({0, 0, 1, 0, 2, 0, 1, 0, 0}), 1);
  // Against the centre every corner draws alike: the first, 0.
  EXPECT_EQ(reply({0, 0, 0, 0, 1, 0, 0, 0, 0}), 0);
}

TEST_F(TicTacToeTest, NoiseOnTheLeavesChoosesAmongEquallyGoodMoves) {
  // With the noise, the four drawing edges above are all chosen over many
  // seeds, and never a losing corner.
  std::array<int, BOARDCELLS> seen{};
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    sprites.randomstate = seed;
    ++seen[reply({0, 0, 1, 0, 2, 0, 1, 0, 0})];
  }
  EXPECT_EQ(seen[0] + seen[8], 0);
  for (int edge : {1, 3, 5, 7}) EXPECT_GT(seen[edge], 0) << edge;
}

TEST_F(TicTacToeTest, TheLevelSetsHowOftenAMoveIsRandom) {
  // Random moves by level over the same 400 draws: about 55, 30 and 5 in 100.
  const int expected[] = {0, 55, 30, 5};
  for (int level = 1; level <= 3; ++level) {
    sprites.randomstate = 7;
    tictactoe.randommoves = 0;
    for (int i = 0; i < 400; ++i) reply({0, 0, 0, 0, 0, 0, 1, 2, 1}, level);
    EXPECT_NEAR(tictactoe.randommoves / 4.0, expected[level], 8) << level;
  }
  const auto lines = troublelog::lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("Tic Tac Toe game made an error", 0), 0u) << lines.back();
}

TEST_F(TicTacToeTest, AMoveThatCannotBePlacedIsLoggedAndPlacesNothing) {
  setdisplay({1, 2, 1, 1, 2, 2, 2, 1, 1});  // full: no move to make
  int row = 7, column = 7;
  movecomputer(row, column);
  EXPECT_EQ(row, 0);
  const auto lines = troublelog::lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("Can't figure out computer's move from movecomputer( )", 0), 0u) << lines.back();
}

// Whole games at level 3 against a child who plays at random: the child wins
// only in games where the computer made a random move.
TEST_F(TicTacToeTest, AtTheHardestLevelTheComputerLosesOnlyThroughARandomMove) {
  std::mt19937 child(12345);
  int wins = 0, ties = 0, losses = 0;
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    sprites.randomstate = seed;
    gameflow.level = 3;
    for (auto& row : tictactoe.cells)
      for (BoardCell& c : row) c.owner = 0;
    tictactoe.randommoves = 0;
    int result = 0;
    while (result == 0) {
      std::vector<int> empty;
      for (int p = 1; p <= BOARDCELLS; ++p)
        if (tictactoe.cells[(p - 1) / 3 + 1][(p - 1) % 3 + 1].owner == 0) empty.push_back(p);
      int p = empty[child() % empty.size()];
      tictactoe.cells[(p - 1) / 3 + 1][(p - 1) % 3 + 1].owner = MARK_CHILD;
      result = displaywintest();
      if (result != 0) break;
      int row = 0, column = 0;
      movecomputer(row, column);
      ASSERT_GE(row, 1);
      result = displaywintest();
    }
    if (result == 1) {
      ++wins;
      EXPECT_GT(tictactoe.randommoves, 0) << "seed " << seed;
    } else if (result == 3) {
      ++ties;
    } else {
      ++losses;
    }
  }
  EXPECT_GT(losses, 100);  // a random child mostly loses
  EXPECT_LT(wins, 15);
}

// ---- the screen ----

class TicTacToeScreen : public gamestest::OnGames {
 protected:
  void SetUp() override {
    OnGames::SetUp();
    ASSERT_TRUE(win::createwindow("Quillbee 1.0l", windowprocedure));
    players.currentplayer = 1;
    states.counter = 1;
    states.stack[0] = 100;
    states.stack[1] = 301;
    staterecord(301).introspoken = 1;
    tictactoescreen();  // built
    ASSERT_EQ(staterecord(301).phase, 1);
  }
  void tap(int hotspot, int kind = 1) {
    input.clickkind = kind;
    input.clickedhotspot = hotspot;
    input.currenthotspot = hotspot;
    tictactoescreen();
    input.clickkind = 0;
  }
  int owner(int position) { return tictactoe.cells[(position - 1) / 3 + 1][(position - 1) % 3 + 1].owner; }
};

TEST_F(TicTacToeScreen, BuildsNineCellsOverTheBoard) {
  EXPECT_EQ(hotspotstate.hotspotcount, 13);
  const Hotspot& middle = hotspotstate.hotspots[9];
  EXPECT_EQ(middle.left, 188);
  EXPECT_EQ(middle.top, 241);
  EXPECT_EQ(middle.right, 395);
  EXPECT_EQ(middle.bottom, 367);
  EXPECT_EQ(middle.pointershape, 10);
  EXPECT_STREQ(middle.hovertext, "Place X/O");
  EXPECT_STREQ(screentexts.questiontext, "Exit Tic Tac Toe ?");
  EXPECT_STREQ(screentexts.currenthelp, "help9");
}

TEST_F(TicTacToeScreen, TakenCellsGapsAndTheRightButtonDoNothing) {
  tap(9);
  ASSERT_EQ(staterecord(301).phase, 11);
  tictactoescreen();  // the computer's reply
  ASSERT_EQ(staterecord(301).phase, 1);
  const int computer = tictactoe.chosenindex + 1;
  Board before{};
  for (int p = 1; p <= 9; ++p) before[p - 1] = owner(p);
  tap(9);             // the child's own cell
  tap(4 + computer);  // the computer's
  tap(0);             // a gap between the cells
  tap(5 + (computer == 1 ? 1 : 0), 2);  // a free cell with the right button
  EXPECT_EQ(staterecord(301).phase, 1);
  for (int p = 1; p <= 9; ++p) EXPECT_EQ(owner(p), before[p - 1]) << p;
}

TEST_F(TicTacToeScreen, TheComputersMarkAppearsFromFrame28) {
  static std::vector<int> shown;  // the chosen cell's owner at each present
  shown.clear();
  tap(5);
  win::setframehook([](std::uint64_t) {
    int i = tictactoe.chosenindex;
    shown.push_back(i < 0 ? -1 : tictactoe.cells[i / 3 + 1][i % 3 + 1].owner);
  });
  tictactoescreen();
  win::setframehook(nullptr);
  // Frames 17-21, 22-26 and 27 without it, then 28-31, 21-17 and 1 with it
  // (a wait may present the pointer once more in between).
  std::string seq;
  for (int v : shown) seq += std::to_string(v);
  const auto firstmark = seq.find('2');
  ASSERT_NE(firstmark, std::string::npos) << seq;
  EXPECT_GE(firstmark, 11u) << seq;
  EXPECT_EQ(seq.substr(firstmark), std::string(10, '2')) << seq;
  EXPECT_EQ(seq.substr(0, firstmark), std::string(firstmark, '0')) << seq;
  EXPECT_EQ(sprites.guideframe, 1);
  EXPECT_EQ(sprites.wandtarget, 4 + tictactoe.chosenindex + 1);
}

TEST_F(TicTacToeScreen, AWinningMoveEndsTheGameWithNoReplyAndIsRecordedOnce) {
  setdisplay({1, 1, 0, 2, 2, 0, 0, 0, 0});
  tap(7);  // position 3 completes the top row
  ASSERT_EQ(staterecord(301).phase, 11);
  tictactoescreen();
  EXPECT_EQ(owner(6), 0);  // no computer reply
  EXPECT_EQ(tictactoe.result, 1);
  EXPECT_EQ(topstate(), STATE_CELEBRATION);
  EXPECT_EQ(staterecord(301).phase, 45);
  EXPECT_EQ(players.current.played[1], 1);
  EXPECT_EQ(players.current.wins[1], 1);
  EXPECT_EQ(players.current.points[1], 0);
  decrementprogramstate();  // the celebration over
  tictactoescreen();
  EXPECT_STREQ(screentexts.questiontext, "You Win! Play Again?");
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_EQ(players.current.played[1], 1);
}

TEST_F(TicTacToeScreen, AFullBoardWithNoLineIsATie) {
  // The child fills the last cell; no line: a tie, recorded as neither.
  setdisplay({1, 2, 1, 1, 2, 2, 2, 1, 0});
  tap(13);
  tictactoescreen();
  EXPECT_EQ(tictactoe.result, 3);
  EXPECT_EQ(staterecord(301).phase, 45);
  EXPECT_EQ(topstate(), 301);  // no celebration
  tictactoescreen();
  EXPECT_STREQ(screentexts.questiontext, "Tie! Play Again?");
  EXPECT_EQ(players.current.played[1], 1);
  EXPECT_EQ(players.current.wins[1] + players.current.losses[1], 0);
}

TEST_F(TicTacToeScreen, TheComputersWinIsALoss) {
  tictactoerandom = nonoise;
  gameflow.level = 0;  // no random move
  setdisplay({2, 2, 0, 1, 1, 0, 1, 0, 0});
  tap(12);  // position 8: not a block
  tictactoescreen();
  EXPECT_EQ(owner(3), MARK_COMPUTER);
  EXPECT_EQ(tictactoe.result, 2);
  tictactoescreen();
  EXPECT_STREQ(screentexts.questiontext, "Sorry! Play Again?");
  EXPECT_EQ(players.current.losses[1], 1);
}

// Another window taking the focus sets the screen's phase back to 1 between
// passes: between the child's move and the computer's reply, and between
// the celebration and the question. The reply still comes, the question is
// still asked, and the game is recorded once.
TEST_F(TicTacToeScreen, AFocusChangeBetweenPassesLosesNoReplyAndNoQuestion) {
  tap(9);
  ASSERT_EQ(staterecord(301).phase, 11);
  focusreset();
  for (int pass = 0; pass < 2; ++pass) tictactoescreen();
  int computer = 0;
  for (int p = 1; p <= 9; ++p) computer += owner(p) == MARK_COMPUTER ? 1 : 0;
  EXPECT_EQ(computer, 1);
  EXPECT_EQ(owner(5), MARK_CHILD);

  resettictactoe();
  setdisplay({1, 1, 0, 2, 2, 0, 0, 0, 0});
  tap(7);
  tictactoescreen();
  ASSERT_EQ(topstate(), STATE_CELEBRATION);
  decrementprogramstate();  // the celebration over
  focusreset();
  for (int pass = 0; pass < 2 && topstate() == 301; ++pass) tictactoescreen();
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "You Win! Play Again?");
  EXPECT_EQ(players.current.played[1], 1);
  EXPECT_EQ(players.current.wins[1], 1);
}

}  // namespace
