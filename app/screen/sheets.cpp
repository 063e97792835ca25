#include "screen/sheets.h"

#include "screen/input.h"
#include "screen/buttons.h"
#include "screen/hotspots.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "sound/sound.h"
#include "win/win.h"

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

EventHandler* handlerof(int slot) {
  if (slot < 1 || slot > EVENTHANDLERS) return nullptr;
  return &hotspotstate.handlers[slot];
}

void freehandler(int slot) {
  if (EventHandler* e = handlerof(slot)) e->action = 0;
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

void titleswing(int slot) {
  EventHandler* e = handlerof(slot);
  if (!e) return;
  e->interval = 180;
  e->count = e->count >= 6 ? 1 : e->count + 1;
  static const int rows[] = {0, 140, 254, 368, 482, 368, 254};
  int r = rows[e->count];
  copyblock(0, 0, 405, r, r + 113, 77, 554, 1, 0, 1);
  present();
}

void titleslide(int slot) {
  EventHandler* e = handlerof(slot);
  if (!e) return;
  e->count = e->count >= 6 ? 1 : e->count + 1;
  static const int sx[] = {0, 0, 140, 280, 0, 140, 280};
  static const int sy[] = {0, 1, 1, 1, 70, 70, 70};
  copyblock(0, 0, 799, 0, 100, 0, 100, 4, 0, 0);  // the band back from page 4
  copyblock(0, sx[e->count], sx[e->count] + 140, sy[e->count], sy[e->count] + 69, e->x, e->y, 1, 0, 1);
  e->x -= 5;
  present();
}

void titlesequence() {
  loadpicture("OXL", DISSOLVEPAGE, 0, 0, JPEGMODE);
  win::sleep(125);
  pointer.pointerhidden = 1;

  loadpicture("titlsprt", 3, 0, 0, BMPMODE);
  loadpicture("titlebk", 2, 0, 0, JPEGMODE);
  loadpicture("ttlsprt2", 1, 0, 0, BMPMODE);

  copyblock(0, 0, 405, 140, 253, 77, 554, 1, 2, 1);
  copypage(2, 0);
  copyblock(0, 1, 155, 1, 126, 608, 261, 3, 0, 1);
  present();

  int swing = addeventhandler(66, 0, 0, 0, 0, 0, 0, 799, 100, 0, 0, 0, 0, 0, 0, 1, 1);
  waitforchannel(playsoundnumber(6, 0), 1);

  copyblock(0, 129, 519, 128, 449, 217, 321, 3, 2, 0);
  copypage(2, 0);
  copyblock(0, 1, 127, 128, 298, 671, 170, 3, 0, 1);
  copyblock(0, 157, 311, 1, 126, 608, 261, 3, 0, 1);
  copypage(0, 4);  // the clean title screen that action 67 restores from
  present();

  int roar = playsoundnumber(7, 0);
  speak("hello", 0, 0);

  copypage(2, 0);
  copyblock(0, 1, 127, 128, 298, 671, 170, 3, 0, 1);
  copyblock(0, 313, 467, 1, 126, 608, 261, 3, 0, 1);
  present();
  copypage(2, 0);
  copyblock(0, 1, 127, 128, 298, 671, 170, 3, 0, 1);
  copyblock(0, 469, 623, 1, 126, 608, 261, 3, 0, 1);
  present();

  int slide = addeventhandler(67, 0, 0, 3, 90, 0, 0, 650, 100, 0, 0, 0, 0, 0, 0, 1, 1);
  waitforchannel(roar, 1);
  stopchannel(9);
  waitloop(5);
  waitforchannel(8, 1);

  freehandler(swing);
  freehandler(slide);

  setactivepage(2);
  kit::erase();
  dissolveout();
  pointer.pointerhidden = 0;
}

void resetsheets() { sheets = SheetPictures{}; }

namespace {
[[maybe_unused]] const bool registered =
    registeraction(ACTION_TITLESWING, titleswing) && registeraction(ACTION_TITLESLIDE, titleslide);
}  // namespace
