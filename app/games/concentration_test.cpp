// Concentration: the deal, the card pictures, the walking figure and the
// screen's turns, matches, chances and end, on real pages.
#include "games/concentration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/players.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "core/window.h"
#include "games/celebration.h"
#include "games/gameflow.h"
#include "games/gamestest.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "troublelog.h"
#include "win/scripted.h"

namespace {

// Every test runs on the games fixture with player 1 current, whose win, loss, played and points
// counters the tests check.
class ConcentrationTest : public gamestest::OnGames {
 protected:
  void SetUp() override {
    OnGames::SetUp();
    players.currentplayer = 1;
  }
  // Puts state 304 on the stack above 100 with phase 0 and its introduction marked spoken, then
  // runs one pass, which must build the deal and reach phase 1.
  void build(int level) {
    gameflow.level = level;
    states.counter = 1;
    states.stack[0] = 100;
    states.stack[1] = 304;
    staterecord(304).phase = 0;
    staterecord(304).introspoken = 1;
    concentrationscreen();
    ASSERT_EQ(staterecord(304).phase, 1);
  }
  // One click on card k: hotspot 5 + k is set as clicked and current, one pass runs, then the
  // click is cleared so the next pass sees none.
  void tap(int card, int kind = 1) {
    input.clickkind = kind;
    input.clickedhotspot = input.currenthotspot = 5 + card;
    concentrationscreen();
    input.clickkind = 0;
  }
  // Another card with the same picture as card k.
  int partner(int k) {
    for (int j = 0; j < concentration.count; ++j)
      if (j != k && concentration.cards[j].picture == concentration.cards[k].picture) return j;
    return -1;
  }
  // A card whose picture differs from card k's and that is still in play.
  int stranger(int k) {
    for (int j = 0; j < concentration.count; ++j)
      if (concentration.cards[j].picture != concentration.cards[k].picture &&
          concentration.cards[j].state != CARD_REMOVED)
        return j;
    return -1;
  }
};

// Sixty seeds per level check that each picture lies in 1..19, is on exactly two cards, that n / 2
// pictures are used, and that chances are 28, 24 and 20.
TEST_F(ConcentrationTest, EachLevelDealsItsRowsAndNoPictureOnMoreThanTwoCards) {
  for (int level = 1; level <= 3; ++level)
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
      sprites.randomstate = seed;
      build(level);
      const int n = 8 * level;
      ASSERT_EQ(concentration.count, n);
      EXPECT_EQ(hotspotstate.hotspotcount, n + 5);
      EXPECT_EQ(gameflow.gamelives, (8 - level) * 4);
      EXPECT_EQ(gameflow.gamepoints, 0);
      std::array<int, CARDPICTURES + 1> onboard{};
      for (int k = 0; k < n; ++k) {
        int p = concentration.cards[k].picture;
        ASSERT_GE(p, 1);
        ASSERT_LE(p, CARDPICTURES);
        ++onboard[p];
        EXPECT_EQ(concentration.cards[k].state, CARD_DOWN);
      }
      for (int p = 1; p <= CARDPICTURES; ++p) EXPECT_TRUE(onboard[p] == 0 || onboard[p] == 2) << p;
      EXPECT_EQ(std::count(onboard.begin(), onboard.end(), 2), n / 2);
    }
  // the last card of level 3: the third row, eighth column
  const Hotspot& last = hotspotstate.hotspots[5 + 23];
  // Level 3 is the last deal, so hotspot 28 is card 23 at left 622 and top 313.
  EXPECT_EQ(last.left, 48 + 82 * 7);
  EXPECT_EQ(last.top, 85 + 114 * 2);
  EXPECT_EQ(last.right, last.left + 76);
  EXPECT_EQ(last.bottom, last.top + 98);
  EXPECT_STREQ(last.hovertext, "Select Card");
  EXPECT_STREQ(screentexts.questiontext, "Exit Dino-Concentration ?");
}

