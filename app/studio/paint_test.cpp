// The painting tools on the canvas: what each tool puts into the drawing
// layer (page 1) for a press, a drag or a typed key, with the edge cases
// that a child meets; undo snapshots and their limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/window.h"
#include "fgffixture.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "studio/drawing.h"
#include "troublelog.h"

namespace {


class Painting : public screentest::OnPages {
 protected:
  void SetUp() override {
    OnPages::SetUp();
    resetstudio();
    resetinput();
    resetpointer();
    resethotspots();
    resetkeyboard();
    resetsound();
    resettext();
    states.stack[0] = STATE_DRAWING;
    computecolours();
    clearlayers();
    fgffixture::writefont("QLB1.FGF", 12, 10);
    textstate.drawingfont = 1;
    loaduserfont();
  }
  void TearDown() override {
    kit::fontfreeall();
    OnPages::TearDown();
  }
  kit::Pixel at(int page, int x, int y) { return pixelsof(page)[y * 800 + x]; }
  int painted(int page, int minx = 0, int maxx = 799, int miny = 0, int maxy = 599) {
    int n = 0;
    for (int y = miny; y <= maxy; ++y)
      for (int x = minx; x <= maxx; ++x) n += at(page, x, y) != 0;
    return n;
  }
  void usetool(int tool) {
    studio.currenttool = tool;
    input.paintbutton = 0;
  }
  // A press (and the passes of a held button) at (x, y): the pointer is
  // there and the painting step runs, as the drawing screen runs it.
  void pressat(int x, int y) {
    pointer.pointerx = x, pointer.pointery = y;
    input.clickx = x + pointer.offsetx, input.clicky = y + pointer.offsety;
    input.paintheld = 1;
    input.leftheld = 1;
    paintstep();
  }
  // A shape dragged from one point to another and released.
  void drag(int x0, int y0, int x1, int y1) {
    pointer.pointerx = x0, pointer.pointery = y0;
    input.shapeunderway = 1;
    input.strokestarted = 1;
    studio.shapestartx = x0, studio.shapestarty = y0;
    backupscreen();
    paintstep();
    pointer.pointerx = x1, pointer.pointery = y1;
    paintstep();
    // The release: the window procedure completes the shape.
    input.shapeunderway = 0;
    paintstep();
    input.strokestarted = 0;
  }
  void type(const char* key) {
    std::snprintf(keyboard.keytext, sizeof keyboard.keytext, "%s", key);
    input.leftheld = 0;
    paintstep();
  }
};

TEST_F(Painting, TheCrayonPaintsACircleOfRadiusTwoBesideThePressWithSizeThree) {
  usetool(TOOL_CRAYON);
  pressat(100, 100);
  const kit::Pixel red = pictures.drawingcolours[2];
  EXPECT_EQ(at(1, 101, 101), red);
  EXPECT_EQ(at(1, 103, 101), red);
  EXPECT_EQ(at(1, 101, 99), red);
  EXPECT_EQ(at(1, 104, 101), 0);
  EXPECT_EQ(at(1, 101, 98), 0);
  EXPECT_EQ(painted(1), 17);  // a disc of radius 2
  // The right button paints with the right colour.
  input.paintbutton = 1;
  pointer.pointerx = 300;
  paintstep();
  EXPECT_EQ(at(1, 301, 101), pictures.drawingcolours[3]);
}

TEST_F(Painting, NothingIsPaintedCloserThanTheCrayonSizeToTheRightOrBottomEdge) {
  usetool(TOOL_CRAYON);
  for (auto [x, y] : {std::pair{737, 300}, {300, 553}, {735, 300}, {300, 44}, {-1, -1}}) pressat(x, y);
  EXPECT_EQ(painted(1), 0);
  pressat(734, 552);  // just far enough: x at most 734, y + 3 = 555
  EXPECT_GT(painted(1), 0);
  EXPECT_EQ(painted(1, 740, 799, 0, 599), 0);
  EXPECT_EQ(painted(1, 0, 799, 556, 599), 0);
}

TEST_F(Painting, ErasersClearTheDrawingLayerSoTheBackgroundShowsAgain) {
  usetool(TOOL_FILLEDSQUARE);
  drag(100, 100, 200, 200);
  ASSERT_EQ(at(1, 150, 150), pictures.drawingcolours[2]);
  usetool(TOOL_ERASE);
  pressat(150, 150);
  EXPECT_EQ(at(1, 155, 155), 0);  // radius 10 around (155, 155)
  EXPECT_EQ(at(1, 165, 155), 0);
  EXPECT_NE(at(1, 166, 155), 0);
  usetool(TOOL_BIGERASE);
  pressat(100, 100);
  EXPECT_EQ(at(1, 145, 115), 0);  // radius 30 around (115, 115)
}

TEST_F(Painting, TheSpiralDrawsTwentyOneLinesFromTheStartToThePointerOffsetMinus17To23) {
  usetool(TOOL_SPIRAL);
  drag(300, 300, 400, 350);
  int ends = 0;
  for (int i = -17; i <= 23; i += 2) ends += at(1, 400 + i, 350 + i) != 0;
  EXPECT_EQ(ends, 21);
  EXPECT_EQ(at(1, 400 + 25, 350 + 25), 0);
  EXPECT_EQ(at(1, 400 - 19, 350 - 19 - 1), 0);
  EXPECT_NE(at(1, 300, 300), 0);
}

TEST_F(Painting, ShapesFollowThePointerOnPageZeroAndLandOnTheLayerAtRelease) {
  usetool(TOOL_LINE);
  pointer.pointerx = 100, pointer.pointery = 100;
  input.shapeunderway = 1, input.strokestarted = 1;
  studio.shapestartx = 100, studio.shapestarty = 100;
  backupscreen();
  pointer.pointerx = 200, pointer.pointery = 100;
  paintstep();
  EXPECT_EQ(at(0, 150, 101), pictures.drawingcolours[2]);  // the preview, a line s + 1 thick
  EXPECT_EQ(painted(1), 0);
  pointer.pointerx = 200, pointer.pointery = 300;
  paintstep();
  EXPECT_EQ(at(0, 150, 101), 0);  // the earlier preview is gone
  input.shapeunderway = 0;
  paintstep();
  EXPECT_EQ(at(1, 150, 200), pictures.drawingcolours[2]);
}

// On a wide screen the page has bars beside it, where the pointer reads
// (-1, -1); an absolute pointer (a touch screen, a pen) is not held on the
// page there. A square let go in a bar lands where its preview showed it.
TEST_F(Painting, AShapeLetGoOffThePageLandsWhereItsPreviewWas) {
  for (int tool : {TOOL_SQUARE, TOOL_LINE, TOOL_FILLEDSQUARE}) {
    clearlayers();
    usetool(tool);
    pointer.pointerx = 100, pointer.pointery = 100;
    input.shapeunderway = 1, input.strokestarted = 1;
    studio.shapestartx = 100, studio.shapestarty = 100;
    backupscreen();
    pointer.pointerx = 400, pointer.pointery = 250;
    paintstep();
    pointer.pointerx = -1, pointer.pointery = -1;  // the pointer went into the bar
    input.shapeunderway = 0;
    paintstep();
    input.strokestarted = 0;
    EXPECT_EQ(at(1, 400, 250 + (tool == TOOL_LINE ? 1 : 0)), pictures.drawingcolours[2]) << "tool " << tool;
    EXPECT_EQ(at(1, 10, 50), 0) << "tool " << tool << ": the shape went to the canvas's corner";
  }
}

TEST_F(Painting, SquaresNarrowerThanTheCrayonAreOneThickAndFilledOnesOfNoWidthAreLines) {
  usetool(TOOL_SQUARE);
  drag(100, 100, 102, 200);  // 2 wide, crayon 3
  EXPECT_NE(at(1, 100, 150), 0);
  EXPECT_EQ(at(1, 101, 150), 0);
  usetool(TOOL_SQUARE);
  drag(300, 100, 400, 200);
  EXPECT_NE(at(1, 302, 150), 0);  // sides 3 thick
  EXPECT_EQ(at(1, 303, 150), 0);
  usetool(TOOL_FILLEDSQUARE);
  drag(500, 100, 500, 200);
  EXPECT_EQ(painted(1, 490, 510, 90, 210), 101);
}

TEST_F(Painting, CirclesAndEllipsesUseTheHorizontalDistanceAndAVerticalDragDrawsNothing) {
  for (int tool : {TOOL_FILLEDCIRCLE, TOOL_CIRCLE}) {
    usetool(tool);
    drag(300, 300, 300, 380);
    EXPECT_EQ(painted(1), 0) << tool;
  }
  usetool(TOOL_FILLEDCIRCLE);
  drag(300, 300, 340, 380);
  EXPECT_NE(at(1, 339, 300), 0);
  EXPECT_NE(at(1, 300, 339), 0);
  EXPECT_EQ(at(1, 300, 342), 0);
  // Outside the canvas nothing is drawn at all.
  clearlayers();
  drag(300, 300, 750, 300);
  EXPECT_EQ(painted(1), 0);
  usetool(TOOL_ELLIPSE);
  drag(300, 300, 320, 340);  // r = 20: semi-axes 40 down to 37 by 40
  EXPECT_NE(at(1, 340, 300), 0);
  EXPECT_EQ(at(1, 341, 300), 0);
  EXPECT_NE(at(1, 300, 340), 0);
}

TEST_F(Painting, TheBucketFillsTheLayerWithinTheCanvasButNotFromTheDarkGrey) {
  usetool(TOOL_PAINT);
  pressat(300, 300);
  EXPECT_EQ(painted(1, 0, 739, 45, 555), 740 * 511);
  EXPECT_EQ(painted(1, 0, 799, 0, 44) + painted(1, 740, 799, 45, 599) + painted(1, 0, 739, 556, 599), 0);
  // A pixel of 0x2104 is left alone, and no sound is asked for.
  setactivepage(1);
  kit::setcolour(0x2104);
  kit::fillrect(0, 739, 45, 555);
  pressat(300, 300);
  EXPECT_EQ(at(1, 300, 300), 0x2104);
}

TEST_F(Painting, ThePickedColourAlwaysPaintsEvenWhenItIsBlackOrTheScreensGrey) {
  setactivepage(0);
  kit::setcolour(pictures.colours.grey30);
  kit::fillrect(0, 99, 45, 99);
  kit::setcolour(0);
  kit::fillrect(100, 199, 45, 99);
  usetool(TOOL_DROPPER);
  pressat(50, 60);
  EXPECT_EQ(studio.leftcolour, 30);
  EXPECT_EQ(studio.currenttool, TOOL_CRAYON);
  EXPECT_NE(pictures.drawingcolours[30], 0);
  EXPECT_EQ(pictures.drawingcolours[30], kit::colourvalue(8, 4, 8));
  // With it the crayon paints a dark, visible dot.
  pressat(300, 300);
  EXPECT_NE(at(1, 301, 301), 0);
  // The right button picks the pure black into slot 31, which paints too.
  usetool(TOOL_DROPPER);
  input.leftheld = 0, input.rightheld = 1;
  pointer.pointerx = 150, pointer.pointery = 60;
  paintstep();
  EXPECT_EQ(studio.rightcolour, 31);
  EXPECT_NE(pictures.drawingcolours[31], 0);
}

TEST_F(Painting, GetBrushTakesTheLayerInsideTheOutlineAndStampsItWhereThePreviewShows) {
  usetool(TOOL_FILLEDSQUARE);
  drag(100, 100, 120, 110);
  usetool(TOOL_GETBRUSH);
  drag(99, 99, 121, 111);  // inside: 100-120 x 100-110
  EXPECT_EQ(studio.brushready, 1);
  EXPECT_EQ(pointer.brushpreview, 1);
  EXPECT_EQ(studio.currenttool, TOOL_BRUSH);
  EXPECT_EQ(pointer.brushwidth, 21);
  EXPECT_EQ(pointer.brushheight, 11);
  // The brush pointer (shape 1) clicks 11 pixels right of the pointer; the
  // stamp goes where the preview is drawn, its top-left at the pointer.
  setpointershape(1);
  pressat(400, 300);
  EXPECT_NE(at(1, 400, 301), 0);
  EXPECT_NE(at(1, 420, 311), 0);
  EXPECT_EQ(at(1, 421, 301), 0);
  EXPECT_EQ(at(1, 400, 312), 0);
  EXPECT_EQ(input.paintheld, 0);  // one press stamps once
}

TEST_F(Painting, BrushesOfNoWidthAreNotTakenNorSized) {
  usetool(TOOL_GETBRUSH);
  drag(100, 100, 101, 200);  // no inside
  EXPECT_EQ(studio.brushready, 0);
  drag(100, 100, 100, 100);  // a click
  EXPECT_EQ(studio.brushready, 0);
  usetool(TOOL_FILLEDSQUARE);
  drag(100, 100, 120, 110);
  usetool(TOOL_GETBRUSH);
  drag(99, 99, 121, 111);
  ASSERT_EQ(pointer.brushwidth, 21);
  usetool(TOOL_SIZEBRUSH);
  drag(300, 300, 300, 300);
  EXPECT_EQ(pointer.brushwidth, 21);
  EXPECT_EQ(pointer.brushheight, 11);
  usetool(TOOL_SIZEBRUSH);
  drag(300, 300, 342, 322);
  EXPECT_EQ(pointer.brushwidth, 42);
  EXPECT_EQ(pointer.brushheight, 22);
}

TEST_F(Painting, RotateAndFlipTurnTheBrushImage) {
  usetool(TOOL_FILLEDSQUARE);
  drag(100, 100, 120, 110);
  usetool(TOOL_GETBRUSH);
  drag(99, 99, 121, 111);
  // Mark its bottom-left pixel (buffer rows are bottom row first).
  imagebuffers[3].pixels[0] = 0x1234;
  rotatebrush(0);
  EXPECT_EQ(pointer.brushwidth, 11);
  EXPECT_EQ(pointer.brushheight, 21);
  EXPECT_EQ(imagebuffers[3].pixels[10], 0x1234);  // a counter-clockwise turn: to the bottom-right
  flipbrush();
  EXPECT_EQ(imagebuffers[3].pixels[0], 0x1234);
}

TEST_F(Painting, TheSprayPaintsASpeckleInsideItsCircleAndClearsAboutHalfOfTheCorners) {
  usetool(TOOL_FILLEDSQUARE);
  drag(100, 100, 300, 300);
  usetool(TOOL_SPRAY);
  input.paintbutton = 1;  // right colour, slot 3
  pressat(200, 200);
  int inside = 0, cleared = 0;
  for (int y = 186; y <= 214; ++y)
    for (int x = 186; x <= 214; ++x) {
      inside += at(1, x, y) == pictures.drawingcolours[3];
      cleared += at(1, x, y) == 0;
    }
  EXPECT_GT(inside, 200);
  EXPECT_GT(cleared, 200);
  EXPECT_EQ(painted(1, 150, 184, 150, 184), 35 * 35);  // outside the square: untouched
}

TEST_F(Painting, TypedLettersComeOffOneByOneWithBackspaceAndNeverPastTheStart) {
  studio.oopscounter = 0;
  saveoops();
  usetool(TOOL_TEXT);
  saveoops();  // the tool was chosen
  studio.typingstart = studio.oopscounter;
  input.leftheld = 1;
  pointer.pointerx = 200, pointer.pointery = 200;
  paintstep();  // a press puts the writing position there
  EXPECT_EQ(studio.textx, 200);
  type("/");
  EXPECT_EQ(painted(1), 0);
  EXPECT_EQ(studio.oopscounter, 2);
  type("a");
  const int one = painted(1);
  EXPECT_GT(one, 0);
  type("b");
  EXPECT_GT(painted(1), one);
  EXPECT_EQ(studio.textx, 200 + 2 * textstate.fonts[6].width);
  type("/");
  EXPECT_EQ(painted(1), one);
  type("/");
  EXPECT_EQ(painted(1), 0);
  type("/");
  EXPECT_EQ(studio.oopscounter, 2);
  EXPECT_EQ(keyboard.keytext[0], 0);
  const auto log = troublelog::lines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("oopscounter=2 tooltext=2", 0), 0u) << log.back();
}

