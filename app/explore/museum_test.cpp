// The museum: the dinosaur drawn, the name and the facts, the list, the host,
// the win and master data the museum cannot name.
#include "explore/museum.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/players.h"
#include "explore/exploretest.h"
#include "screen/refresh.h"
#include "troublelog.h"

namespace {

class Museum : public exploretest::OnExplore {
 protected:
  // Builds the museum and leaves it in play.
  void build() {
    onstack(STATE_MUSEUM, 0);
    noclick();
    museumscreen();
    popto(STATE_MUSEUM);
  }
  void choose(int hotspot) {
    click(hotspot);
    museumscreen();
    noclick();
  }
  int entryof(int value) { return 9 + value; }
  bool active(int h) { return hotspotstate.hotspots[h].active != 0; }
};

TEST_F(Museum, ShowsOnlyDinosaursItCanNameNeverFour) {
  struct {
    int count;
    std::set<int> allowed;
  } cases[] = {
      {8, {1, 2, 3, 5, 6, 7, 8}},
      {1, {1}},
      {11, {1, 2, 3, 5, 6, 7, 8}},  // nine and up have no name tag
      {4, {1, 2, 3}},
  };
  for (auto& c : cases) {
    setdinosaurs(c.count);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
      build();
      ASSERT_EQ(topstate(), STATE_MUSEUM) << c.count;
      seen.insert(museum.dinosaur);
    }
    for (int n : seen) EXPECT_TRUE(c.allowed.count(n)) << "count " << c.count << " showed " << n;
    EXPECT_GE(seen.size(), c.allowed.size() > 2 ? 3u : 1u) << c.count;
  }
}

TEST_F(Museum, WithNoDinosaurToNameGoesBackToTheExploreMenu) {
  for (int count : {0, -3}) {
    resetmasterdata();
    master.dinosaurcount = count;
    onstack(STATE_MUSEUM, 0);
    museumscreen();
    EXPECT_EQ(topstate(), STATE_EXPLOREMENU);
    EXPECT_EQ(staterecord(STATE_EXPLOREMENU).phase, 0);
    auto lines = troublelog::lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("museum"), std::string::npos);
  }
  // Only dinosaur 4 is not enough either.
  setdinosaurs(4);
  for (int k : {1, 2, 3}) master.dinosaurs[k].travel = 0;  // facts no list holds
  onstack(STATE_MUSEUM, 0);
  museumscreen();
  EXPECT_EQ(topstate(), STATE_EXPLOREMENU);
}

TEST_F(Museum, BuildSetsTheCorrectAnswersAndOffersTheNames) {
  build();
  const int n = museum.dinosaur;
  const DinosaurRecord& d = master.dinosaurs[n];
  EXPECT_EQ(museum.correct[1], n);
  EXPECT_EQ(museum.correct[2], d.period);
  EXPECT_EQ(museum.correct[5], d.travel);
  EXPECT_EQ(museum.category, 1);
  EXPECT_EQ(hotspotstate.hotspotcount, 17);
  for (int h = 10; h <= 17; ++h) EXPECT_TRUE(active(h)) << h;
  for (int h = 6; h <= 9; ++h) EXPECT_FALSE(active(h)) << h;
  EXPECT_TRUE(active(5));
  // The host's handler, once however often the museum is built.
  build();
  int handlers = 0;
  for (const EventHandler& e : hotspotstate.handlers) handlers += e.action == ACTION_MUSEUMHOST;
  EXPECT_EQ(handlers, 1);
}

TEST_F(Museum, AWrongNameIsClearedTheFactsWaitForTheName) {
  build();
  const int n = museum.dinosaur;
  // A fact button before the name does nothing.
  choose(6);
  EXPECT_EQ(museum.category, 1);
  choose(entryof(n == 1 ? 2 : 1));
  EXPECT_EQ(museum.answer[1], 0);
  EXPECT_EQ(museum.category, 1);
  choose(entryof(n));
  EXPECT_EQ(museum.answer[1], n);
  EXPECT_EQ(museum.category, 0);
  EXPECT_FALSE(active(5));
  for (int h = 6; h <= 9; ++h) EXPECT_TRUE(active(h)) << h;
  // The list empties with its category: no entry takes a click or a hover.
  for (int h = 10; h <= 18; ++h) EXPECT_FALSE(active(h)) << h;
  // A list entry clicked with no category on offer does nothing.
  choose(entryof(1));
  EXPECT_EQ(museum.answer[1], n);
}

TEST_F(Museum, AWrongFactStaysUntilARightOneReplacesIt) {
  build();
  const int n = museum.dinosaur;
  choose(entryof(n));
  const int period = museum.correct[2];
  const int wrong = period == 1 ? 2 : 1;
  choose(6);
  EXPECT_EQ(museum.category, 2);
  EXPECT_EQ(hotspotstate.hotspotcount, 12);
  EXPECT_STREQ(hotspotstate.hotspots[10].hovertext, "Triassic");
  choose(entryof(wrong));
  EXPECT_EQ(museum.answer[2], wrong);  // shown, as a wrong fact
  EXPECT_EQ(museum.category, 2);
  EXPECT_TRUE(active(6));
  choose(entryof(period));
  EXPECT_EQ(museum.answer[2], period);
  EXPECT_EQ(museum.category, 0);
  EXPECT_FALSE(active(6));  // a right fact's button goes inactive
  // Its button can no longer open its list.
  choose(6);
  EXPECT_EQ(museum.category, 0);
}

