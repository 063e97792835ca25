/*
 * Tests for the hotspot table: how making a hotspot sizes and stores it, pointer and hot-key hit
 * tests, the save and restore stack, the event handler slots and when they fire, hot-key routing
 * through the scripted window layer, acting on the current hotspot, the state dump, and painting
 * onto a page. The table, handlers, input, keyboard and state stack are module-wide globals. Each
 * test therefore starts from the `Hotspots` fixture, which resets all of them and the trouble log
 * inside a scratch directory. `HotspotPainting` adds a white page and button pictures filled with
 * known colours, so a drawn hotspot can be checked pixel by pixel.
 */
#include "screen/hotspots.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/trouble.h"
#include "scratchdir.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/states.h"
#include "screen/text.h"
#include "troublelog.h"
#include "win/scripted.h"
#include "win/win.h"

namespace {

// A hotspot with the given sizing inputs at (100, 200) with corners (150, 260).
void sized(int n, int kind, int imageset, int imageindex, int value1 = 0, int value2 = 0, int font = 1) {
  // The corners passed here are only a starting point: for most kinds `makehotspot` recomputes
  // right and bottom from the kind and picture, so the 150 and 260 survive only where a rule keeps
  // them.
  makehotspot({.number = n, .left = 100, .top = 200, .right = 150, .bottom = 260, .kind = kind, .pointershape = 1,
               .imageset = imageset, .imageindex = imageindex, .value1 = value1, .value2 = value2, .active = 1,
               .font = font});
}

// Every module these tests touch keeps its state in globals, so SetUp resets each one. Without
// that, a table, handler or held key left by one test would change the next test's results.
class Hotspots : public InScratchDir {
 protected:
  void SetUp() override {
    resethotspots();
    resetprogramstates();
    resetinput();
    resettext();
    resetkeyboard();
    cleartrouble();
  }
};

// One sizing case: the inputs to `makehotspot`, then the right and bottom corners expected after
// it has applied its rules.
struct SizeCase {
  const char* what;
  int kind, imageset, imageindex, value1, value2;
  int right, bottom;
};

TEST_F(Hotspots, SizingRulesOfEveryKind) {
  // Only the kind 5 case reads this font entry, through the font argument 2 that every case
  // passes.
  textstate.fonts[2] = FontEntry{20, 12, 0};
  // Worked numbers from the corner (100, 200). Picture set 0 is a 124-square large picture, giving
  // 224 and 324. Set 1 with a picture index is a 53 by 39 small button, giving 153 and 239. Then
  // the kind rules apply: 1111 adds 85 and 22, 6 adds 17 and 17, 1 adds 57 and 17. With a large
  // picture, kind 6 is overridden, kind 7 still sets bottom to top + 18, and kind 1 replaces both
  // corners. So the order of the rules decides the result.
  const SizeCase cases[] = {
      {"kind 4 large picture", 4, 0, 3, 0, 0, 224, 324},
      {"kind 4 small button", 4, 1, 3, 0, 0, 153, 239},
      {"kind 4 other set keeps corners", 4, 2, 3, 0, 0, 150, 260},
      {"kind 1111", 1111, 1, 0, 0, 0, 185, 222},
      {"kind 6", 6, 1, 0, 0, 0, 117, 217},
      {"kind 7 keeps right", 7, 1, 0, 0, 0, 150, 218},
      {"kind 8 keeps bottom", 8, 1, 0, 0, 0, 116, 260},
      {"kind 1", 1, 1, 0, 0, 0, 157, 217},
      {"kind 9 without picture", 9, 1, 0, 0, 0, 155, 215},
      {"kind 9 with picture keeps corners", 9, 1, 2, 0, 0, 150, 260},
      {"kind 5 from font 2", 5, 1, 0, 10, 3, 100 + 9 * 14, 260},
      {"large picture overrides kind 6", 6, 0, 1, 0, 0, 224, 324},
      {"large picture then kind 7's height", 7, 0, 1, 0, 0, 224, 218},
      {"large picture then kind 1", 1, 0, 5, 0, 0, 157, 217},
      {"set 0 index 0 kind 0 keeps", 0, 0, 0, 0, 0, 150, 260},
      {"plain kind 11 keeps", 11, 1, 0, 0, 0, 150, 260},
  };
  for (const SizeCase& c : cases) {
    // Each case remakes hotspot 7, which overwrites every field the case before it set.
    sized(7, c.kind, c.imageset, c.imageindex, c.value1, c.value2, 2);
    const Hotspot& h = hotspotstate.hotspots[7];
    EXPECT_EQ(h.left, 100) << c.what;
    EXPECT_EQ(h.top, 200) << c.what;
    EXPECT_EQ(h.right, c.right) << c.what;
    EXPECT_EQ(h.bottom, c.bottom) << c.what;
  }
}

TEST_F(Hotspots, ListSizeComesFromTheLineCountTheRecordHeldBefore) {
  // For kind 15 the height comes from the line count already in value1: bottom = top + 16 × (lines
  // − 1). With 0 lines that is 200 − 16; right here is left + 40.
  sized(9, 15, 1, 0);  // never painted: value1 was 0
  EXPECT_EQ(hotspotstate.hotspots[9].right, 140);
  EXPECT_EQ(hotspotstate.hotspots[9].bottom, 200 - 16);
  hotspotstate.hotspots[9].value1 = 4;  // the last painting found four lines
  // Four lines give 200 + 16 × 3 = 248. Sizing reads value1 before the argument replaces it, so
  // the argument 0 does not shrink the list.
  sized(9, 15, 1, 0, 0);
  EXPECT_EQ(hotspotstate.hotspots[9].bottom, 200 + 48);
  EXPECT_EQ(hotspotstate.hotspots[9].value1, 0);  // then the argument is stored
}

// Texts longer than their fields are cut: 40 characters of hover text keep 29, 200 of caption keep
// 119, 10 of short text keep 6. Each key keeps one character.
TEST_F(Hotspots, StoresEveryFieldAndCutsLongTexts) {
  std::string hover(40, 'h'), caption(200, 'c'), shorttext(10, 's');
  makehotspot({.number = 12, .left = 1, .top = 2, .right = 3, .bottom = 4, .key1 = "ab", .key2 = "Z", .pointershape = 5,
               .enterstate = 6, .imageset = 1, .imageindex = 8, .leftstate = 9, .rightstate = 10, .extra = 11,
               .hovertext = hover.c_str(), .caption = caption.c_str(), .shorttext = shorttext.c_str(), .value1 = 12,
               .value2 = 13, .active = 1, .font = 3, .clicksound = 14});
  const Hotspot& h = hotspotstate.hotspots[12];
  EXPECT_STREQ(h.key1, "a");
  EXPECT_STREQ(h.key2, "Z");
  EXPECT_EQ(h.pointershape, 5);
  EXPECT_EQ(h.enterstate, 6);
  EXPECT_EQ(h.imageindex, 8);
  EXPECT_EQ(h.leftstate, 9);
  EXPECT_EQ(h.rightstate, 10);
  EXPECT_EQ(h.extra, 11);
  EXPECT_EQ(std::string(h.hovertext), std::string(29, 'h'));
  EXPECT_EQ(std::string(h.caption), std::string(119, 'c'));
  EXPECT_EQ(std::string(h.shorttext), std::string(6, 's'));
  EXPECT_EQ(h.value1, 12);
  EXPECT_EQ(h.value2, 13);
  EXPECT_EQ(h.font, 3);
  EXPECT_EQ(h.clicksound, 14);
  EXPECT_EQ(hover.size(), 40u);  // the caller's own text is left alone
}

TEST_F(Hotspots, NumbersOutsideTheTableAreRefusedAndLogged) {
  // Both numbers are refused with the same log line, the negative one included, and neither
  // touches the table.
  for (int n : {200, -1}) {
    sized(n, 4, 1, 1);
  }
  EXPECT_EQ(troublelog::text(),
            "Tried to assign a hotspot > TOTALHOTSPOTS \nTried to assign a hotspot > TOTALHOTSPOTS \n");
  // 199 is the highest number accepted; the sizing applied to it shows the record was really made.
  sized(199, 4, 1, 1);
  EXPECT_EQ(hotspotstate.hotspots[199].right, 153);
}

TEST_F(Hotspots, PointerHitsOnlyStrictlyInsideAndTheLowerNumberWins) {
  // A point hits only when it lies strictly between left and right and strictly between top and
  // bottom, so edge pixels miss. Where hotspots overlap, the scan returns the lowest number.
  sized(1, 0, 1, 0);                                          // 100-150 x 200-260
  makehotspot({.number = 2, .left = 120, .top = 220, .right = 300, .bottom = 300, .pointershape = 3, .imageset = 1,
               .active = 1, .font = 1});  // overlaps 1
  // Left and top of 0 are real coordinates here: (1, 1) hits hotspot 3. Left 801 (hotspot 4) puts
  // a hotspot off the page, and it is never hit.
  makehotspot({.number = 3, .right = 50, .bottom = 50, .pointershape = 3, .imageset = 1, .active = 1, .font = 1});
  makehotspot({.number = 4, .left = 801, .right = 900, .bottom = 50, .pointershape = 3, .imageset = 1, .active = 1,
               .font = 1});
  makehotspot({.number = 5, .left = 400, .top = 400, .right = 450, .bottom = 450, .pointershape = 3, .imageset = 1,
               .font = 1});  // inactive
  makehotspot({.number = 6, .left = 500, .top = 500, .right = 550, .bottom = 550, .pointershape = 3, .imageset = 1,
               .active = 1, .font = 1});  // beyond the count
  // The count bounds the scan, so hotspot 6 is active but unreachable.
  hotspotstate.hotspotcount = 5;
  struct {
    int x, y, expected;
  } points[] = {
      {100, 210, 0}, {101, 210, 1}, {149, 210, 1}, {150, 210, 0},  // left and right edges
      {110, 200, 0}, {110, 201, 1}, {110, 259, 1}, {110, 260, 0},  // top and bottom edges
      {130, 230, 1},                                                // in both 1 and 2
      {200, 280, 2}, {1, 1, 3},                                     // left 0 is hit
      {850, 20, 0}, {420, 420, 0}, {520, 520, 0},
  };
  for (auto p : points) EXPECT_EQ(hotspotat(p.x, p.y), p.expected) << p.x << "," << p.y;
  // Clearing leaves the count at 5, yet nothing is hit afterwards.
  clearhotspots();
  EXPECT_EQ(hotspotat(101, 230), 0);
}

TEST_F(Hotspots, HotKeysTakeTheFirstMatchAndTellWhichKey) {
  standardhotspots();
  // Only numbers up to the count take part in hot-key matching.
  hotspotstate.hotspotcount = 3;
  int which = 0;
  // Matching is case-sensitive, and `which` reports the key that matched: "m" is key 2 of hotspot
  // 3 and "M" is key 1.
  EXPECT_EQ(hotkeyhotspot("m", which), 3);
  EXPECT_EQ(which, 2);
  EXPECT_EQ(hotkeyhotspot("M", which), 3);
  EXPECT_EQ(which, 1);
  EXPECT_EQ(hotkeyhotspot("`", which), 2);
  EXPECT_EQ(which, 1);
  EXPECT_EQ(hotkeyhotspot("x", which), 0);
  // An empty key text matches no hotspot, even a hotspot whose keys are unset.
  EXPECT_EQ(hotkeyhotspot("", which), 0);
  // A later hotspot with the same key loses; an inactive or off-page one is skipped.
  makehotspot({.number = 4, .left = 10, .top = 10, .key1 = "m", .pointershape = 1, .imageset = 1, .active = 1,
               .font = 1});
  hotspotstate.hotspotcount = 4;
  // The scan stops at the first match in number order, so hotspot 4's "m" is reached only once
  // hotspot 3 is inactive, and it matches on key 1.
  EXPECT_EQ(hotkeyhotspot("m", which), 3);
  hotspotstate.hotspots[3].active = 0;
  EXPECT_EQ(hotkeyhotspot("m", which), 4);
  EXPECT_EQ(which, 1);
  hotspotstate.hotspots[4].left = 801;
  // Moving hotspot 4 off the page (left 801) removes it from hot-key matching, as it does from hit
  // testing.
  EXPECT_EQ(hotkeyhotspot("m", which), 0);
}

TEST_F(Hotspots, StandardHotspotsTakeOutFourAndMakeThree) {
  // Hotspot 4 starts active, which shows that `standardhotspots` switches it off rather than
  // finding it already off.
  sized(4, 4, 1, 1);
  standardhotspots();
  EXPECT_EQ(hotspotstate.hotspots[4].active, 0);
  const Hotspot& quit = hotspotstate.hotspots[2];
  EXPECT_EQ(quit.left, 740);
  EXPECT_EQ(quit.right, 793);
  EXPECT_EQ(quit.bottom, 599);
  EXPECT_STREQ(quit.key1, "`");
  EXPECT_EQ(quit.leftstate, 956);
  EXPECT_STREQ(quit.hovertext, "Quit");
  EXPECT_EQ(hotspotstate.hotspots[1].leftstate, 700);
  EXPECT_EQ(hotspotstate.hotspots[3].imageindex, 47);
  EXPECT_EQ(hotspotstate.hotspots[3].clicksound, 4);
}

// Up to four saves nest. Each restore brings back the table and the count from the matching save,
// last saved first. A restore with nothing saved empties the table once; a further restore then
// does nothing until the next save.
TEST_F(Hotspots, SavesNestFourDeepAndTheFifthRestoreEmptiesTheTable) {
  for (int level = 1; level <= 4; ++level) {
    sized(1, 4, 1, level);
    hotspotstate.hotspotcount = level;
    savehotspots();
  }
  sized(1, 4, 1, 99);
  for (int level = 4; level >= 1; --level) {
    restorehotspots();
    EXPECT_EQ(hotspotstate.hotspots[1].imageindex, level);
    EXPECT_EQ(hotspotstate.hotspotcount, level);
  }
  // This fifth restore zeroes the count and the records (left and imageindex both 0).
  restorehotspots();
  EXPECT_EQ(hotspotstate.hotspotcount, 0);
  EXPECT_EQ(hotspotstate.hotspots[1].left, 0);
  EXPECT_EQ(hotspotstate.hotspots[1].imageindex, 0);
  sized(1, 4, 1, 7);
  hotspotstate.hotspotcount = 1;
  // The table set up just before survives, and no line is logged for these restores.
  restorehotspots();  // nothing until the next save
  EXPECT_EQ(hotspotstate.hotspots[1].imageindex, 7);
  EXPECT_EQ(troublelog::text(), "");
}

TEST_F(Hotspots, ASixthLevelIsLoggedAndRefusedButTheRestStayPaired) {
  // The fifth save exceeds the four levels, so it is logged and refused. It still counts as a
  // level, so the next restore pairs with it.
  for (int level = 1; level <= 5; ++level) {
    sized(1, 4, 1, level);
    savehotspots();
  }
  EXPECT_EQ(troublelog::text(), "Hotspots greater than memory allowed \n");
  sized(1, 4, 1, 6);
  // This restore uses up the refused level, leaving the table as set here (index 6).
  restorehotspots();  // the refused save's restore changes nothing
  EXPECT_EQ(hotspotstate.hotspots[1].imageindex, 6);
  // The following restore pairs with the fourth save and brings back index 4.
  restorehotspots();
  EXPECT_EQ(hotspotstate.hotspots[1].imageindex, 4);
}

TEST_F(Hotspots, HandlersTakeTheLowestFreeSlotAndTheHundredAndFirstIsRefused) {
  // Slots are numbered from 1 to EVENTHANDLERS. Each add takes the lowest slot whose action is 0
  // and returns that slot number.
  for (int i = 1; i <= EVENTHANDLERS; ++i)
    ASSERT_EQ(addeventhandler({.action = 40, .ownerstate = 301, .phase = 1, .interval = 10}), i);
  // With every slot busy the add returns 0 and logs the owner state it was asked for.
  EXPECT_EQ(addeventhandler({.action = 41, .ownerstate = 302, .phase = 1, .interval = 10}), 0);
  EXPECT_EQ(troublelog::text(), "Out of event handlers--called from programstate=302 \n");
  // An action of 0 is what marks a slot free, so slot 37 becomes the lowest free slot.
  hotspotstate.handlers[37].action = 0;
  EXPECT_EQ(addeventhandler({.action = 41, .ownerstate = 302, .phase = 1, .interval = 10, .param1 = 1, .param2 = 2,
                             .x = 3, .y = 4, .labelvalue = 5, .spare = 6, .whilewaiting = 1}), 37);
  const EventHandler& e = hotspotstate.handlers[37];
  EXPECT_EQ(e.param1, 1);
  EXPECT_EQ(e.param2, 2);
  EXPECT_EQ(e.x, 3);
  EXPECT_EQ(e.y, 4);
  EXPECT_EQ(e.labelvalue, 5);
  EXPECT_EQ(e.spare, 6);
  EXPECT_EQ(e.whilewaiting, 1);
  // The count starts at 0 in a new handler.
  EXPECT_EQ(e.count, 0);
}

TEST_F(Hotspots, AUniqueHandlerIsAddedOnceWithoutALogLine) {
  // A unique request that equals a busy handler returns 0 without a log line, unlike a full table.
  // The same request without `unique` takes a new slot.
  EXPECT_EQ(addeventhandler({.action = 30, .phase = 1, .due = 3, .interval = 360, .unique = 1}), 1);
  EXPECT_EQ(addeventhandler({.action = 30, .phase = 1, .due = 3, .interval = 360, .unique = 1}), 0);
  EXPECT_EQ(addeventhandler({.action = 30, .phase = 1, .due = 3, .interval = 360}), 2);
  EXPECT_EQ(troublelog::text(), "");
}

// A game that ends frees its own handlers; the start-up handlers and those
// of other screens stay as they were.
TEST_F(Hotspots, ClearingWithAStateFreesThatStatesHandlersOnly) {
  // Handlers with owner state 0 belong to no screen; `cleareventhandlers` with a nonzero state
  // frees only the slots owned by that state.
  int guide = addeventhandler({.action = 30, .phase = 1, .due = 3, .interval = 360, .unique = 1});
  int game1 = addeventhandler({.action = 40, .ownerstate = 301, .phase = 1, .interval = 100});
  int menu = addeventhandler({.action = 31, .ownerstate = 100, .phase = 1, .interval = 360});
  int hover = addeventhandler({.action = 36, .phase = 1, .due = 3, .interval = 180, .unique = 1});
  int game2 = addeventhandler({.action = 41, .ownerstate = 301, .interval = 50});
  cleareventhandlers(301);
  EXPECT_EQ(hotspotstate.handlers[game1].action, 0);
  EXPECT_EQ(hotspotstate.handlers[game2].action, 0);
  // The survivors keep their action, owner and interval unchanged.
  for (auto [slot, action, owner] : {std::tuple{guide, 30, 0}, {menu, 31, 100}, {hover, 36, 0}}) {
    EXPECT_EQ(hotspotstate.handlers[slot].action, action);
    EXPECT_EQ(hotspotstate.handlers[slot].ownerstate, owner);
    EXPECT_EQ(hotspotstate.handlers[slot].interval, action == 36 ? 180 : 360);
  }
  // Freeing sets the action back to 0, so the lowest freed slot, game1's, is handed out again.
  EXPECT_EQ(addeventhandler({.action = 40, .ownerstate = 301}), game1) << "the freed slot is taken again";
  // With 0 nothing is freed and every handler becomes ownerless.
  cleareventhandlers(0);
  EXPECT_EQ(hotspotstate.handlers[game1].action, 40);
  EXPECT_EQ(hotspotstate.handlers[game1].ownerstate, 0);
  EXPECT_EQ(hotspotstate.handlers[menu].ownerstate, 0);
}

TEST_F(Hotspots, AHandlerFiresAtMostOncePerInterval) {
  // The top state and its phase are set up, although this handler's owner state of 0 fires in any
  // state.
  states.stack[0] = 101;
  staterecord(101).phase = 1;
  int slot = addeventhandler({.action = 30, .phase = 1, .due = 3, .interval = 360, .unique = 1});
  int fired = 0;
  std::uint32_t firsttime = 0;
  // The clock steps by 7 from 1000. A handler fires when its due time has passed and then becomes
  // due at the clock plus the interval. Trace: it fires at 1000, due 1360; next at 1364, due 1724;
  // next at 1728, due 2088, beyond the loop.
  for (std::uint32_t t = 1000; t < 2000; t += 7) {
    input.clockstamp = t;
    if (handlerfires(slot)) {
      if (!fired) firsttime = t;
      ++fired;
    }
  }
  EXPECT_EQ(firsttime, 1000u);  // due 3: the first pass fires it
  EXPECT_EQ(fired, 3);          // 1000, >=1360, >=1720
}

// A handler fires only if its action is nonzero, its due time is at or before the clock, its owner
// state is 0 or the top state, its phase is 0 or the top state's phase, and, while `waitingflag`
// is set, only if it has `whilewaiting`.
TEST_F(Hotspots, FiringSkipsFreeWaitingOtherStateAndOtherPhase) {
  states.stack[0] = 301;
  staterecord(301).phase = 1;
  input.clockstamp = 5000;
  struct {
    const char* what;
    int action, owner, phase, due, whilewaiting, waiting;
    bool fires;
  } cases[] = {
      {"due now", 40, 301, 1, 5000, 0, 0, true},
      {"free slot", 0, 301, 1, 0, 0, 0, false},
      {"not yet due", 40, 301, 1, 5001, 0, 0, false},
      {"any state, any phase", 40, 0, 0, 0, 0, 0, true},
      {"other state", 40, 302, 1, 0, 0, 0, false},
      {"other phase", 40, 301, 2, 0, 0, 0, false},
      {"waiting", 40, 301, 1, 0, 0, 1, false},
      {"waiting, allowed", 40, 301, 1, 0, 1, 1, true},
  };
  for (const auto& c : cases) {
    EventHandler& e = hotspotstate.handlers[1];
    // Each case rebuilds slot 1 from a blank record, so no field carries over from the case
    // before.
    e = EventHandler{};
    e.action = c.action;
    e.ownerstate = c.owner;
    e.phase = c.phase;
    e.due = c.due;
    e.interval = 100;
    e.whilewaiting = c.whilewaiting;
    input.waitingflag = c.waiting;
    EXPECT_EQ(handlerfires(1), c.fires) << c.what;
    if (c.fires) {
      // The new due time is the clock plus the interval, not the old due time plus the interval:
      // the "any state" case, due at 0, also moves to 5000 + 100.
      EXPECT_EQ(e.due, 5100) << c.what;
    }
  }
}

}  // namespace

