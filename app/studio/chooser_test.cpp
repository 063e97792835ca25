// The image chooser: its grid and scrolling, the new-picture cell, the empty
// list, and what a pick of each kind does to the screen beneath.
#include <filesystem>

#include "studio/studiotest.h"

namespace {

class Chooser : public studiotest::Studio {
 protected:
  // The chooser opened over `beneath` for a kind and built.
  void open(int beneath, int kind) {
    onstack({200, beneath, STATE_IMAGECHOOSER});
    chooser.chooserkind = kind;
    studio.chooserkind = kind;  // the drawing screen names it in its own state
    pass();
  }
  void manyfiles(int n) {
    for (int k = 1; k <= n; ++k) savesfile(("USR" + std::to_string(k) + ".usr").c_str(), "x");
  }
};

TEST_F(Chooser, SavePictureShowsTheFilesAndANewPictureCell) {
  manyfiles(3);
  open(STATE_DRAWING, CHOOSE_SAVEPICTURE);
  ASSERT_EQ(topstate(), STATE_IMAGECHOOSER);
  EXPECT_EQ(chooser.choosercount, 4);
  EXPECT_STREQ(chooser.entries[4].name, "");
  EXPECT_EQ(hotspotstate.hotspotcount, 16);
  EXPECT_EQ(hotspotstate.hotspots[2].left, 900);  // Quit of the screen beneath is out of play
  EXPECT_STREQ(hotspotstate.hotspots[5].hovertext, "Select Image");
  EXPECT_EQ(hotspotstate.hotspots[16].right, 190 + 375);
  EXPECT_EQ(hotspotstate.hotspots[16].bottom, 190 + 250);
  // The new-picture cell is dark grey with its words; an empty cell shows the panel only.
  const kit::Pixel* p = pixelsof(0);
  EXPECT_EQ(p[75 * 800 + 450], pictures.colours.grey30);  // cell 4: x 445-565, y 70-190

  // A click on an empty cell picks the last entry: a new file.
  paintcanvas(1, 4);
  clickpass(12);
  EXPECT_EQ(topstate(), STATE_DRAWING);
  EXPECT_TRUE(std::filesystem::exists("saves/USR4.usr"));
  EXPECT_EQ(hotspotstate.hotspots[2].left, 0);  // the table beneath is back
  EXPECT_EQ(pages.scratchdepth, 0);
}

TEST_F(Chooser, SavingOverAnExistingEntryReplacesThatFile) {
  manyfiles(2);
  open(STATE_DRAWING, CHOOSE_SAVEPICTURE);
  paintcanvas(1, 8);
  clickpass(6);
  EXPECT_GT(readsaves("USR2.usr").size(), 128u);
  EXPECT_FALSE(std::filesystem::exists("saves/USR3.usr"));
}

TEST_F(Chooser, EmptyListsSayNoImagesSavedAndChangeNothing) {
  for (int kind : {CHOOSE_LOADPICTURE, CHOOSE_BRUSH}) {
    std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "Exit Drawing Area?");
    open(STATE_DRAWING, kind);
    ASSERT_EQ(topstate(), STATE_MESSAGE) << kind;
    EXPECT_STREQ(screentexts.questiontext, "No images saved");
    EXPECT_STREQ(popups.savedquestion, "Exit Drawing Area?");
    decrementprogramstate();  // the message answered
    pass();
    EXPECT_EQ(topstate(), STATE_DRAWING);
    EXPECT_EQ(staterecord(STATE_IMAGECHOOSER).phase, 0);
    EXPECT_EQ(chooser.picked, 0);
  }
  // Saving always has the new-picture cell.
  open(STATE_DRAWING, CHOOSE_SAVEPICTURE);
  EXPECT_EQ(topstate(), STATE_IMAGECHOOSER);
  EXPECT_EQ(chooser.choosercount, 1);
}

TEST_F(Chooser, ScrollingMovesByRowsAndStopsAtTheEnds) {
  manyfiles(30);
  open(STATE_DRAWING, CHOOSE_LOADPICTURE);
  ASSERT_EQ(chooser.choosercount, 30);
  std::vector<int> firsts;
  for (int k = 0; k < 9; ++k) {
    clickpass(4, k % 2 ? 2 : 1);  // either button scrolls
    firsts.push_back(chooser.chooserfirst);
  }
  EXPECT_EQ(firsts, (std::vector<int>{5, 9, 13, 17, 21, 25, 29, 30, 30}));
  chooser.chooserfirst = 2;
  clickpass(1);
  EXPECT_EQ(chooser.chooserfirst, 1);
  clickpass(1);
  EXPECT_EQ(chooser.chooserfirst, 1);
  // In the cells: entries 1-12 in number order.
  EXPECT_STREQ(chooser.entries[10].name, "USR10.usr");
}

