// The drawing screen and the screens it opens, pass by pass: "Save Brush"
// through its button, the chooser coming back to the screen that opened it,
// and a focus change in the moment between the chooser closing and the
// screen beneath taking over.
#include <filesystem>

#include "core/window.h"
#include "studio/studiotest.h"

namespace {

class DrawingScreen : public studiotest::Studio {
 protected:
  void SetUp() override {
    Studio::SetUp();
    staterecord(STATE_DRAWING).introspoken = 1;
    onstack({100, STATE_DRAWING});
    pass();  // the build
    ASSERT_EQ(staterecord(STATE_DRAWING).phase, 1);
  }
  // A right click on a tool button: the framework pushes the cycling pop-up.
  void rightclick(int hotspot) {
    incrementprogramstate(STATE_TOOLCYCLE);
    clickpass(hotspot, 2);
  }
  void brush(int w, int h) {
    for (int i = 0; i < w * h; ++i) imagebuffers[3].pixels[i] = static_cast<kit::Pixel>(100 + i);
    pointer.brushwidth = w;
    pointer.brushheight = h;
    studio.brushready = 1;
    pointer.brushpreview = 1;
  }
  int painted(int page) {
    int n = 0;
    for (int y = 45; y <= 555; ++y)
      for (int x = 0; x <= 739; ++x) n += pixelsof(page)[y * 800 + x] != 0;
    return n;
  }
  // Closes the message pop-up on top (its OK).
  void closemessage() {
    ASSERT_EQ(topstate(), STATE_MESSAGE);
    decrementprogramstate();
  }
};

TEST_F(DrawingScreen, SaveBrushOnTheGetBrushButtonWritesANewBrushFile) {
  brush(12, 7);
  rightclick(15);  // Load Brush: only placed
  rightclick(15);  // Save Brush: only placed
  ASSERT_STREQ(hotspotstate.hotspots[15].hovertext, "Save Brush");
  EXPECT_FALSE(std::filesystem::exists("saves/PIC1.bsh"));
  clickpass(15);
  EXPECT_TRUE(std::filesystem::exists("saves/PIC1.bsh"));
  clickpass(15);
  EXPECT_TRUE(std::filesystem::exists("saves/PIC2.bsh"));
  // And it comes back as the same brush.
  pointer.brushwidth = pointer.brushheight = 0;
  ASSERT_TRUE(loadbrush("PIC2.bsh"));
  EXPECT_EQ(pointer.brushwidth, 12);
  EXPECT_EQ(pointer.brushheight, 7);
  EXPECT_EQ(imagebuffers[3].pixels[0], 100);
}

// "Load Brush" with no brush file: "No images saved", then the brush is put
// down for the drawing screen, whose canvas pointer is the crayon's again.
TEST_F(DrawingScreen, NoBrushFilesPutTheBrushDownWithTheCrayonsPointer) {
  brush(10, 10);
  studio.currenttool = TOOL_BRUSH;
  hotspotstate.hotspots[CANVASHOTSPOT].pointershape = 1;
  rightclick(15);  // Load Brush opens the chooser when it is clicked
  clickpass(15);
  ASSERT_EQ(topstate(), STATE_IMAGECHOOSER);
  pass();
  closemessage();
  pass();
  EXPECT_EQ(topstate(), STATE_DRAWING);
  EXPECT_EQ(pointer.brushpreview, 0);
  EXPECT_EQ(studio.currenttool, TOOL_CRAYON);
  EXPECT_EQ(hotspotstate.hotspots[CANVASHOTSPOT].pointershape, toolinfo(TOOL_CRAYON).pointer);
}

// The focus moves to another window just as "No images saved" is closed,
// before the chooser's next pass: the chooser still closes as it should,
// and the drawing screen beneath keeps its buttons.
TEST_F(DrawingScreen, AFocusChangeAfterNoImagesSavedStillClosesTheChooser) {
  const auto table = hotspotstate.hotspots;
  const int depth = hotspotstate.savelevel, scratch = pages.scratchdepth;
  clickpass(35);  // Load Picture, with no drawing saved
  ASSERT_EQ(topstate(), STATE_IMAGECHOOSER);
  pass();
  closemessage();
  focusreset();
  pass();
  ASSERT_EQ(topstate(), STATE_DRAWING);
  EXPECT_EQ(staterecord(STATE_IMAGECHOOSER).phase, 0);
  EXPECT_EQ(hotspotstate.savelevel, depth);
  EXPECT_EQ(pages.scratchdepth, scratch);
  for (int n : {5, 15, 33, 35}) EXPECT_EQ(hotspotstate.hotspots[n].left, table[n].left) << n;
  // The screen works on: a click on a tool button selects it.
  clickpass(6);
  EXPECT_EQ(studio.currenttool, TOOL_SQUARE);
}

// The focus goes to another window while the button is down, and the
// release goes there too: the crayon stops painting, and a shape being
// dragged lands as it would at its release instead of hanging on the pointer.
TEST_F(DrawingScreen, APressWhoseReleaseWentToAnotherWindowEndsAtTheFocusChange) {
  auto holdat = [](int x, int y) {
    pointer.pointerx = x, pointer.pointery = y;
    input.currenthotspot = CANVASHOTSPOT;
  };
  studio.currenttool = TOOL_CRAYON;
  input.paintheld = input.leftheld = 1;
  holdat(100, 100);
  pass();
  const int dot = painted(1);
  ASSERT_GT(dot, 0);
  focusreset();
  holdat(300, 300);  // the pointer comes back over the canvas, no button down
  pass();
  pass();
  EXPECT_EQ(painted(1), dot);
  EXPECT_EQ(input.paintheld, 0);

  clickpass(6);  // "Squares"
  input.paintheld = input.leftheld = 1;
  holdat(200, 200);
  pass();
  holdat(260, 240);
  pass();
  ASSERT_EQ(input.shapeunderway, 1);
  focusreset();
  pass();
  holdat(400, 400);
  pass();
  EXPECT_EQ(input.shapeunderway, 0);
  EXPECT_EQ(input.strokestarted, 0);
  // The square from the press to where the pointer was when the focus went.
  EXPECT_NE(pixelsof(1)[200 * 800 + 230], 0);
  EXPECT_EQ(pixelsof(1)[400 * 800 + 330], 0);
}

class StampsFocus : public studiotest::Studio {
 protected:
  void SetUp() override {
    Studio::SetUp();
    staterecord(STATE_STAMPS).introspoken = 1;
    onstack({100, STATE_STAMPS});
    pass();
    clickpass(10);  // screen 2
  }
};

// The chooser has closed with a pick and the focus changes before the
// stamps screen's next pass: the pick still goes into the screen.
TEST_F(StampsFocus, APickLandsEvenWhenTheFocusChangesAsTheChooserCloses) {
  clickpass(7);  // Change Background
  ASSERT_EQ(topstate(), STATE_IMAGECHOOSER);
  pass();
  clickpass(6);  // the second background
  ASSERT_EQ(topstate(), STATE_STAMPS);
  focusreset();
  pass();
  EXPECT_EQ(stamps.screenbackground[2], 2);
  EXPECT_EQ(staterecord(STATE_STAMPS).phase, 1);
  // Cancel the next time changes nothing, focus change or not.
  clickpass(7);
  pass();
  clickpass(3);
  focusreset();
  pass();
  EXPECT_EQ(stamps.screenbackground[2], 2);
  // And the screen reacts to clicks again.
  clickpass(11);
  EXPECT_EQ(stamps.stampscreen, 3);
}

}  // namespace
