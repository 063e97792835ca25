#pragma once
// What the stamps screen, the chooser and the animation editor take from the
// drawing screen and its painting tools: the brush, the current tool and
// colours, the text position, undo and the layer operations.

struct PaintSeam {
  int brushready = 0;   // 1 once a brush image exists (image buffer 3)
  int currenttool = 0;  // 4 the brush, 18 text, 31 the stamp tool
  int leftcolour = 2, rightcolour = 3;
  int textx = 0, texty = 0;  // where the text tool writes next
  int typingstart = 0;
  int undocounter = 0;
};
extern PaintSeam paintseam;

// Stand-ins of the drawing screen's operations, under names of their own.
namespace seam {

void showbrush();
void dropbrush();
void saveoops();
// An undo snapshot of a given layer (page 1 the drawing, 5 the stamps screen's text).
void takesnapshot(int page);
void backupscreen();
void clearlayers();
void clearwipe();
void paintstep();
void drawfontsample();
void printdrawing();

}  // namespace seam
