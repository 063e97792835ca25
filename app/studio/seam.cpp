/*
 * Holds the shared paint state `paintseam` and, in namespace `seam`, the drawing screen's brush
 * preview, undo snapshots and layer clearing. It also holds the text tool's per-key step.
 * `showbrush` and `dropbrush` work as a pair through `paintseam.brushready` and
 * `pointer.brushpreview`. `paintstep` takes an undo snapshot of the target layer before it draws
 * each typed key.
 */
#include "studio/seam.h"

#include <cstdio>

#include "kit/kit.h"
#include "screen/hotspots.h"
#include "screen/keyboard.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/states.h"
#include "screen/text.h"

PaintSeam paintseam;

namespace seam {

void showbrush() {
  // Any preview already showing is dropped first, so calling this twice leaves one preview.
  if (pointer.brushpreview == 1) dropbrush();
  paintseam.brushready = 1;
  pointer.brushpreview = 1;
  paintseam.currenttool = 4;
  // Hotspot 0 and numbers outside the table are left alone.
  if (pointer.canvashotspot > 0 && pointer.canvashotspot < TOTALHOTSPOTS)
    hotspotstate.hotspots[pointer.canvashotspot].pointershape = 1;
  setpointershape(1);
}

void dropbrush() {
  // Until `showbrush` has set `brushready`, this does nothing.
  if (paintseam.brushready == 0) return;
  pointer.brushpreview = 0;
  paintseam.currenttool = 1;
  states.refreshneeded = 1;
}

void takesnapshot(int page) {
  // One snapshot of the layer being painted, so "OOPS" can bring it back.
  ++paintseam.undocounter;
  char name[32];
  // The counter is raised before naming, so the first snapshot is Oops1.sav.
  std::snprintf(name, sizeof name, "Oops%d.sav", paintseam.undocounter);
  setactivepage(page);
  kit::savepcx(name, 0, 739, 45, 555);
}

void saveoops() { takesnapshot(topstate() == 201 ? 1 : 5); }

void backupscreen() {
  kit::copypagewhole(pages.kitpage[0], pages.kitpage[3]);
}

void clearlayers() {
  // Layers 1-4 are cleared down to row 599 over the full width, but page 0 only over its canvas,
  // keeping the screen's frame.
  for (int p = 1; p <= 4; ++p) {
    setactivepage(p);
    kit::setcolour(0);
    kit::fillrect(0, 799, 45, 599);
  }
  setactivepage(0);
  kit::setcolour(0);
  kit::fillrect(0, 739, 45, 555);
}

void clearwipe() {}

void paintstep() {
  // The text tool: each typed key is drawn at the text position and moves it on.
  if (paintseam.currenttool != 18 || keyboard.keytext[0] == 0) return;
  saveoops();
  setactivepage(topstate() == 201 ? 1 : 5);
  // Positions outside the canvas move to the nearest edge, e.g. x 800 becomes 739 and y 10 becomes
  // 45.
  if (paintseam.textx < 0) paintseam.textx = 0;
  if (paintseam.textx > 739) paintseam.textx = 739;
  if (paintseam.texty < 45) paintseam.texty = 45;
  if (paintseam.texty > 555) paintseam.texty = 555;
  drawtext(1, 0, keyboard.keytext, paintseam.textx, paintseam.texty, 6,
           pictures.drawingcolours[paintseam.leftcolour & 31], -1);
  // The next key goes one font-6 width to the right, or 12 pixels when that font reports no width.
  paintseam.textx += textstate.fonts[6].width > 0 ? textstate.fonts[6].width : 12;
  // The key is used up here, so later passes draw nothing until another key arrives.
  keyboard.keytext[0] = 0;
  states.refreshneeded = 1;
}

void drawfontsample() {}

void printdrawing() {}

}  // namespace seam
