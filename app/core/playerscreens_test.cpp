// The player selection, the system menu, the look-up, the options and the
// music change, run on real pages one pass of their routine at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/masterdata.h"
#include "base/players.h"
#include "core/playerscreens.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pages.h"
#include "screen/screentest.h"
#include "screen/speechwait.h"
#include "screen/states.h"
#include "sound/sound.h"

namespace {

class PlayerScreensTest : public screentest::OnPages {
 protected:
  // The tables the screens share are reset after the pages, so each test starts with no hotspots,
  // typed keys, pop-ups, players or sound left by the test before.
  void SetUp() override {
    OnPages::SetUp();
    resethotspots();
    resetinput();
    resetkeyboard();
    resetpopups();
    resetscreentexts();
    resetplayers();
    resetplayerscreens();
    resetsound();
  }
  // Puts one key's text in the keyboard buffer, cut to the buffer's size, then runs one pass of
  // the selection. In the tests, "/" acts as Backspace, "~" as Enter, "`" as Escape, and the
  // brackets and braces as the arrows.
  void typekey(const char* text) {
    std::snprintf(keyboard.keytext, sizeof keyboard.keytext, "%s", text);
    playerselection();
  }
  // The player selection built, its greeting over: the selection on top again.
  void buildselection() {
    // The first pass of 101 pushes a speech wait for the greeting. Popping it stands for the
    // greeting ending, and clearing skippass lets the next direct call run.
    onstack({101});
    playerselection();
    ASSERT_EQ(topstate(), SPEECHWAITSTATE);
    decrementprogramstate();
    states.skippass = 0;
  }
  const char* caption(int n) { return hotspotstate.hotspots[n].caption; }
};

// Player 6 was last, so its hotspot gets picture 40 and the others 34. The blinking mark's handler
// (action 80) is owned by phase 9, the typing phase.
TEST_F(PlayerScreensTest, SelectionShowsTheNamesAndMarksTheLastPlayer) {
  std::snprintf(players.table[6].name, 16, "Maya");
  players.settings.lastplayer = 6;
  buildselection();
  ASSERT_EQ(hotspotstate.hotspotcount, 9);
  EXPECT_EQ(players.currentplayer, 6);
  EXPECT_STREQ(caption(6), "Maya");
  EXPECT_EQ(hotspotstate.hotspots[6].imageindex, 40);
  EXPECT_EQ(hotspotstate.hotspots[1].imageindex, 34);
  EXPECT_EQ(hotspotstate.hotspots[5].left, 392);
  EXPECT_EQ(hotspotstate.hotspots[6].top, 196);
  EXPECT_STREQ(hotspotstate.hotspots[9].key1, "~");  // Enter chooses "Play"
  EXPECT_STREQ(hotspotstate.hotspots[9].hovertext, "Play");
  int blink = playerscreens.typinghandler;
  ASSERT_GT(blink, 0);
  EXPECT_EQ(hotspotstate.handlers[blink].action, 80);
  EXPECT_EQ(hotspotstate.handlers[blink].phase, 9);
}

// A last player of 12 lies outside the player hotspots, so the selection falls back to player 1.
TEST_F(PlayerScreensTest, DamagedLastPlayerStartsWithPlayerOne) {
  players.settings.lastplayer = 12;
  buildselection();
  EXPECT_EQ(players.currentplayer, 1);
  EXPECT_EQ(hotspotstate.hotspots[1].imageindex, 40);
}

// Clicking player 3 starts typing: phase 9, texttyping 1 and player 3 marked. Traced: eight
// letters keep "abcdefg"; two Backspaces leave "abcde"; the four arrows change nothing; "Z" gives
// "abcdeZ".
TEST_F(PlayerScreensTest, NameTypingKeepsSevenCharactersAndIgnoresTheArrows) {
  buildselection();
  click(3);
  playerselection();
  EXPECT_EQ(staterecord(101).phase, 9);
  EXPECT_EQ(keyboard.texttyping, 1);
  EXPECT_EQ(players.currentplayer, 3);
  EXPECT_EQ(hotspotstate.hotspots[3].imageindex, 40);
  EXPECT_EQ(hotspotstate.hotspots[1].imageindex, 34);
  // The click is cleared so the typing passes do not see it again.
  input.clickkind = 0;
  for (const char* k : {"a", "b", "c", "d", "e", "f", "g", "h"}) typekey(k);
  EXPECT_STREQ(caption(3), "abcdefg");  // the eighth key is ignored
  for (const char* k : {"/", "/", "{", "}", "[", "]", "Z"}) typekey(k);
  EXPECT_STREQ(caption(3), "abcdeZ");
  EXPECT_EQ(keyboard.keytext[0], '\0');  // each key types once
  typekey("");
  EXPECT_STREQ(caption(3), "abcdeZ");
  // Eight Backspaces on six characters: the last two find the name empty.
  for (int i = 0; i < 8; ++i) typekey("/");
  EXPECT_STREQ(caption(3), "");  // Backspace on an empty name does nothing more
  typekey("J");
  typekey("~");
  EXPECT_EQ(staterecord(101).phase, 1);
  EXPECT_EQ(keyboard.texttyping, 0);
  EXPECT_EQ(topstate(), 101);  // Enter ends the typing; the name stands
  EXPECT_STREQ(caption(3), "J");
}

// Escape ends the typing like Enter, and the typed name stays.
TEST_F(PlayerScreensTest, EscapeAlsoEndsTheTyping) {
  buildselection();
  click(2);
  playerselection();
  input.clickkind = 0;
  typekey("x");
  typekey("`");
  EXPECT_EQ(staterecord(101).phase, 1);
  EXPECT_STREQ(caption(2), "x");
}

// "Play" taken in the middle of typing still stores the typed name, only for the typing player. It
// frees the blink handler and pushes the main menu (100) with both phases back at 0.
TEST_F(PlayerScreensTest, PlayStoresTheNamesAndOpensTheMainMenu) {
  std::snprintf(players.table[1].name, 16, "Old");
  buildselection();
  click(4);
  playerselection();
  input.clickkind = 0;
  for (const char* k : {"K", "i", "m"}) typekey(k);
  int blink = playerscreens.typinghandler;
  click(9);  // "Play", even while typing
  playerselection();
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(topstate(), 100);
  EXPECT_EQ(staterecord(100).phase, 0);
  EXPECT_EQ(staterecord(101).phase, 0);
  EXPECT_EQ(keyboard.texttyping, 0);
  EXPECT_STREQ(players.table[4].name, "Kim");
  EXPECT_STREQ(players.table[1].name, "Old");
  EXPECT_EQ(players.settings.lastplayer, 4);
  EXPECT_EQ(hotspotstate.handlers[blink].action, 0);
}

TEST_F(PlayerScreensTest, SystemMenuAndOptionsOpenOnlyOverTheirScreens) {
  struct Case {
    int beneath;
    bool opens;
  };
  // Each pair is the screen beneath and whether 700 and 704 open over it. Only 100, 201, 304 and
  // 403 let them open; over the others, their first pass pops them at once.
  const Case cases[] = {{101, false}, {100, true}, {201, true}, {304, true}, {403, true},
                        {202, false}, {959, false}, {95, false}};
  for (const Case& c : cases) {
    for (int state : {700, 704}) {
      SCOPED_TRACE(testing::Message() << state << " over " << c.beneath);
      resethotspots();
      // Phase is set to 0 so every case starts from the first pass, whatever the case before left.
      staterecord(state).phase = 0;
      onstack({c.beneath, state});
      if (state == 700) systemmenu();
      else options();
      EXPECT_EQ(topstate(), c.opens ? state : c.beneath);
      if (c.opens) {
        EXPECT_EQ(staterecord(state).phase, 1);
        EXPECT_EQ(hotspotstate.hotspotcount, state == 700 ? 5 : 4);
        click(2);  // back
        if (state == 700) systemmenu();
        else options();
        EXPECT_EQ(topstate(), c.beneath);
        EXPECT_EQ(staterecord(state).phase, 0);
        // Going back must leave no scratch page and no hotspot table saved, or the screen beneath
        // would be drawn over a stale copy.
        EXPECT_EQ(pages.scratchdepth, 0);
        EXPECT_EQ(hotspotstate.savelevel, 0);
        input.clickkind = 0;
      }
    }
  }
}

// Opening the menu writes its working files and starts in help mode (2). Hotspots 1, 5 and 4
// switch to scores (1), credits (3) and help (2), and hotspot 3 pushes the look-up (702).
TEST_F(PlayerScreensTest, SystemMenuSwitchesItsPanelAndParksThePages) {
  onstack({100, 700});
  std::snprintf(screentexts.currenthelp, sizeof screentexts.currenthelp, "help1");
  fillpage(3, 0x1234);
  systemmenu();
  EXPECT_EQ(screentexts.displaymode, 2);
  for (const char* f : {"working1.sav", "working21.sav", "clear1.sav"}) EXPECT_TRUE(std::filesystem::exists(f)) << f;
  EXPECT_STREQ(hotspotstate.hotspots[4].key1, "?");  // no key types "?"
  EXPECT_STREQ(hotspotstate.hotspots[1].hovertext, "Display Score");
  struct Step {
    int hotspot, mode;
  };
  for (Step s : {Step{1, 1}, Step{5, 3}, Step{4, 2}, Step{1, 1}}) {
    click(s.hotspot);
    systemmenu();
    EXPECT_EQ(screentexts.displaymode, s.mode) << "hotspot " << s.hotspot;
  }
  click(3);
  systemmenu();
  EXPECT_EQ(topstate(), 702);
  // Page 3 is wiped while the look-up is up, so the menu's exit can only bring back 0x1234 by
  // showing page 3 from its file.
  fillpage(3, 0);
  decrementprogramstate();
  click(2);
  systemmenu();
  EXPECT_EQ(topstate(), 100);
  EXPECT_EQ(pixelsof(3)[0], 0x1234);  // page 3 shown back from its file
}

// The look-up pushes a list of nine entries: eight dinosaurs, then "Exit this Menu" standing
// apart. Choice 3 shows that dinosaur with a single Escape hotspot. Choices 9 and 0 return to the
// system menu at once.
TEST_F(PlayerScreensTest, LookupListsTheDinosaursAndShowsTheOneChosen) {
  for (int k = 1; k <= 8; ++k) std::snprintf(master.dinosaurs[k].name, 50, "Dino number %d", k);
  onstack({100, 700, 702});
  for (int chosen : {3, 9, 0}) {
    SCOPED_TRACE(chosen);
    lookup();
    EXPECT_EQ(topstate(), 961);
    EXPECT_EQ(popups.listcount, 9);
    EXPECT_EQ(popups.listlastapart, 1);
    EXPECT_STREQ(popups.list[3].caption, "Dino number 3");
    EXPECT_EQ(popups.list[3].smallbutton, 59);
    EXPECT_STREQ(popups.list[9].caption, "Exit this Menu");
    EXPECT_EQ(popups.list[9].smallbutton, 34);
    decrementprogramstate();  // the list answers
    popups.listchoice = chosen;
    lookup();
    if (chosen == 3) {
      EXPECT_EQ(staterecord(702).phase, 1);
      EXPECT_EQ(screentexts.chosendinosaur, 3);
      EXPECT_EQ(hotspotstate.hotspotcount, 1);
      EXPECT_STREQ(hotspotstate.hotspots[1].key1, "`");
      click(0);  // any click goes back
      lookup();
    }
    EXPECT_EQ(topstate(), 700);
    EXPECT_EQ(staterecord(702).phase, 0);
    EXPECT_EQ(pages.scratchdepth, 0);
    input.clickkind = 0;
    // The stack is rebuilt because each case ends with the look-up popped.
    onstack({100, 700, 702});
  }
}

// Clicks on 1, 3 and 4 turn speech, music and printing off; a second click on 4 turns printing
// back on. Back (2) keeps the switches as set.
TEST_F(PlayerScreensTest, OptionsFlipTheSwitches) {
  onstack({100, 704});
  options();
  click(1);
  options();
  click(3);
  options();
  click(4);
  options();
  EXPECT_EQ(players.settings.speechon, 0);
  EXPECT_EQ(players.settings.musicon, 0);
  EXPECT_EQ(players.settings.printingallowed, 0);
  click(4);
  options();
  EXPECT_EQ(players.settings.printingallowed, 1);
  click(2);
  options();
  EXPECT_EQ(topstate(), 100);
  EXPECT_EQ(players.settings.musicon, 0);
}

TEST_F(PlayerScreensTest, MusicChangeCyclesByTheButtonThatOpenedIt) {
  struct Case {
    int kind;
    int tracks[4];
  };
  // Tracks run 0 to 2. A kind-1 click steps forward (1, 2, 0, 1) and a kind-2 click steps back (1,
  // 0, 2, 1), reading clickkind as it stood when 958 was pushed.
  const Case cases[] = {{1, {1, 2, 0, 1}}, {2, {1, 0, 2, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    sound.musictrack = c.tracks[0];
    for (int i = 1; i < 4; ++i) {
      onstack({100});
      input.clickkind = c.kind;
      incrementprogramstate(958);
      input.clickkind = 0;  // the pass that pushed ends
      musicchange();
      EXPECT_EQ(sound.musictrack, c.tracks[i]);
      EXPECT_EQ(topstate(), 100);
    }
  }
}

}  // namespace
