// The stamps screen: its four screens keep backgrounds, drawings (by their
// own file) and stamps; Cancel changes nothing; each crayon gives its own
// colour; the overview composes all four.
#include "studio/studiotest.h"

namespace {

class Stamps : public studiotest::Studio {
 protected:
  void SetUp() override {
    Studio::SetUp();
    master.stampcount = 3;
    for (int k = 1; k <= 3; ++k) master.stamps[k].width = master.stamps[k].height = 100;
    staterecord(STATE_STAMPS).introspoken = 1;
    onstack({200, STATE_STAMPS});
    pass();
  }
  // Opens the chooser with a button, clicks a cell (or Cancel, 3), and lets the screen take it.
  void choose(int button, int hotspot) {
    clickpass(button);
    ASSERT_EQ(topstate(), STATE_IMAGECHOOSER);
    pass();  // the chooser's build
    if (topstate() == STATE_IMAGECHOOSER) clickpass(hotspot);
    ASSERT_EQ(topstate(), STATE_STAMPS);
    pass();  // the screen takes the pick
    EXPECT_EQ(staterecord(STATE_STAMPS).phase, 1);
  }
  const Hotspot& spot(int n) { return hotspotstate.hotspots[n]; }
};

TEST_F(Stamps, BuildShowsTheOverviewWithPrintAndTheScreenButtons) {
  EXPECT_EQ(hotspotstate.hotspotcount, 33);
  EXPECT_EQ(stamps.stampscreen, 0);
  EXPECT_EQ(spot(8).active, 1);
  EXPECT_EQ(spot(16).active, 0);
  EXPECT_EQ(spot(6).active, 0);
  EXPECT_STREQ(spot(9).hovertext, "Stamp 1 ");
  clickpass(10);
  EXPECT_EQ(stamps.stampscreen, 2);
  EXPECT_EQ(spot(8).active, 0);
  EXPECT_EQ(spot(16).active, 1);
  EXPECT_EQ(spot(17).active, 1);
  clickpass(5);
  EXPECT_EQ(stamps.stampscreen, 0);
  EXPECT_EQ(spot(8).active, 1);
  EXPECT_EQ(spot(17).active, 0);
  // Right clicks do nothing here.
  clickpass(11, 2);
  EXPECT_EQ(stamps.stampscreen, 0);
}

TEST_F(Stamps, ADrawingIsKeptByItsOwnFileNumberAndCancelChangesNothing) {
  paintcanvas(1, 3);
  ASSERT_TRUE(saveregion(1, 0, 739, 45, 555, "USR1.usr"));
  paintcanvas(1, 5);
  ASSERT_TRUE(saveregion(1, 0, 739, 45, 555, "USR3.usr"));
  clickpass(11);  // screen 3
  choose(7, 6);   // background 2
  EXPECT_EQ(stamps.screenbackground[3], 2);
  EXPECT_EQ(sound.naturebackground, 2);
  choose(6, 6);  // the second drawing: USR3.usr, not "USR2"
  EXPECT_STREQ(stamps.screenpicture[3].name, "USR3.usr");
  EXPECT_EQ(stamps.screenpicture[3].number, 3);
  choose(16, 3);  // Cancel in the stamp chooser
  EXPECT_EQ(stamps.screenstamp[3], 0);
  choose(6, 3);  // Cancel in the drawing chooser
  EXPECT_STREQ(stamps.screenpicture[3].name, "USR3.usr");
  choose(16, 5);
  EXPECT_EQ(stamps.screenstamp[3], 1);

  // The screen shows that drawing's pixels over the canvas.
  pointer.pointermoved = 0;
  drawstampscreen();
  paintcanvas(4, 5);
  const kit::Pixel* shown = pixelsof(0);
  const kit::Pixel* drawn = pixelsof(4);
  EXPECT_EQ(shown[100 * 800 + 50], drawn[100 * 800 + 50]);
  EXPECT_EQ(shown[550 * 800 + 700], drawn[550 * 800 + 700]);

  // Leaving and coming back keeps all of it.
  staterecord(STATE_STAMPS).phase = 2;
  pass();
  onstack({200, STATE_STAMPS});
  pass();
  EXPECT_EQ(stamps.screenbackground[3], 2);
  EXPECT_STREQ(stamps.screenpicture[3].name, "USR3.usr");
  EXPECT_EQ(stamps.screenstamp[3], 1);
}

TEST_F(Stamps, EachCrayonGivesItsOwnColour) {
  clickpass(9);
  for (int i = 0; i < 15; ++i) {
    const Hotspot& h = spot(17 + i);
    const int x = h.left + 17, y = 580;
    EXPECT_EQ(hotspotat(x, y), 17 + i);
    input.leftheld = 1;
    clickpass(hotspotat(x, y));
    EXPECT_EQ(studio.leftcolour, 2 + i);
  }
  // Right of the last pot there is no crayon.
  EXPECT_EQ(hotspotat(spot(31).right + 5, 580), 0);
}

TEST_F(Stamps, TextIsTypedOnlyWithTheTextToolAndOnItsOwnLayer) {
  clickpass(9);
  pointer.pointerx = 300;
  pointer.pointery = 300;
  clickpass(33);
  EXPECT_EQ(input.paintheld, 0);  // a canvas click without the text tool does nothing
  clickpass(13);
  EXPECT_EQ(studio.currenttool, 18);
  EXPECT_EQ(keyboard.texttyping, 1);
  clickpass(33);
  EXPECT_EQ(input.paintheld, 1);
  EXPECT_EQ(studio.textx, 300);
  clickpass(10);  // another screen: typing stops
  EXPECT_EQ(keyboard.texttyping, 0);
  EXPECT_EQ(studio.currenttool, 0);
}

TEST_F(Stamps, TheOverviewShowsAllFourScreensSmall) {
  paintcanvas(1, 3);
  ASSERT_TRUE(saveregion(1, 0, 739, 45, 555, "USR1.usr"));
  for (int k = 1; k <= 4; ++k) std::snprintf(stamps.screenpicture[k].name, SAVEDNAME + 1, "USR1.usr");
  stamps.screenpicture[2].name[0] = 0;
  pointer.pointermoved = 0;
  drawstampscreen();
  const kit::Pixel* p = pixelsof(0);
  // Screens 1, 3 and 4 show the drawing in their frame, screen 2 is empty.
  for (int k : {1, 3, 4}) EXPECT_NE(p[150 * 800 + 30 + 175 * (k - 1) + 60], 0) << k;
  EXPECT_EQ(p[150 * 800 + 30 + 175 + 60], 0);
  // Nothing is composed in a pass in which the pointer moved.
  fillpage(0, 1234);
  pointer.pointermoved = 1;
  drawstampscreen();
  EXPECT_EQ(p[150 * 800 + 90], 1234);
}

}  // namespace
