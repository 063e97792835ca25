#pragma once
// The texts and choices the screens leave for the pop-ups and the panels the
// refresh draws: the help picture and the quit question of the screen on
// top, the message of the list pop-up, the system menu's display mode and
// the dinosaur chosen in the look-up.

#include <array>

struct ScreenTexts {
  char currenthelp[64] = {};    // name of the screen's help picture
  char screentitle[120] = {};   // heading of the question panel
  char questiontext[120] = {};  // the question or message of the panels
  std::array<int, 3> answercodes{};  // codes of answers 1 and 2
  char popupmessage[120] = {};  // the message panel's text (state 961)
  int displaymode = 0;          // system menu: 1 scores, 2 help, 3 credits
  int chosendinosaur = 1;       // the look-up's dinosaur number
};
extern ScreenTexts screentexts;

void resetscreentexts();
