/*
 * Plays the opening title: pictures are loaded onto pages, the screen is composed on page 2 and
 * copied to page 0 before each present, and a clean copy is kept on page 4. Two event handlers,
 * swing and slide, animate while the sequence waits on its sounds, and it frees both before the
 * dissolve. Their actions are bound to these functions during static initialization, before any
 * handler can fire.
 */
#include "core/title.h"

#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "sound/sound.h"
#include "win/win.h"

namespace {

// Slots run from 1 to EVENTHANDLERS; any other slot gives null, which the helpers and both actions
// ignore.
EventHandler* handlerof(int slot) {
  if (slot < 1 || slot > EVENTHANDLERS) return nullptr;
  return &hotspotstate.handlers[slot];
}

void freehandler(int slot) {
  if (EventHandler* e = handlerof(slot)) e->action = 0;
}

}  // namespace

// Each firing steps count from 1 to 6 and back to 1, so r walks 140, 254, 368, 482, 368, 254 and
// the lettering rocks; a count of 6 becomes 1, copying rows 140 to 253.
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

// count picks one of six frames, 140 wide and 70 high, from a grid at x 0, 140, 280 and y 1 or 70;
// each firing then moves the figure 5 pixels left.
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

  int swing = addeventhandler({.action = ACTION_TITLESWING, .x = 799, .y = 100, .unique = 1, .whilewaiting = 1});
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

  int slide = addeventhandler({.action = ACTION_TITLESLIDE, .due = 3, .interval = 90, .x = 650, .y = 100, .unique = 1,
                               .whilewaiting = 1});
  waitforchannel(roar, 1);
  stopchannel(9);
  waitloop(5);
  waitforchannel(8, 1);

  // Setting the action to 0 empties each slot.
  freehandler(swing);
  freehandler(slide);

  setactivepage(2);
  kit::erase();
  dissolveout();
  pointer.pointerhidden = 0;
}

namespace {
[[maybe_unused]] const bool registered =
    registeraction(ACTION_TITLESWING, titleswing) && registeraction(ACTION_TITLESLIDE, titleslide);
}  // namespace
