#pragma once
// The image chooser (state 202): a pop-up any studio screen pushes after
// setting `chooserkind`. It shows the entries of its kind as a scrolling grid
// of thumbnails on a stone panel, acts on the entry clicked and pops itself.
//
// Kinds: 1 backgrounds, 2 brushes, 3 saved drawings (load), 4 dinosaurs,
// 5 saved drawings (save, with a new-picture cell), 6 stamps, 7 borders.

#include <array>

#include "base/masterdata.h"
#include "studio/brushfiles.h"

enum ChooserList : int {
  CHOOSE_BACKGROUND = 1,
  CHOOSE_BRUSH = 2,
  CHOOSE_LOADPICTURE = 3,
  CHOOSE_DINOSAUR = 4,
  CHOOSE_SAVEPICTURE = 5,
  CHOOSE_STAMP = 6,
  CHOOSE_BORDER = 7,
};

constexpr int CHOOSERCELLS = 12;  // 4 columns, 3 rows: hotspots 5-16

struct ChooserState {
  int chooserkind = 0;
  int choosercount = 0;
  int chooserfirst = 1;  // entry in the first cell
  int chooserpick = 0;   // entry last picked
  int lastpick = 0;      // entry remembered for the stamps screen (kinds 1, 3, 6)
  int pickedanimal = 0;  // dinosaur picked for the animation editor
  // The file of the last pick of kind 3 (the stamps screen shows it by its own name).
  SavedEntry lastpickfile{};
  int picked = 0;       // the last opening ended with a pick (0: Cancel or nothing to pick)
  int beneath = 0;      // the state the chooser was opened over
  int nothingshown = 0; // 1 while "No images saved" stands for the grid
  std::array<SavedEntry, SAVEDFILES + 2> entries{};  // 1-choosercount
  // Stamp 3 as the master data gives it, kept before the stamps screen's
  // chooser makes table entry 3 the empty stamp: its cell shows "stamp03" whole.
  StampRecord emptystampcell{};
  const char* title = "";  // what the opening is for (shown above the grid)
};
extern ChooserState chooser;

void imagechooser();  // the routine of state 202
void drawchooser();
// The rectangle of cell hotspot 5 + i (i = 0-11).
void chooserfillentries();
// Makes dinosaur k (1-8) the brush with the stamp tool (31); others clear the pick.
void animalbrush(int k);

void resetchooser();
