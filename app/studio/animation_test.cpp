// The animation editor: placing, selecting and deleting items with their
// hotspots kept exactly on them, the speeds, Start and Stop, the options and
// action 22 walking the items.
#include "studio/studiotest.h"

namespace {

class Editor : public studiotest::Studio {
 protected:
  void SetUp() override {
    Studio::SetUp();
    master.dinosaurcount = 8;
    for (int t = 1; t <= 8; ++t) {
      master.dinosaurs[t].width = 100 + t;
      master.dinosaurs[t].height = 60 + t;
      master.dinosaurs[t].editorx = 2;
      std::snprintf(master.dinosaurs[t].soundname, sizeof master.dinosaurs[t].soundname, "roar");
    }
    staterecord(STATE_ANIMATION).introspoken = 1;
    onstack({200, STATE_ANIMATION});
    pass();  // the build
  }
  // Dinosaur t at the pointer, as the chooser leaves it.
  void pick(int t) {
    chooser.pickedanimal = t;
    animalbrush(t);
  }
  void placeat(int x, int y) {
    pointer.pointerx = x;
    pointer.pointery = y;
    pass();  // the canvas hotspot takes clicks while the animal is at the pointer
    clickpass(33);
  }
  const Hotspot& spot(int n) { return hotspotstate.hotspots[n]; }
};

TEST_F(Editor, BuildEmptiesTheSceneAndStartsTheMoverAtTheKeptSpeed) {
  EXPECT_EQ(topstate(), STATE_ANIMATION);
  EXPECT_EQ(hotspotstate.hotspotcount, 43);
  for (int n = 14; n <= 32; ++n) EXPECT_EQ(spot(n).left, OFFSCREEN) << n;
  ASSERT_GT(editor.moverslot, 0);
  const EventHandler& e = hotspotstate.handlers[editor.moverslot];
  EXPECT_EQ(e.action, ACTION_ANIMATEDITEMS);
  EXPECT_EQ(e.interval, 450);
  pass();
  EXPECT_EQ(spot(33).left, 740);  // no animal at the pointer: the canvas takes no clicks
  EXPECT_EQ(sprites.types[1].width, 101);
  EXPECT_STREQ(sprites.types[1].soundname, "roar");
}

// The digging screen leaves the carried picture's rectangle at 0-799 x
// 0-545: the animal at the pointer must still be cut to the editor's canvas,
// off the button column.
TEST_F(Editor, TheAnimalAtThePointerIsCutToTheCanvasWhateverScreenCameBefore) {
  pointer.brushminx = 0, pointer.brushmaxx = 799, pointer.brushminy = 0, pointer.brushmaxy = 545;
  staterecord(STATE_ANIMATION).phase = 0;
  pass();
  EXPECT_EQ(pointer.brushminx, 0);
  EXPECT_EQ(pointer.brushmaxx, 739);
  EXPECT_EQ(pointer.brushminy, 45);
  EXPECT_EQ(pointer.brushmaxy, 555);
}

TEST_F(Editor, SpeedStepsFasterAndWrapsAndIsKeptForTheNextVisit) {
  std::vector<int> seen;
  for (int k = 0; k < 6; ++k) {
    clickpass(35);
    seen.push_back(editor.animspeed);
  }
  EXPECT_EQ(seen, (std::vector<int>{20, 15, 10, 5, 0, 25}));
  clickpass(35);
  EXPECT_EQ(hotspotstate.handlers[editor.moverslot].interval, 360);
  // Leaving and coming back keeps 20.
  const int slot = editor.moverslot;
  staterecord(STATE_ANIMATION).phase = 2;
  pass();
  EXPECT_EQ(hotspotstate.handlers[slot].action, 0);  // the mover is freed on leaving
  EXPECT_EQ(states.counter, 0);
  onstack({200, STATE_ANIMATION});
  pass();
  EXPECT_EQ(editor.animspeed, 20);
  EXPECT_EQ(hotspotstate.handlers[editor.moverslot].interval, 360);
}

TEST_F(Editor, StartTogglesAndAnyOtherClickStops) {
  clickpass(10);
  EXPECT_EQ(sprites.animationplaying, 1);
  EXPECT_EQ(spot(10).imageindex, 42);
  clickpass(35);  // Speed keeps it going
  EXPECT_EQ(sprites.animationplaying, 1);
  clickpass(38, 2);  // Direction, with the other button
  EXPECT_EQ(sprites.animationplaying, 0);
  EXPECT_EQ(spot(10).imageindex, 38);
  clickpass(10);
  clickpass(0);  // a click on nothing
  EXPECT_EQ(sprites.animationplaying, 0);
}

TEST_F(Editor, ItemsFillTwelveSlotsThenReplaceThirteenAndTheirHotspotsCoverThemExactly) {
  pick(2);
  for (int k = 0; k < 15; ++k) placeat(10 + 40 * k % 600, 60 + 20 * k);
  int shown = 0;
  for (int n = 1; n <= ANIMATEDITEMS; ++n) shown += sprites.items[n].type != 0;
  EXPECT_EQ(shown, 13);
  EXPECT_EQ(editor.selecteditem, 13);
  EXPECT_EQ(sprites.items[13].x, 10 + 40 * 14 % 600);
  for (int n = 1; n <= 13; ++n) {
    const AnimatedItem& it = sprites.items[n];
    const Hotspot& h = spot(13 + n);
    EXPECT_EQ(h.left, it.x) << n;
    EXPECT_EQ(h.right, std::min(it.x + 102 - 1, 739)) << n;
    EXPECT_EQ(h.bottom, std::min(it.y, 555)) << n;
    EXPECT_EQ(h.top, it.y - 62 + 1) << n;
  }
  for (int n = 27; n <= 32; ++n) EXPECT_EQ(spot(n).left, OFFSCREEN);
  EXPECT_EQ(spot(33).right, 739);  // the canvas keeps its own hotspot

  // Delete All clears every item and exactly the items' hotspots.
  const Hotspot canvas = spot(33), speed = spot(35);
  clickpass(34);
  for (int n = 1; n <= ANIMATEDITEMS; ++n) EXPECT_EQ(sprites.items[n].type, 0);
  for (int n = 14; n <= 32; ++n) EXPECT_EQ(spot(n).left, OFFSCREEN) << n;
  EXPECT_EQ(spot(33).top, canvas.top);
  EXPECT_EQ(spot(35).left, speed.left);
  EXPECT_EQ(pointer.brushpreview, 0);
}

TEST_F(Editor, DeletingAnItemLeavesNoLiveHotspot) {
  pick(1);
  placeat(100, 100);
  placeat(400, 300);
  // Delete with the selected item (the second).
  clickpass(7);
  EXPECT_EQ(sprites.items[2].type, 0);
  EXPECT_EQ(spot(15).left, OFFSCREEN);
  // Delete from the options pop-up of the first.
  clickpass(14, 2);
  pass();  // the options fill the list and push it
  ASSERT_EQ(topstate(), STATE_LIST);
  EXPECT_STREQ(popups.list[4].caption, "Delete Animation");
  decrementprogramstate();
  popups.listchoice = 4;
  pass();
  EXPECT_EQ(topstate(), STATE_ANIMATION);
  EXPECT_EQ(sprites.items[1].type, 0);
  EXPECT_EQ(spot(14).left, OFFSCREEN);
  pass();
  EXPECT_EQ(hotspotat(150, 150), 0);
  // Delete right after the build acts on nothing.
  editor.selecteditem = 0;
  const Hotspot before = spot(13);
  clickpass(7);
  EXPECT_EQ(spot(13).left, before.left);
}

TEST_F(Editor, OptionsToggleTheSoundAndRotateTwiceComesBack) {
  pick(4);
  placeat(200, 200);
  auto options = [&](int choice) {
    clickpass(14, 2);
    pass();
    EXPECT_EQ(editor.optionsitem, 1);
    decrementprogramstate();
    popups.listchoice = choice;
    pass();
  };
  clickpass(14, 2);
  pass();
  EXPECT_STREQ(popups.list[1].caption, "Sound On");
  EXPECT_STREQ(screentexts.popupmessage, " Animation Item Options");
  decrementprogramstate();
  popups.listchoice = 1;
  pass();
  EXPECT_EQ(sprites.items[1].sound, 1);
  clickpass(14, 2);
  pass();
  EXPECT_STREQ(popups.list[1].caption, "Sound Off");
  decrementprogramstate();
  popups.listchoice = 5;
  pass();

  AnimatedItem& it = sprites.items[1];
  it.dy = 1;
  options(2);
  EXPECT_EQ(it.orientation, 2);
  EXPECT_EQ(it.dy, -1);
  options(2);
  EXPECT_EQ(it.orientation, 0);
  EXPECT_EQ(it.dy, 1);
  options(3);
  EXPECT_EQ(it.flip, 1);
  EXPECT_EQ(it.dx, -2);
}

TEST_F(Editor, ExpandButtonsWidenAndNarrowInFives) {
  pick(1);
  placeat(100, 100);
  AnimatedItem& it = sprites.items[1];
  const int minx = it.minx;
  clickpass(40);
  EXPECT_EQ(it.minx, minx - 5);
  clickpass(40, 2);
  EXPECT_EQ(it.minx, minx);
  it.minx = 5;
  clickpass(40);
  EXPECT_EQ(it.minx, 5);
  const int maxy = it.maxy;
  clickpass(43);
  EXPECT_EQ(it.maxy, maxy + 5);
}

TEST_F(Editor, WalkingItemsTurnAtTheirBoundsAndTheirHotspotsFollow) {
  pick(1);
  placeat(600, 200);
  AnimatedItem& it = sprites.items[1];
  it.maxx = 799;
  it.minx = 0;
  sprites.animationplaying = 1;
  int turns = 0;
  for (int k = 0; k < 60; ++k) {
    const int dx = it.dx;
    movefigures();
    turns += it.dx != dx;
    const Hotspot& h = spot(14);
    EXPECT_EQ(h.left, std::max(it.x, 0));
    EXPECT_LE(h.right, 739);
  }
  EXPECT_GE(turns, 1);
  EXPECT_EQ(states.refreshneeded, 1);
  // A bounce off the top is a half turn.
  it.orientation = 2;
  it.y = 10;
  it.dy = -1;
  movefigures();
  EXPECT_EQ(it.orientation, 0);
  sprites.animationplaying = 0;
  const int x = it.x;
  movefigures();
  EXPECT_EQ(it.x, x);
}

}  // namespace