TEST_F(ConcentrationTest, FindFreeCardsFallsBackToTheFirstFreeAndLogsAFullTable) {
  // With every card but card 6 carrying a picture, the random tries and the fallback can only
  // return 6; with all full, 0 comes back and a line is logged.
  concentration.count = 8;
  for (Card& c : concentration.cards) c.picture = 5;
  concentration.cards[6].picture = 0;
  EXPECT_EQ(findfreecards(), 6);
  concentration.cards[6].picture = 5;
  EXPECT_EQ(findfreecards(), 0);
  const auto lines = troublelog::lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("Could not find a free card space in findfreecards", 0), 0u) << lines.back();
}

TEST_F(ConcentrationTest, CardPicturesComeFromTheirPlacesOnTheSheet) {
  struct {
    int state, picture, sx, sy;
  } const cases[] = {
      {CARD_DOWN, 7, 1, 401},       {CARD_UP, 1, 1, 1},           {CARD_UP, 10, 721, 1},
      {CARD_UP, 11, 1, 101},        {CARD_UP, 19, 641, 101},      {CARD_TURNING1, 3, 81, 401},
      {CARD_TURNING2, 3, 161, 401}, {CARD_TURNING3, 3, 241, 401}, {CARD_VANISHING2, 3, 401, 402},
      {CARD_REMOVED, 3, 401, 402},
  };
  // Picture 19 is ninth on the second row: (1 + 80 * 8, 1 + 100) = (641, 101).
  for (const auto& c : cases) {
    int sx = 0, sy = 0;
    cardsource(c.state, c.picture, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.state << " " << c.picture;
    EXPECT_EQ(sy, c.sy) << c.state << " " << c.picture;
  }
}

TEST_F(ConcentrationTest, TheFigureWalksTwentyPixelsStandsEightFiringsAndWalksBack) {
  int slot = addeventhandler({.action = ACTION_WALKER, .ownerstate = 304, .phase = 1, .interval = 180, .x = 275,
                              .y = 560, .unique = 1});
  ASSERT_GT(slot, 0);
  std::vector<int> xs;
  // Thirty-two firings are two full rounds of count 0..15, and count must stay in range after
  // each.
  for (int i = 0; i < 32; ++i) {
    walkfigure(slot);
    xs.push_back(hotspotstate.handlers[slot].x);
    EXPECT_GE(hotspotstate.handlers[slot].count, 0);
    EXPECT_LE(hotspotstate.handlers[slot].count, 15);
  }
  // From 275 the figure goes up to 290 and down to 270: a spread of 20.
  EXPECT_EQ(*std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()), 20);
  EXPECT_EQ(xs[15], 275);  // sixteen firings make one round
  EXPECT_EQ(xs[31], 275);
  int standing = 0;
  for (int i = 1; i < 16; ++i) standing += xs[i] == xs[i - 1];
  EXPECT_EQ(standing, 8);  // eight firings without a step
}

TEST_F(ConcentrationTest, APairIsRemovedAndCanNoLongerBeClicked) {
  build(1);
  tap(0);
  EXPECT_EQ(concentration.cards[0].state, CARD_UP);
  EXPECT_EQ(concentration.firstcard, 1);
  tap(0);  // the same card again: only a sound
  EXPECT_EQ(concentration.cards[0].state, CARD_UP);
  EXPECT_EQ(concentration.firstcard, 1);
  const int p = partner(0);
  ASSERT_GT(p, 0);
  tap(p);
  // The pair vanishes to removed, one match is scored and level 1's 28 chances are untouched.
  EXPECT_EQ(concentration.cards[0].state, CARD_REMOVED);
  EXPECT_EQ(concentration.cards[p].state, CARD_REMOVED);
  EXPECT_EQ(gameflow.gamepoints, 1);
  EXPECT_EQ(gameflow.gamelives, 28);
  EXPECT_EQ(concentration.firstcard, 0);
  // the removed faces stay, but the pointer finds no card there
  const Hotspot& h = hotspotstate.hotspots[5];
  EXPECT_EQ(h.left, 801);
  // The centre of card 0, (86, 134), now hits no hotspot.
  EXPECT_EQ(hotspotat(48 + 38, 85 + 49), 0);
}