namespace {

// Keys held down through the scripted window layer; keys newly held come
// with a key-down message, as the window procedure counts them.
void holdkeys(const std::vector<int>& codes) {
  // Hot keys act once per key-down count, so holding new keys must raise it. An empty list only
  // releases the keys and leaves the count alone.
  if (!codes.empty()) ++keyboard.keydowns;
  win::Script script;
  for (int code : codes) {
    win::ScriptEvent e;
    e.kind = win::ScriptEvent::KeyDown;
    e.a = code;
    script.events.push_back(e);
  }
  // The script replaces the key state the window layer reports; the zero-length sleep comes after
  // installing it and before any key is read.
  win::usescript(script);
  win::sleep(0);
}

// Hot keys are matched by the typed character, then by the key's name: "m"
// is key 2 of Change Music ("M", "m") and acts as a right click, Shift+M is
// key 1; "y" finds no "y" and so answers "Y" by its name; the Enter key's "~"
// is key 2 of the question's "Yes" button.
TEST_F(Hotspots, HotKeysMatchTheTypedCharacterThenTheKeysName) {
  // Hotspot 4 takes "Y" as key 1 and "~" as key 2, the keys the comment above describes.
  standardhotspots();
  makehotspot({.number = 4, .left = 275, .top = 253, .key1 = "Y", .key2 = "~", .kind = 4, .pointershape = 1,
               .imageset = 1, .imageindex = 40, .leftstate = 845, .rightstate = 845, .extra = 1, .active = 1, .font = 1,
               .clicksound = 42});
  hotspotstate.hotspotcount = 4;
  struct Case {
    std::vector<int> keys;
    int hotspot, kind;
  };
  const Case cases[] = {
      {{win::scancodeof('m')}, 3, 2},
      {{win::SC_LSHIFT, win::scancodeof('m')}, 3, 1},
      {{win::scancodeof('y')}, 4, 1},
      {{win::SC_LSHIFT, win::scancodeof('y')}, 4, 1},
      {{win::SC_ENTER}, 4, 2},
      {{win::SC_ESCAPE}, 2, 1},
  };
  for (const Case& c : cases) {
    // Resetting the input clears the previous case's current hotspot and click kind before each
    // key is held.
    resetinput();
    holdkeys(c.keys);
    // A routed hot key returns 1 and sets the current and clicked hotspot, a click kind equal to
    // the key number that matched (1 left, 2 right), and the by-key flag.
    EXPECT_EQ(hotkeyroute(), 1) << keyboard.keyname;
    EXPECT_EQ(input.currenthotspot, c.hotspot) << keyboard.keyname;
    EXPECT_EQ(input.clickedhotspot, c.hotspot);
    EXPECT_EQ(input.clickkind, c.kind) << keyboard.keyname;
    EXPECT_EQ(hotspotstate.bykey, 1);
  }
  // Without a script the window layer goes back to its normal input, so no later test sees these
  // keys.
  win::usescript();
}

// A hot key acts once per key-down message, however many passes it is held
// through: the Escape that answered a pop-up does not go on to act on the
// screen beneath, nor a key on its own screen again; the system's repeats
// while it is held act again.
TEST_F(Hotspots, AHeldHotKeyActsOncePerKeyDownMessage) {
  states.stack[0] = 100;
  // The pop-up 845 is pushed over screen 100, so the first Escape is routed on the pop-up.
  incrementprogramstate(845);
  standardhotspots();
  hotspotstate.hotspotcount = 3;
  holdkeys({win::SC_ESCAPE});
  EXPECT_EQ(hotkeyroute(), 1);  // pressed on 845
  EXPECT_EQ(input.currenthotspot, 2);
  resetinput();
  // The key-down count has not moved since the last routed key, so the held Escape does nothing.
  EXPECT_EQ(hotkeyroute(), 0);  // still held, same screen: nothing
  EXPECT_EQ(input.clickkind, 0);
  // Popping the screen does not renew the key, so Escape does not act on screen 100 either.
  decrementprogramstate();
  EXPECT_EQ(hotkeyroute(), 0);  // held on into the screen beneath: nothing
  EXPECT_EQ(input.clickkind, 0);
  // A raised count stands for the system's key repeat, and the same held key acts again.
  ++keyboard.keydowns;          // the system's key repeat
  EXPECT_EQ(hotkeyroute(), 1);
  resetinput();
  holdkeys({});
  // Releasing the keys sets the route up for the next press to count as new.
  EXPECT_EQ(hotkeyroute(), 0);  // let go
  holdkeys({win::SC_ESCAPE});
  EXPECT_EQ(hotkeyroute(), 1);  // pressed again
  EXPECT_EQ(input.currenthotspot, 2);
  win::usescript();
}

// A key-down seen while a screen took text is used up: the Enter that ended
// the typing does not act as a hot key on the next pass.
TEST_F(Hotspots, AKeyDownTakenByTypingIsNotAHotKeyAfterwards) {
  standardhotspots();
  makehotspot({.number = 4, .left = 275, .top = 253, .key1 = "Y", .key2 = "~", .kind = 4, .pointershape = 1,
               .imageset = 1, .imageindex = 40, .leftstate = 845, .rightstate = 845, .extra = 1, .active = 1, .font = 1,
               .clicksound = 42});
  hotspotstate.hotspotcount = 4;
  // Typing is started for the screen on top, so the Enter pressed next belongs to it.
  starttexttyping(topstate());
  holdkeys({win::SC_ENTER});
  EXPECT_EQ(hotkeyroute(), 0);
  keyboard.texttyping = 0;  // the typing screen ended its typing on that key
  // Once typing has ended, the same key-down count is still counted as used, so the Enter gives no
  // hot key and no click.
  EXPECT_EQ(hotkeyroute(), 0);
  EXPECT_EQ(input.clickkind, 0);
  win::usescript();
}

TEST_F(Hotspots, NoHotKeyWithCtrlHeldOrWhileAScreenTakesText) {
  standardhotspots();
  hotspotstate.hotspotcount = 3;
  // With Ctrl held, the route declines the hot key, but it still reads the key into `keytext`.
  holdkeys({win::SC_CTRL, win::scancodeof('m')});
  EXPECT_EQ(hotkeyroute(), 0);
  EXPECT_STREQ(keyboard.keytext, "m");  // the key was read all the same
  EXPECT_EQ(input.currenthotspot, 0);
  EXPECT_EQ(input.clickkind, 0);

  resetkeyboard();
  // While the top screen takes text, the route returns 0 before the keyboard is read at all.
  starttexttyping(topstate());
  holdkeys({win::scancodeof('m')});
  EXPECT_EQ(hotkeyroute(), 0);
  EXPECT_STREQ(keyboard.keytext, "");  // the key handler was left alone
  // The keyboard is reset so that typing started here does not reach later tests.
  resetkeyboard();
  win::usescript();
}

// The typing belongs to the screen that started it: a pop-up pushed over it
// (F1, F2) gets its hot keys, and the typing takes the keys again when the
// screen is back on top.
TEST_F(Hotspots, TypingTakesTheKeysOnlyWhileItsScreenIsOnTop) {
  states.stack[0] = 201;
  standardhotspots();
  hotspotstate.hotspotcount = 3;
  // The typing is tied to screen 201, which is on top, so Escape goes to the typing.
  starttexttyping(201);
  holdkeys({win::SC_ESCAPE});
  EXPECT_EQ(hotkeyroute(), 0);
  // Keys are released between presses so that each later Escape raises the key-down count.
  holdkeys({});

  // Pushing pop-up 700 puts another screen on top, and with it the hot keys come back.
  incrementprogramstate(700);
  holdkeys({win::SC_ESCAPE});
  EXPECT_EQ(hotkeyroute(), 1) << "Escape reaches the pop-up";
  EXPECT_EQ(input.currenthotspot, 2);
  holdkeys({});

  decrementprogramstate();
  resetinput();
  holdkeys({win::SC_ESCAPE});
  EXPECT_EQ(hotkeyroute(), 0) << "back on top, the typing takes the keys";
  // The typing is still on after the pop-up closed; only whose screen is on top decided where the
  // keys went.
  EXPECT_EQ(keyboard.texttyping, 1);
  win::usescript();
}

// Hotspot 5 has different left and right states to tell the click kinds apart; hotspot 6 has an
// enter state.
TEST_F(Hotspots, ActingOnTheCurrentHotspotPushesPopupsAndReplacesOthers) {
  states.stack[0] = 100;
  standardhotspots();
  makehotspot({.number = 5, .left = 10, .top = 10, .right = 60, .bottom = 60, .kind = 4, .pointershape = 1,
               .imageset = 1, .imageindex = 3, .leftstate = 300, .rightstate = 400, .active = 1, .font = 1,
               .clicksound = 4});
  makehotspot({.number = 6, .left = 10, .top = 100, .right = 60, .bottom = 160, .kind = 4, .pointershape = 1,
               .enterstate = 95, .imageset = 1, .imageindex = 3, .leftstate = 300, .rightstate = 300, .active = 1,
               .font = 1, .clicksound = 4});
  hotspotstate.hotspotcount = 6;

  input.currenthotspot = 5;  // no click: nothing
  actoncurrenthotspot();
  // With click kind 0 and no enter state, no state is pushed or replaced.
  EXPECT_EQ(states.counter, 0);

  input.clickkind = 2;  // right click: its right state replaces the top
  // A right click takes the right state (400). This screen is not a pop-up, so it replaces the top
  // without a push, and the table is cleared, which leaves hotspot 1's left at 801.
  actoncurrenthotspot();
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(topstate(), 400);
  EXPECT_EQ(hotspotstate.hotspots[1].left, 801);  // a replace clears the table

  // The replace emptied the table, so the standard hotspots are made again before the next click.
  standardhotspots();
  hotspotstate.hotspotcount = 3;
  input.currenthotspot = 3;
  input.clickkind = 1;  // the music change is a pop-up: pushed
  // Hotspot 3's left state, 958, is pushed over the top, raising the stack counter to 1.
  actoncurrenthotspot();
  EXPECT_EQ(states.counter, 1);
  EXPECT_EQ(topstate(), 958);

  // Hotspot 6 was lost in the replace above, so it is made again.
  makehotspot({.number = 6, .left = 10, .top = 100, .right = 60, .bottom = 160, .kind = 4, .pointershape = 1,
               .enterstate = 95, .imageset = 1, .imageindex = 3, .leftstate = 300, .rightstate = 300, .active = 1,
               .font = 1, .clicksound = 4});
  hotspotstate.hotspotcount = 6;
  input.currenthotspot = 6;  // an enter state moves without a click
  input.clickkind = 0;
  // An enter state needs no click: acting with click kind 0 moves to state 95.
  actoncurrenthotspot();
  EXPECT_EQ(topstate(), 95);
}

}  // namespace

