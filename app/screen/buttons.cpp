/*
 * Draws one button picture, cut from the sheets, onto page 0 with its lower-left corner at (x, y).
 * State 2 picks the highlighted slot, 20 further on for large pictures and 72 for small ones. A
 * small button that reaches the right or bottom edge is drawn with the clipped routine inside a
 * full-screen clip window.
 */
#include "screen/buttons.h"

#include "screen/pages.h"

ButtonPictures buttonpictures;

void drawpicture(int n, int set, int x, int y, int s) {
  if (n < 0 || n > 100) return;
  if (s != 1 && s != 2) s = 1;
  setactivepage(0);
  kit::moveto(x, y);
  if (set == 0) {
    // For example, n = 3 with s = 2 gives slot 23. Any n of 40 or more gives a slot past the 40
    // large pictures and draws nothing.
    int slot = n + 20 * (s - 1);
    if (slot >= static_cast<int>(buttonpictures.largepictures.size())) return;
    kit::putimagetrans(buttonpictures.largepictures[slot].data(), LARGEPICTURE, LARGEPICTURE);
    return;
  }
  if (set != 1) return;
  int slot = n + 72 * (s - 1);
  if (slot >= static_cast<int>(buttonpictures.smallbuttons.size())) return;
  const kit::Pixel* picture = buttonpictures.smallbuttons[slot].data();
  // The previous clip window is saved and put back afterwards, so callers keep their own clipping.
  if (y >= 600 || x + SMALLBUTTONW >= 800) {
    int minx, maxx, miny, maxy;
    kit::getclip(minx, maxx, miny, maxy);
    kit::setclip(0, 799, 0, 599);
    kit::putimagetransclip(picture, SMALLBUTTONW, SMALLBUTTONH);
    kit::setclip(minx, maxx, miny, maxy);
  } else {
    kit::putimagetrans(picture, SMALLBUTTONW, SMALLBUTTONH);
  }
}
