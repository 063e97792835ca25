#pragma once
// The explore menu (state 400): three large buttons lead to the dinosaur
// digging (402, after a level choice), the museum (403) and the card game
// (concentration, 304, after a level choice). It follows the menu pattern of
// core/mainmenu.h: built in phase 0, the guide drawn by the refresh, the
// introduction spoken on the first visit of a run, phase 2 back to the main
// menu. Its keys "M" and "m" are also Change Music's, which comes first, so
// the museum is reached by the pointer only.

void exploremenu();
void paintexploremenu();

// The level choice every game with levels asks first: " Play Level " with
// " Easy ", " Medium " and " Hard " (large pictures 16, 17, 18).
void fillexplorelevels();

// The level chosen for the digging or the cards: 1 Easy, 2 Medium, 3 Hard.
extern int explorelevel;