#include "core/dump.h"

namespace {

// The dump lists the hotspots up to the count, with their geometry, states, texts and active flag.
// Of the handlers it lists only busy slots, each with slot, action, owner, phase, due and
// interval.
TEST_F(Hotspots, TheDumpListsTheHotspotsInUseAndTheBusyHandlerSlots) {
  standardhotspots();
  hotspotstate.hotspotcount = 2;
  addeventhandler({.action = 36, .phase = 1, .due = 3, .interval = 180, .unique = 1});
  // Freeing slot 1 lets the second handler take it, so the dump holds exactly one handler, in slot
  // 1.
  hotspotstate.handlers[1].action = 0;
  // No due time is given, so the dump shows due 0.
  addeventhandler({.action = 80, .ownerstate = 101, .phase = 9, .interval = 180, .unique = 1});
  std::string d = dumpstate();
  EXPECT_NE(d.find("\"hotspotcount\":2"), std::string::npos);
  EXPECT_NE(d.find("{\"number\":2,\"left\":740,\"top\":560,\"right\":793,\"bottom\":599,\"kind\":4,"
                   "\"enterstate\":0,\"leftstate\":956,\"rightstate\":956,\"hovertext\":\"Quit\","
                   "\"caption\":\"\",\"active\":1}"),
            std::string::npos)
      << d;
  EXPECT_EQ(d.find("\"number\":3"), std::string::npos);  // beyond the count
  EXPECT_NE(d.find("\"handlers\":[{\"slot\":1,\"action\":80,\"ownerstate\":101,\"phase\":9,\"due\":0,"
                   "\"interval\":180}]"),
            std::string::npos)
      << d;
}

}  // namespace