TEST_F(Painting, EnterAndTheArrowsMoveTheWritingPosition) {
  usetool(TOOL_TEXT);
  studio.textx = 100, studio.texty = 100;
  const FontEntry& f = textstate.fonts[6];
  type("~");
  type("}");
  EXPECT_EQ(studio.textx, 100 + f.width);
  EXPECT_EQ(studio.texty, 100 + f.height);
  type("[");
  type("{");
  EXPECT_EQ(studio.textx, 100);
  EXPECT_EQ(studio.texty, 100);
  EXPECT_EQ(painted(1), 0);
}

// "Clear" empties the drawing layer after a snapshot and leaves the
// background (page 2) and the border (page 8) as they were.
TEST_F(Painting, ClearEmptiesTheDrawingButKeepsTheBackgroundAndTheBorder) {
  fillpage(2, 0x1234);
  fillpage(8, 0);
  setactivepage(8);
  kit::setcolour(0x4321);
  kit::fillrect(0, 20, 45, 555);
  usetool(TOOL_FILLEDSQUARE);
  drag(100, 100, 300, 300);
  studio.oopscounter = 0;
  cleardrawing();
  EXPECT_EQ(painted(1, 0, 739, 45, 555), 0);
  EXPECT_EQ(painted(2, 0, 799, 0, 599), 800 * 600);
  EXPECT_EQ(at(2, 200, 200), 0x1234);
  EXPECT_EQ(at(8, 10, 200), 0x4321);
  EXPECT_EQ(studio.currenttool, TOOL_CRAYON);
  EXPECT_EQ(studio.oopscounter, 1);
  undooops();  // the drawing comes back
  EXPECT_NE(at(1, 200, 200), 0);
}

