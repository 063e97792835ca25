#pragma once
// The stamps screen (state 204): four small screens, each a background, a
// saved drawing, a stamp shown enlarged and text typed on its own layer
// (page 5), switched by four screen buttons, and an overview ("Overlay
// mode") of all four side by side. The screens keep their contents for the
// whole run; a saved drawing is kept by its file's own name.

#include <array>

#include "studio/brushfiles.h"

constexpr int STAMPSCREENS = 4;

struct StampsScreen {
  int stampscreen = 0;  // 0 the overview, 1-4 the screen worked on
  std::array<int, STAMPSCREENS + 1> screenbackground{};  // n of "back%d", 0 none
  std::array<SavedEntry, STAMPSCREENS + 1> screenpicture{};  // the drawing file, empty name none
  std::array<int, STAMPSCREENS + 1> screenstamp{};       // n of "stamp%02d", 0 none
  int chooseropener = 0;  // 6, 7 or 16: the button that opened the chooser
  // 1 from opening the chooser until the screen has taken what it gave: a
  // focus change may reset the screen's phase before it is back on top.
  int chooseropen = 0;
};
extern StampsScreen stamps;

void stampsscreen();     // state 204
void drawstampscreen();  // its branch of the refresh
void drawstamp(int k);   // screen k's stamp, enlarged onto page 7
// Screen k's layers composed onto page 3's canvas (the overview's source).
void composescreen(int k);

void resetstamps();
