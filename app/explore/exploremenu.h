#pragma once
// The explore menu (state 400): three large buttons lead to the dinosaur
// digging (402, after a level choice), the museum (403) and the card game
// (concentration, 304, after a level choice). The level goes to
// gameflow.level (games/gameflow.h), which both games read. It is built as
// the games menu is (games/pickmenu.h): the guide drawn by the refresh, the
// introduction spoken on the first visit of a run, phase 2 back to the main
// menu. Its keys "M" and "m" are also Change Music's, which comes first, so
// the museum is reached by the pointer only.

void exploremenu();
void paintexploremenu();