using Undo = Painting;

TEST_F(Undo, OopsTakesBackEverythingSinceTheSnapshotThenTheEmptyDrawingThenNothing) {
  studio.oopscounter = 0;
  saveoops();  // the build's empty drawing
  saveoops();  // the crayon chosen
  usetool(TOOL_CRAYON);
  for (int x : {100, 200, 300}) pressat(x, 300);
  ASSERT_GT(painted(1), 0);
  undooops();
  EXPECT_EQ(painted(1), 0);
  EXPECT_EQ(studio.oopscounter, 1);
  undooops();
  EXPECT_EQ(studio.oopscounter, 0);
  undooops();
  EXPECT_EQ(studio.oopscounter, 0);
  EXPECT_TRUE(std::filesystem::exists("Oops1.sav"));
  EXPECT_TRUE(std::filesystem::exists("Oops2.sav"));
}

TEST_F(Undo, PastNineHundredNinetyNineTheNewestSnapshotOverwritesNumber999) {
  usetool(TOOL_CRAYON);
  studio.oopscounter = 997;
  saveoops();  // 998: empty
  pressat(100, 100);
  saveoops();  // 999: one dot
  pressat(200, 100);
  saveoops();  // still 999: two dots
  EXPECT_EQ(studio.oopscounter, 999);
  pressat(300, 100);
  undooops();
  EXPECT_NE(at(1, 201, 101), 0);
  EXPECT_EQ(at(1, 301, 101), 0);
  EXPECT_EQ(studio.oopscounter, 998);
  undooops();
  EXPECT_EQ(painted(1), 0);
  EXPECT_FALSE(std::filesystem::exists("Oops1000.sav"));
}

TEST_F(Undo, SnapshotsHoldOnlyTheCanvasOfTheDrawingLayer) {
  setactivepage(1);
  kit::setcolour(0xFFFF);
  kit::fillrect(0, 799, 0, 599);
  studio.oopscounter = 0;
  saveoops();
  setactivepage(1);
  kit::setcolour(0);
  kit::fillrect(0, 799, 0, 599);
  undooops();
  EXPECT_EQ(painted(1, 0, 739, 45, 555), 740 * 511);
  EXPECT_EQ(painted(1, 0, 799, 0, 44) + painted(1, 740, 799, 0, 599) + painted(1, 0, 799, 556, 599), 0);
}

}  // namespace
