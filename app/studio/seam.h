#pragma once
// What the chooser, the animation editor and the stamps screen take from the
// drawing screen and its tools (studio/drawing.h), and the one operation they
// add to it.

#include "studio/drawing.h"

// An undo snapshot of a given layer: Load Picture takes one of the drawing
// (page 1) while the chooser, not the drawing screen, is on top.
void takesnapshot(int page);
