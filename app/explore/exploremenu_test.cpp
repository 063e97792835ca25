// The explore menu: its buttons and keys, the introduction once a run, the
// level choice before the digging and the cards, the museum at once, and
// the way back to the main menu.
#include "explore/exploremenu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/window.h"
#include "explore/exploretest.h"
#include "screen/speechwait.h"

namespace {

class ExploreMenu : public exploretest::OnExplore {
 protected:
  void build() {
    onstack(STATE_EXPLOREMENU, 0);
    noclick();
    exploremenu();
  }
};

TEST_F(ExploreMenu, BuildsThreeButtonsAndSpeaksItsIntroductionOnce) {
  build();
  EXPECT_EQ(hotspotstate.hotspotcount, 7);
  struct {
    int hotspot, left, top, picture;
    const char* hover;
  } buttons[] = {{5, 86, 86, 14, "Dinosaur Digging"}, {6, 86, 216, 13, "Museum"}, {7, 86, 346, 15, "Cards"}};
  for (auto& b : buttons) {
    const Hotspot& h = hotspotstate.hotspots[b.hotspot];
    EXPECT_EQ(h.left, b.left);
    EXPECT_EQ(h.top, b.top);
    EXPECT_EQ(h.imageindex, b.picture);
    EXPECT_STREQ(h.hovertext, b.hover);
    EXPECT_EQ(h.leftstate, STATE_EXPLOREMENU);
  }
  EXPECT_STREQ(screentexts.questiontext, "Return to Main Menu?");
  EXPECT_EQ(topstate(), SPEECHWAITSTATE);
  // The second visit is silent.
  build();
  EXPECT_EQ(topstate(), STATE_EXPLOREMENU);
  EXPECT_EQ(staterecord(STATE_EXPLOREMENU).phase, 1);
}

TEST_F(ExploreMenu, TheKeysPickDiggingAndCardsWhileMChangesTheMusic) {
  build();
  struct {
    const char* key;
    int hotspot;
  } keys[] = {{"D", 5}, {"d", 5}, {"C", 7}, {"c", 7}, {"M", 3}, {"m", 3}};
  for (auto& k : keys) {
    int which = 0;
    EXPECT_EQ(hotkeyhotspot(k.key, which), k.hotspot) << k.key;
  }
}

TEST_F(ExploreMenu, EachButtonLeadsToItsScreen) {
  struct {
    int hotspot;
    bool asks;
    int level, screen;
  } cases[] = {{5, true, 3, STATE_DIGGING}, {7, true, 2, STATE_CONCENTRATION}, {6, false, 0, STATE_MUSEUM}};
  for (auto& c : cases) {
    build();
    popto(STATE_EXPLOREMENU);
    click(c.hotspot);
    exploremenu();
    noclick();
    if (c.asks) {
      ASSERT_EQ(topstate(), STATE_LEVELCHOICE) << c.hotspot;
      EXPECT_STREQ(popups.choicetitle, " Play Level ");
      EXPECT_EQ(popups.choicecount, 3);
      EXPECT_STREQ(popups.choices[2].hovertext, " Medium ");
      EXPECT_EQ(popups.choices[3].picture, 18);
      // The choice answers and pops itself.
      popups.chosenentry = c.level;
      popto(STATE_EXPLOREMENU);
      exploremenu();
      EXPECT_EQ(gameflow.level, c.level);
    }
    EXPECT_EQ(topstate(), c.screen) << c.hotspot;
    EXPECT_EQ(staterecord(STATE_EXPLOREMENU).phase, 0);
  }
}

TEST_F(ExploreMenu, QuitAnsweredYesGoesBackToTheMainMenu) {
  states.counter = 1;
  states.stack[0] = STATE_MAINMENU;
  states.stack[1] = STATE_EXPLOREMENU;
  staterecord(STATE_EXPLOREMENU).phase = 2;
  exploremenu();
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(topstate(), STATE_MAINMENU);
  EXPECT_EQ(staterecord(STATE_EXPLOREMENU).phase, 0);
}

// Another window taking the focus sets the menu's phase back to 1 after the
// level choice has popped and before the menu acts on it: the chosen game
// opens at the chosen level all the same.
TEST_F(ExploreMenu, AFocusChangeAfterTheLevelChoiceStillOpensTheGame) {
  for (auto [hotspot, screen] : {std::pair{5, STATE_DIGGING}, std::pair{7, STATE_CONCENTRATION}}) {
    build();
    popto(STATE_EXPLOREMENU);
    click(hotspot);
    exploremenu();
    noclick();
    ASSERT_EQ(topstate(), STATE_LEVELCHOICE);
    popups.chosenentry = 2;
    popto(STATE_EXPLOREMENU);
    focusreset();
    ASSERT_EQ(staterecord(STATE_EXPLOREMENU).phase, 1);
    exploremenu();
    EXPECT_EQ(topstate(), screen) << hotspot;
    EXPECT_EQ(gameflow.level, 2) << hotspot;
  }
}

}  // namespace