TEST_F(Museum, FillChoicesByCategory) {
  build();
  struct {
    int category, count;
    std::set<int> on;
    const char* hover10;
  } cases[] = {
      {1, 17, {10, 11, 12, 13, 14, 15, 16, 17}, "select"},
      {2, 12, {10, 11, 12}, "Triassic"},
      {3, 12, {10, 11, 12}, "Herbivore"},
      {4, 12, {10, 11, 12}, "Plains"},
      {5, 12, {10, 11, 12}, "Walk"},
  };
  for (auto& c : cases) {
    museum.category = c.category;
    fillchoices();
    EXPECT_EQ(hotspotstate.hotspotcount, c.count) << c.category;
    for (int h = 10; h <= 18; ++h) EXPECT_EQ(active(h), c.on.count(h) == 1) << c.category << " " << h;
    EXPECT_STREQ(hotspotstate.hotspots[10].hovertext, c.hover10) << c.category;
  }
  museum.category = 0;
  fillchoices();
  for (int h = 10; h <= 18; ++h) EXPECT_FALSE(active(h)) << h;
}

TEST_F(Museum, AllFiveRightWinsAndAsksToPlayAgain) {
  build();
  const int played = players.current.played[0] + players.current.played[1];
  choose(entryof(museum.dinosaur));
  for (int k = 2; k <= 5; ++k) {
    choose(k + 4);
    choose(entryof(museum.correct[k]));
  }
  EXPECT_EQ(topstate(), STATE_MUSEUM);
  // The last answer is drawn before the win is noticed: the pass refreshes first.
  EXPECT_EQ(states.refreshneeded, 1);
  museumscreen();  // the win is noticed on the next pass
  EXPECT_EQ(museum.winflag, 1);
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "You Win! Again?");
  EXPECT_EQ(screentexts.answercodes[1], ANSWER_STAY);
  EXPECT_EQ(screentexts.answercodes[2], ANSWER_LEAVE);
  EXPECT_EQ(staterecord(STATE_MUSEUM).phase, 0);
  for (int h = 5; h <= 9; ++h) EXPECT_FALSE(active(h)) << h;
  // Nothing recorded for the player.
  EXPECT_EQ(players.current.played[0] + players.current.played[1], played);
}

TEST_F(Museum, PaintsTheNameTagTheEntriesAndTheAnswers) {
  patternpage(8, 5);
  patternpage(1, 9);
  build();
  auto at = [&](int page, int x, int y) { return pixelsof(page)[y * 800 + x]; };
  museum.answer[1] = 3;
  museum.category = 4;
  fillchoices();
  input.currenthotspot = 11;
  input.clickedhotspot = 12;
  staterecord(STATE_MUSEUM).phase = 1;
  paintmuseum();
  // Name tag 3: x 0-179, rows 71-104, lower-left at (299, 363).
  EXPECT_EQ(at(0, 299, 363), at(8, 0, 104));
  EXPECT_EQ(at(0, 478, 330), at(8, 179, 71));
  // Habitat entries from row 490: 10 normal, 11 pointed at (x 180), 12 clicked (x 360).
  EXPECT_EQ(at(0, 13, 86), at(8, 0, 525));
  EXPECT_EQ(at(0, 13, 122), at(8, 180, 560));
  EXPECT_EQ(at(0, 13, 158), at(8, 360, 595));
  // No fourth entry: the background there.
  EXPECT_EQ(at(0, 13, 194), at(1, 13, 194));
  // Travel comes from column 540, the states one under another.
  museum.category = 5;
  fillchoices();
  paintmuseum();
  EXPECT_EQ(at(0, 13, 122), at(8, 540, 105 + 35 + 35));
  EXPECT_EQ(at(0, 13, 158), at(8, 540, 210 + 70 + 35));
}

TEST_F(Museum, TheHostStepsThroughItsFrames) {
  build();
  museum.hostframe = 4;
  museum.hostdetail = 3;
  movehost(0);
  EXPECT_EQ(museum.hostframe, 1);
  EXPECT_EQ(museum.hostdetail, 0);
  movehost(0);
  EXPECT_EQ(museum.hostframe, 2);
  EXPECT_EQ(museum.hostdetail, 1);
  // The frame comes from page 3 at (153, 1), its lower-left corner at (590, 289).
  patternpage(3, 4);
  drawhost();
  auto at = [&](int page, int x, int y) { return pixelsof(page)[y * 800 + x]; };
  EXPECT_EQ(at(0, 590, 289), at(3, 153, 208));
  EXPECT_EQ(at(0, 719, 150), at(3, 1, 493));  // detail 1
}

}  // namespace
