// The pop-ups on real pages: where they put their hotspots, what they answer
// and what they give back when they close.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "core/popups.h"
#include "core/screentexts.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/screentest.h"
#include "screen/states.h"

namespace {

class Popups : public screentest::OnPages {
 protected:
  void SetUp() override {
    OnPages::SetUp();
    resethotspots();
    resetinput();
    resetpopups();
    resetscreentexts();
    // An asking screen with three hotspots of its own underneath.
    states.stack[0] = 300;
    for (int n = 1; n <= 3; ++n)
      makehotspot({.number = n, .left = 10 * n, .top = 10, .kind = 4, .pointershape = 1, .imageset = 1, .imageindex = 5,
                   .leftstate = 300, .rightstate = 300, .active = 1, .font = 1, .clicksound = 4});
    hotspotstate.hotspotcount = 3;
  }
  void open(int state) {
    incrementprogramstate(state);
    states.skippass = 0;
  }
  // The asking screen's table is back and nothing is left saved.
  void expectaskerback() {
    EXPECT_EQ(states.counter, 0);
    EXPECT_EQ(hotspotstate.hotspotcount, 3);
    EXPECT_EQ(hotspotstate.hotspots[1].left, 10);
    EXPECT_EQ(hotspotstate.savelevel, 0);
    EXPECT_EQ(pages.scratchdepth, 0);
  }
};

TEST_F(Popups, ChoiceOfThreeStandsSideBySideAndAnswersTheEntryClicked) {
  popups.choicecount = 3;
  setchoiceentry(1, "Easy", 4);
  setchoiceentry(2, "Medium", 5);
  setchoiceentry(3, "Hard", 6);
  open(959);
  choicepopup();
  ASSERT_EQ(hotspotstate.hotspotcount, 3);
  const int lefts[] = {175, 304, 433};
  for (int i = 1; i <= 3; ++i) {
    const Hotspot& h = hotspotstate.hotspots[i];
    EXPECT_EQ(h.left, lefts[i - 1]);
    EXPECT_EQ(h.top, 150);
    EXPECT_EQ(h.right, h.left + 124);  // a large picture
    EXPECT_EQ(h.imageindex, 3 + i);
  }
  EXPECT_STREQ(hotspotstate.hotspots[2].hovertext, "Medium");

  choicepopup();  // no click: nothing happens
  EXPECT_EQ(topstate(), 959);

  click(2, 2);  // either button
  choicepopup();
  EXPECT_EQ(popups.chosenentry, 2);
  EXPECT_EQ(staterecord(959).phase, 0);
  expectaskerback();
}

TEST_F(Popups, ChoiceRowsOfThreeAndTheCountKeptInTheTable) {
  popups.choicecount = 40;  // more than can be shown
  open(959);
  choicepopup();
  ASSERT_EQ(hotspotstate.hotspotcount, CHOICEENTRIES);
  EXPECT_EQ(hotspotstate.hotspots[4].left, 175);
  EXPECT_EQ(hotspotstate.hotspots[4].top, 284);
  EXPECT_EQ(hotspotstate.hotspots[9].left, 433);
  EXPECT_EQ(hotspotstate.hotspots[9].top, 418);
}

// Positions of a list's entries: columns of four, and the last apart or not.
TEST_F(Popups, ListPlacesItsEntriesInColumnsWithTheLastApart) {
  struct Case {
    int count, lastapart;
    std::vector<std::tuple<int, int, int>> places;  // entry, left, top
  };
  const Case cases[] = {
      {9, 1, {{1, 175, 155}, {4, 175, 278}, {5, 375, 155}, {8, 375, 278}, {9, 275, 326}}},
      {9, 0, {{8, 375, 278}, {9, 575, 155}}},
      {3, 1, {{1, 175, 155}, {2, 175, 196}, {3, 275, 326}}},
      {1, 1, {{1, 175, 155}}},  // a single entry stays in its column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " entries, lastapart " << c.lastapart);
    resethotspots();
    hotspotstate.hotspotcount = 0;
    popups.listcount = c.count;
    popups.listlastapart = c.lastapart;
    for (int i = 1; i <= c.count; ++i) setlistentry(i, "Name", "Pick", 56 + i);
    open(961);
    listpopup();
    ASSERT_EQ(hotspotstate.hotspotcount, c.count);
    for (auto [n, left, top] : c.places) {
      EXPECT_EQ(hotspotstate.hotspots[n].left, left) << "entry " << n;
      EXPECT_EQ(hotspotstate.hotspots[n].top, top) << "entry " << n;
    }
    EXPECT_STREQ(hotspotstate.hotspots[1].key1, "{");  // the Left arrow picks the first
    EXPECT_EQ(hotspotstate.hotspots[1].imageindex, 57);
    click(0);  // a click outside every entry closes the list too
    listpopup();
    EXPECT_EQ(popups.listchoice, 0);
    EXPECT_EQ(states.counter, 0);
    EXPECT_EQ(pages.scratchdepth, 0);
  }
}

TEST_F(Popups, ListTextsAreCutToTheirFields) {
  setlistentry(1, "A caption far longer than twenty-four", "A hover text too long", 3);
  EXPECT_EQ(std::strlen(popups.list[1].caption), 24u);
  EXPECT_EQ(std::strlen(popups.list[1].hovertext), 14u);
  setlistentry(0, "x", "y", 1);             // outside the table: nothing
  setlistentry(LISTENTRIES + 1, "x", "y", 1);
  EXPECT_EQ(popups.list[0].caption[0], '\0');
}

TEST_F(Popups, ListAnswersTheEntryClicked) {
  popups.listcount = 2;
  open(961);
  listpopup();
  click(2);
  listpopup();
  EXPECT_EQ(popups.listchoice, 2);
  expectaskerback();
}

// The two-answer panel counts only a left click or a first hot key: "Y" is
// key 1 of answer 1, Enter its key 2, Escape both keys of answer 2.
TEST_F(Popups, TwoAnswerPanelTakesOnlyFirstKindClicks) {
  struct Case {
    int hotspot, kind, answer;
  };
  const Case cases[] = {{1, 1, 1}, {2, 1, 2}, {1, 2, 0}, {2, 2, 0}, {3, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hotspot " << c.hotspot << " kind " << c.kind);
    popups.chosenentry = 0;
    open(845);
    twoanswerpanel();
    ASSERT_EQ(hotspotstate.hotspotcount, 2);
    EXPECT_STREQ(hotspotstate.hotspots[1].key1, "Y");
    EXPECT_STREQ(hotspotstate.hotspots[1].key2, "~");
    EXPECT_STREQ(hotspotstate.hotspots[2].key1, "`");
    click(c.hotspot, c.kind);
    twoanswerpanel();
    EXPECT_EQ(popups.chosenentry, c.answer);
    if (c.answer == 0) {
      EXPECT_EQ(topstate(), 845);
      click(2);  // close it for the next case
      twoanswerpanel();
    }
    expectaskerback();
  }
}

TEST_F(Popups, QuestionLeavesTheAskingScreenOnCodeOneAndStaysOnCodeTwo) {
  screentexts.answercodes = {0, ANSWER_LEAVE, ANSWER_STAY};
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "Play again?");
  staterecord(300).phase = 1;
  for (int answer : {2, 1}) {
    SCOPED_TRACE(answer);
    open(956);
    questionpopup();
    EXPECT_EQ(topstate(), 845);
    EXPECT_STREQ(popups.choicetitle, "Play again?");
    EXPECT_GT(popups.handlerslot, 0);
    EXPECT_EQ(hotspotstate.handlers[popups.handlerslot].action, 32);
    int slot = popups.handlerslot;
    states.skippass = 0;
    twoanswerpanel();
    click(answer);
    twoanswerpanel();
    questionpopup();
    EXPECT_EQ(states.counter, 0);
    EXPECT_EQ(hotspotstate.handlers[slot].action, 0);  // the guide's handler is freed
    EXPECT_EQ(staterecord(956).phase, 0);
    EXPECT_EQ(staterecord(300).phase, answer == 1 ? 2 : 1);
  }
}

TEST_F(Popups, MessageClosesOnEitherClickAndPutsTheQuestionBack) {
  std::snprintf(popups.savedquestion, sizeof popups.savedquestion, "Quit playing?");
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "Your picture is saved.");
  open(847);
  messagepopup();
  ASSERT_EQ(hotspotstate.hotspotcount, 1);
  EXPECT_STREQ(hotspotstate.hotspots[1].key1, "~");  // Enter closes the message
  EXPECT_STREQ(hotspotstate.hotspots[1].hovertext, "OK");
  int slot = popups.handlerslot;
  ASSERT_GT(slot, 0);
  click(0);
  messagepopup();
  EXPECT_EQ(topstate(), 847);
  click(1, 2);
  messagepopup();
  EXPECT_STREQ(screentexts.questiontext, "Quit playing?");
  EXPECT_EQ(hotspotstate.handlers[slot].action, 0);
  expectaskerback();
}

TEST_F(Popups, FreeingAHandlerSlotOutsideTheTableDoesNothing) {
  int slot = addeventhandler({.action = 32, .ownerstate = 845, .phase = 1, .interval = 18, .x = 410, .y = 350,
                              .unique = 1});
  ASSERT_GT(slot, 0);
  freeeventhandler(0);
  freeeventhandler(-3);
  freeeventhandler(EVENTHANDLERS + 1);
  EXPECT_EQ(hotspotstate.handlers[slot].action, 32);
  freeeventhandler(slot);
  EXPECT_EQ(hotspotstate.handlers[slot].action, 0);
}

}  // namespace