TEST_F(Chooser, LoadPictureTakesAnUndoSnapshotSoOopsBringsTheDrawingBack) {
  paintcanvas(1, 21);
  ASSERT_TRUE(saveregion(1, 0, 739, 45, 555, "USR3.usr"));
  paintcanvas(1, 77);  // the drawing on the screen now
  paintcanvas(4, 77);
  savesfile("USR1.usr", "x");
  open(STATE_DRAWING, CHOOSE_LOADPICTURE);
  const int before = studio.oopscounter;
  clickpass(6);  // the second entry, USR3.usr
  EXPECT_EQ(topstate(), STATE_DRAWING);
  EXPECT_EQ(studio.oopscounter, before + 1);
  // The snapshot holds the drawing that was replaced.
  fillpage(5, 0);
  setactivepage(5);
  kit::moveto(0, 45);
  char oops[32];
  std::snprintf(oops, sizeof oops, "Oops%d.sav", studio.oopscounter);
  ASSERT_EQ(kit::showpcx(oops, 0), 0);
  EXPECT_TRUE(samecanvas(5, 4));
  // And page 1 shows the loaded file.
  paintcanvas(4, 21);
  EXPECT_TRUE(samecanvas(1, 4));
  EXPECT_EQ(chooser.lastpick, 2);
  EXPECT_STREQ(chooser.lastpickfile.name, "USR3.usr");
  EXPECT_EQ(chooser.lastpickfile.number, 3);
}

TEST_F(Chooser, CancelPicksNothing) {
  manyfiles(2);
  open(STATE_STAMPS, CHOOSE_LOADPICTURE);
  clickpass(3);
  EXPECT_EQ(topstate(), STATE_STAMPS);
  EXPECT_EQ(chooser.picked, 0);
  EXPECT_EQ(chooser.lastpick, 0);
}

TEST_F(Chooser, ABrushPickBecomesTheBrushAtPointer) {
  for (int i = 0; i < 20 * 10; ++i) imagebuffers[3].pixels[i] = static_cast<kit::Pixel>(7 + i);
  pointer.brushwidth = 20;
  pointer.brushheight = 10;
  studio.brushready = 1;
  ASSERT_TRUE(savebrush());
  studio.brushready = 0;
  pointer.brushwidth = pointer.brushheight = 0;
  open(STATE_DRAWING, CHOOSE_BRUSH);
  clickpass(5);
  EXPECT_EQ(pointer.brushwidth, 20);
  EXPECT_EQ(pointer.brushheight, 10);
  EXPECT_EQ(pointer.brushpreview, 1);
  EXPECT_EQ(studio.brushready, 1);
  EXPECT_EQ(imagebuffers[3].pixels[0], 7);
}

TEST_F(Chooser, KindsOfFixedListsAndTheStampsScreensEmptyStamp) {
  master.stampcount = 3;
  for (int k = 1; k <= 3; ++k) master.stamps[k].width = master.stamps[k].height = 150;
  open(STATE_DRAWING, CHOOSE_STAMP);
  EXPECT_EQ(chooser.choosercount, 2);
  clickpass(3);
  std::snprintf(master.stamps[3].name, sizeof master.stamps[3].name, "None");
  for (int opening = 1; opening <= 2; ++opening) {
    open(STATE_STAMPS, CHOOSE_STAMP);
    EXPECT_EQ(chooser.choosercount, 3);
    EXPECT_EQ(master.stamps[3].width, 5);
    // The empty stamp's cell keeps the picture's own size, at every opening.
    EXPECT_EQ(chooser.emptystampcell.width, 150) << opening;
    clickpass(7);
    EXPECT_EQ(chooser.lastpick, 3);
    EXPECT_EQ(pointer.brushpreview, 0);  // over the stamps screen a stamp is only remembered
  }

  master.dinosaurcount = 8;
  open(STATE_ANIMATION, CHOOSE_DINOSAUR);
  EXPECT_EQ(chooser.choosercount, 8);
  clickpass(3);
  open(STATE_DRAWING, CHOOSE_BORDER);
  EXPECT_STREQ(chooser.entries[2].name, "border2");
  clickpass(3);
  open(STATE_DRAWING, CHOOSE_BACKGROUND);
  clickpass(6);
  EXPECT_EQ(chooser.lastpick, 2);
  EXPECT_EQ(sound.naturebackground, 2);
}

TEST_F(Chooser, AnimalBrushTakesOnlyDinosaursOneToEight) {
  master.dinosaurcount = 8;
  master.dinosaurs[3].width = 230;
  master.dinosaurs[3].height = 150;
  animalbrush(3);
  EXPECT_EQ(pointer.brushwidth, 230);
  EXPECT_EQ(pointer.brushheight, 150);
  EXPECT_EQ(studio.currenttool, 31);
  chooser.pickedanimal = 3;
  animalbrush(9);
  EXPECT_EQ(chooser.pickedanimal, 0);
  EXPECT_EQ(pointer.brushpreview, 0);
}

}  // namespace
