/*
 * Repaints the variable parts of the screen. paintscreen clears the refresh flag, puts the canvas
 * corners in order, and runs the top state's registered paint branch on page 0, except when that
 * state's phase is 0 or 5. refreshscreen then draws the hotspots and presents, so a present
 * happens even when no branch drew.
 */
#include "screen/refresh.h"

#include <algorithm>

#include "screen/hotspots.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/sheets.h"
#include "screen/sprites.h"
#include "screen/states.h"

CanvasRect canvasrect;

namespace {
void normalisecanvas() {
  if (canvasrect.cminx > canvasrect.cmaxx) std::swap(canvasrect.cminx, canvasrect.cmaxx);
  if (canvasrect.cminy > canvasrect.cmaxy) std::swap(canvasrect.cminy, canvasrect.cmaxy);
}

}  // namespace

void drawposeframe(int x, int y, int restore) {
  if (restore == 1) copyblock(0, 44, 174, 331, 457, x, y, 4, 0, 0);
  // Pose numbers outside 0-5 are clamped to the nearest frame, so a bodypose of 7 draws frame 5
  // and -1 draws frame 0.
  int slot = std::clamp(sprites.bodypose, 0, 5);
  setactivepage(0);
  kit::moveto(x, y);
  kit::putimagetrans(sheets.ddanimframes[slot].data(), DDANIMW, DDANIMH);
}

void paintscreen() {
  // The flag is cleared before the phase check, so an early return also leaves it at 0.
  states.refreshneeded = 0;
  normalisecanvas();
  const int state = topstate();
  const int phase = staterecord(state).phase;
  if (phase == 0 || phase == 5) return;
  setactivepage(0);  // the texts of the branches go where the page is active
  if (const ScreenEntry* screen = findscreen(state); screen && screen->paint) screen->paint();
}

void refreshscreen() {
  paintscreen();
  drawhotspots();
  present();
}

void resetrefresh() { canvasrect = CanvasRect{}; }