#include "fgffixture.h"
#include "kit/kit.h"
#include "screen/buttons.h"
#include "screen/pages.h"

namespace {

// Draws onto one real page: page 0 is filled white across 800 by 600, small button 11 is filled
// with the normal colour, its lit picture (index 11 + 72) with the lit colour, and large picture 3
// with the normal colour. Any pixel a hotspot paints can then be told from the background.
class HotspotPainting : public Hotspots {
 protected:
  void SetUp() override {
    Hotspots::SetUp();
    kit::freeall();
    resetpages();
    ASSERT_EQ(allocatepages(), 1);
    setactivepage(0);
    kit::setcolour(white);
    kit::fillrect(0, 799, 0, 599);
    buttonpictures.smallbuttons[11].fill(normal);
    buttonpictures.smallbuttons[11 + 72].fill(lit);
    buttonpictures.largepictures[3].fill(normal);
  }
  // Pictures and pages are freed after each test so the next allocation starts empty.
  void TearDown() override {
    kit::freeall();
    resetpages();
  }
  const kit::Pixel white = kit::colourvalue(255, 255, 255);
  const kit::Pixel normal = kit::colourvalue(0, 0, 200);
  const kit::Pixel lit = kit::colourvalue(200, 200, 0);
  // Page 0 is made active before reading, whatever page the drawing left active.
  kit::Pixel at(int x, int y) {
    setactivepage(0);
    return kit::getpixel(x, y);
  }
};

TEST_F(HotspotPainting, PicturesSitOnTheLowerLeftCornerAndLightUpWhenCurrent) {
  // The small button is 53 by 39 and sits on the lower-left corner: it covers x 100 to 152 and y
  // 201 to 239, so (153, 239) and (100, 200) stay white.
  makehotspot({.number = 1, .left = 100, .top = 200, .kind = 4, .pointershape = 1, .imageset = 1, .imageindex = 11,
               .active = 1, .font = 1});  // 100-153 x 200-239
  // Set 0 gives the 124-square large picture, covering x 300 to 423 and y 101 to 224.
  makehotspot({.number = 2, .left = 300, .top = 100, .kind = 4, .pointershape = 1, .imageindex = 3, .active = 1,
               .font = 1});   // 124 x 124
  hotspotstate.hotspotcount = 2;
  drawhotspots();
  EXPECT_EQ(at(100, 239), normal);
  EXPECT_EQ(at(152, 201), normal);
  EXPECT_EQ(at(153, 239), white);
  EXPECT_EQ(at(100, 200), white);
  EXPECT_EQ(at(300, 224), normal);
  EXPECT_EQ(at(423, 101), normal);
  input.currenthotspot = 1;
  // As the current hotspot, it is drawn with the lit picture, index + 72.
  drawhotspots();
  EXPECT_EQ(at(120, 220), lit);
}

TEST_F(HotspotPainting, OnlyActiveKindedHotspotsWithLeftOnThePageArePainted) {
  const struct {
    int left, kind, active;
  } cases[] = {{0, 4, 1}, {801, 4, 1}, {1, 0, 1}, {1, 4, 0}};
  for (const auto& c : cases) {
    makehotspot({.number = 1, .left = c.left, .top = 200, .right = c.left + 53, .bottom = 239, .kind = c.kind,
                 .pointershape = 1, .imageset = 1, .imageindex = 11, .active = c.active, .font = 1});
    hotspotstate.hotspotcount = 1;
    drawhotspots();
    // For left 801 the check falls back to x 790, inside the page.
    EXPECT_EQ(at(c.left < 800 ? c.left + 10 : 790, 220), white) << c.left << " " << c.kind << " " << c.active;
  }
  makehotspot({.number = 1, .left = 1, .top = 200, .kind = 4, .pointershape = 1, .imageset = 1, .imageindex = 11,
               .active = 1, .font = 1});
  // A count of 0 hides hotspot 1 even though it is active and on the page; raising the count to 1
  // paints it.
  hotspotstate.hotspotcount = 0;  // beyond the count
  drawhotspots();
  EXPECT_EQ(at(11, 220), white);
  hotspotstate.hotspotcount = 1;
  drawhotspots();
  EXPECT_EQ(at(11, 220), normal);
}

TEST_F(HotspotPainting, SlidersDrawTheirTrackAndListsCountTheirLines) {
  makehotspot({.number = 1, .left = 100, .top = 300, .right = 200, .kind = 7, .pointershape = 1, .imageset = 1,
               .active = 1, .font = 1});
  makehotspot({.number = 2, .left = 400, .top = 100, .bottom = 200, .kind = 8, .pointershape = 1, .imageset = 1,
               .active = 1, .font = 1});
  makehotspot({.number = 3, .left = 500, .top = 100, .kind = 15, .pointershape = 1, .imageset = 1, .hovertext = "Pick",
               .caption = "one*two*three", .value2 = 2, .active = 1, .font = 1});
  hotspotstate.hotspotcount = 3;
  drawhotspots();
  const kit::Pixel black = kit::colourvalue(0, 0, 0);
  // The kind 7 track is drawn in black on row 308 (top + 8), from left + 5 to right + 11.
  EXPECT_EQ(at(104, 308), white);
  EXPECT_EQ(at(105, 308), black);
  EXPECT_EQ(at(211, 308), black);  // to right + 11
  EXPECT_EQ(at(212, 308), white);
  // The kind 8 track runs down column 405, from top to bottom + 16.
  EXPECT_EQ(at(405, 100), black);
  EXPECT_EQ(at(406, 216), black);  // to bottom + 16
  EXPECT_EQ(at(407, 150), white);
  // Painting the list counts the caption's lines split at '*' and stores the count, 3, in value1.
  EXPECT_EQ(hotspotstate.hotspots[3].value1, 3);
  // The next making of the list takes its size from the painted line count.
  makehotspot({.number = 3, .left = 500, .top = 100, .kind = 15, .pointershape = 1, .imageset = 1, .hovertext = "Pick",
               .caption = "one*two*three", .value2 = 2, .active = 1, .font = 1});
  // Making the list again sizes it from the painted count: 100 + 16 × (3 − 1) = 132.
  EXPECT_EQ(hotspotstate.hotspots[3].bottom, 132);
}

TEST_F(HotspotPainting, CaptionsTakeTheirPlaceFontAndTheCurrentHotspotsColours) {
  // The font files are written into the scratch directory and then loaded, so the letter widths
  // used below are known.
  fgffixture::writefont("font1.fgf", 10, 8, 5);
  fgffixture::writefont("font3.fgf", 16, 12, 8);
  loadfonts();
  const kit::Pixel black = kit::colourvalue(0, 0, 0);
  const kit::Pixel red = kit::colourvalue(127, 0, 0);
  // Kind 4, small button: caption in font 3 at (left + 53, bottom - 2).
  makehotspot({.number = 1, .left = 100, .top = 200, .kind = 4, .pointershape = 1, .imageset = 1, .imageindex = 11,
               .caption = "a", .active = 1, .font = 1});
  // Kind 11: caption in font 5 (font 1's letters, 5 wide) at (left, bottom).
  makehotspot({.number = 2, .left = 300, .top = 300, .right = 320, .bottom = 320, .kind = 11, .pointershape = 1,
               .imageset = 1, .caption = "a", .active = 1, .font = 1});
  hotspotstate.hotspotcount = 2;
  drawhotspots();
  // The letter starts at left + 53, just right of the button, and is 8 wide (153 to 160).
  EXPECT_EQ(at(153, 237), black);   // the letter, 8 wide
  EXPECT_EQ(at(160, 237), black);
  EXPECT_EQ(at(152, 237), white);   // its outline
  EXPECT_EQ(at(161, 237), white);
  EXPECT_EQ(at(300, 320), black);
  EXPECT_EQ(at(304, 320), black);
  EXPECT_EQ(at(305, 320), white);
  // Making it current redraws its caption in dark red with a black outline.
  input.currenthotspot = 1;
  drawhotspots();
  EXPECT_EQ(at(153, 237), red);
  EXPECT_EQ(at(161, 237), black);   // the current hotspot's outline is black
}

// Text fields draw nothing; a filled field narrower than the entry's column
// sends the column back to 1, an empty one leaves it.
TEST_F(HotspotPainting, TextFieldsSetTheEntryColumnBackWhenItLiesBeyondTheirWidth) {
  // Kinds 5 and 12 are text fields; the test checks that nothing is drawn at them, only the entry
  // column adjusted.
  makehotspot({.number = 1, .left = 100, .top = 100, .kind = 5, .caption = "abc", .value1 = 3, .value2 = 1,
               .active = 1, .font = 1});
  makehotspot({.number = 2, .left = 100, .top = 200, .kind = 12, .caption = "", .value1 = 2, .active = 1, .font = 1});
  hotspotstate.hotspotcount = 2;
  keyboard.textcolumn = 3;
  drawhotspots();
  // Column 3 fits within the three-character first field, and the empty second field leaves the
  // column as it is.
  EXPECT_EQ(keyboard.textcolumn, 3);  // within the first field, and the second is empty
  keyboard.textcolumn = 4;
  drawhotspots();
  // Column 4 is past the first field's width, so painting sets it back to 1; the pixel check shows
  // the field drew nothing.
  EXPECT_EQ(keyboard.textcolumn, 1);
  EXPECT_EQ(at(101, 101), white);
}

}  // namespace
