#pragma once
// The title sequence that opens the program.

void titlesequence();
// The frame-step actions of the title: 66 swings the lettering, 67 slides
// the figure along the top band. slot is the firing handler.
void titleswing(int slot);
void titleslide(int slot);