TEST_F(ConcentrationTest, AMismatchCostsAChanceAndTurnsBothBack) {
  build(2);
  // Picked before any tap, so its picture differs from card 3's and the second tap is a mismatch;
  // level 2 starts with 24 chances.
  const int other = stranger(3);
  tap(3);
  tap(other);
  EXPECT_EQ(gameflow.gamelives, 23);
  EXPECT_EQ(concentration.cards[3].state, CARD_DOWN);
  EXPECT_EQ(concentration.cards[other].state, CARD_DOWN);
  EXPECT_EQ(concentration.firstcard + concentration.secondcard, 0);
  EXPECT_EQ(staterecord(304).phase, 1);
}

TEST_F(ConcentrationTest, TheLastChanceLostEndsTheGameOnTheNextTick) {
  build(3);
  // One chance left, plus four matches that must not count for a loss.
  gameflow.gamelives = 1;
  gameflow.gamepoints = 4;
  tap(0);
  tap(stranger(0));
  EXPECT_EQ(gameflow.gamelives, 0);
  // The loss is noticed on the pass after the mismatch, not within it.
  concentrationscreen();  // the next tick: lost
  EXPECT_EQ(concentration.result, RESULT_LOST);
  EXPECT_EQ(staterecord(304).phase, 15);
  EXPECT_EQ(topstate(), 304);  // no celebration
  // Recorded with 0 points despite the four matches.
  EXPECT_EQ(players.current.losses[4], 1);
  EXPECT_EQ(players.current.points[4], 0);
  concentrationscreen();
  EXPECT_STREQ(screentexts.questiontext, "Sorry! Play Again?");
  EXPECT_EQ(topstate(), STATE_QUESTION);
}

TEST_F(ConcentrationTest, AllPairsFoundIsAWinWithTheMatchesAsPoints) {
  build(1);
  // Card k then its partner clears each pair; cards already removed as someone's partner are
  // skipped.
  for (int k = 0; k < 8; ++k) {
    if (concentration.cards[k].state == CARD_REMOVED) continue;
    tap(k);
    tap(partner(k));
  }
  EXPECT_EQ(gameflow.gamepoints, 4);
  concentrationscreen();
  EXPECT_EQ(concentration.result, RESULT_WON);
  EXPECT_EQ(topstate(), STATE_CELEBRATION);
  EXPECT_EQ(players.current.wins[4], 1);
  EXPECT_EQ(players.current.points[4], 4);
  // Pops the celebration so the next pass reaches phase 15 and the question.
  decrementprogramstate();
  concentrationscreen();
  EXPECT_STREQ(screentexts.questiontext, "You Win! Play Again?");
  EXPECT_EQ(players.current.played[4], 1);
}

// Another window taking the focus sets the screen's phase back to 1 between
// the result and the question (a win, after the celebration; a loss): the
// question is still asked and the game is recorded once.
TEST_F(ConcentrationTest, AFocusChangeBeforeTheQuestionRecordsTheGameOnce) {
  build(1);
  for (int k = 0; k < 8; ++k) {
    if (concentration.cards[k].state == CARD_REMOVED) continue;
    tap(k);
    tap(partner(k));
  }
  concentrationscreen();
  ASSERT_EQ(topstate(), STATE_CELEBRATION);
  decrementprogramstate();
  // Sets the phase back to 1 with the result still won, so play must ask directly instead of
  // calling finishgame again.
  focusreset();
  concentrationscreen();
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "You Win! Play Again?");
  EXPECT_EQ(players.current.played[4], 1);
  EXPECT_EQ(players.current.wins[4], 1);

  // A fresh player record and a lost level-3 game check the same path for a loss.
  resetplayers();
  players.currentplayer = 1;
  build(3);
  gameflow.gamelives = 1;
  tap(0);
  tap(stranger(0));
  concentrationscreen();  // lost
  ASSERT_EQ(staterecord(304).phase, 15);
  focusreset();
  concentrationscreen();
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "Sorry! Play Again?");
  EXPECT_EQ(players.current.played[4], 1);
  EXPECT_EQ(players.current.losses[4], 1);
}

}  // namespace
