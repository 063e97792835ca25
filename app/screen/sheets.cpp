#include "screen/sheets.h"

#include "screen/buttons.h"
#include "screen/pages.h"
#include "screen/pictures.h"

SheetPictures sheets;

namespace {

// A width x height cell of the active page whose lower-left corner is (x, y).
void cut(kit::Pixel* into, int x, int y, int width, int height) {
  kit::moveto(x, y);
  kit::getimage(into, width, height);
}

// Draws a sheet onto page 0 at (0, 0) and makes page 0 active for cutting.
void sheet(const char* name) {
  loadpicture(name, 0, 0, 0, BMPMODE);
  setactivepage(0);
}

// The large pictures of one icon sheet: nine cells on the left half into
// slots first + k, their partners on the right half into slots first + 20 + k.
void bigicons(const char* name, int first) {
  sheet(name);
  for (int k = 0; k <= 8; ++k) {
    int c = k % 3, r = k / 3;
    cut(buttonpictures.largepictures[first + k].data(), 125 * c, 124 + 125 * r, LARGEPICTURE, LARGEPICTURE);
    cut(buttonpictures.largepictures[first + 20 + k].data(), 375 + 125 * c, 124 + 125 * r, LARGEPICTURE,
        LARGEPICTURE);
  }
}

}  // namespace

void loadsheets() {
  sheet("winanim");
  for (int k = 0; k <= 7; ++k)
    cut(sheets.windowframes[k].data(), 199 * (k % 4), k < 4 ? 109 : 288, WINDOWFRAMEW, WINDOWFRAMEH);
  for (int k = 0; k <= 3; ++k) cut(sheets.windowframes[8 + k].data(), 22 + 200 * k, 420, 142, 99);
  for (int k = 0; k <= 7; ++k) cut(sheets.windowframes[16 + k].data(), 96 * k, 526, 95, 71);
  for (int k = 0; k <= 7; ++k) cut(sheets.windowframes[24 + k].data(), 96 * k, 599, 95, 71);

  sheet("ddanim");
  for (int k = 0; k <= 5; ++k)
    cut(sheets.ddanimframes[k].data(), 186 + 132 * (k % 3), k < 3 ? 346 : 473, DDANIMW, DDANIMH);

  sheet("cursors");
  for (int k = 0; k < POINTERSHAPES; ++k) cut(sheets.pointershapes[k].data(), 2, 31 + 32 * k, POINTERW, POINTERH);

  sheet("misc");
  cut(sheets.smallmark.data(), 624, 33, 16, 16);
  cut(sheets.balloons[1].data(), 509, 155, BALLOONW, BALLOONH);
  cut(sheets.balloons[2].data(), 509, 241, BALLOONW, BALLOONH);

  loadpicture("bigstone", 5, 0, 0, BMPMODE);  // stays on page 5 whole

  bigicons("bigicon1", 0);
  bigicons("bigicon2", 9);
  // Large picture 18 (the level choice's " Hard ") and its partner 38: a
  // fourth row under the second sheet's nine cells, which nothing else cuts.
  cut(buttonpictures.largepictures[18].data(), 0, 499, LARGEPICTURE, LARGEPICTURE);
  cut(buttonpictures.largepictures[38].data(), 375, 499, LARGEPICTURE, LARGEPICTURE);

  sheet("smllicon");
  for (int k = 0; k <= 7; ++k)
    cut(sheets.smallframes[k].data(), 6 + 55 * (k % 4), k < 4 ? 524 : 567, SMALLFRAMEW, SMALLFRAMEH);
  cut(sheets.pot.data(), 686, 64, 34, 40);
  for (int j = 0; j <= 69; ++j) {
    int c = j / 6, i = j % 6;
    cut(buttonpictures.smallbuttons[j].data(), 54 * c, 39 + 80 * i, SMALLBUTTONW, SMALLBUTTONH);
    cut(buttonpictures.smallbuttons[72 + j].data(), 54 * c, 79 + 80 * i, SMALLBUTTONW, SMALLBUTTONH);
  }
}

void resetsheets() { sheets = SheetPictures{}; }
