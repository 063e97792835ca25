#include "games/celebration.h"

#include <cstdio>

#include "core/popups.h"
#include "kit/kit.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/sheets.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "win/win.h"

Celebration celebration;

namespace {

constexpr int PARTYSLOT = 9;  // 142 x 99
constexpr int DANCERW = 95, DANCERH = 71;
constexpr int MOUSEW = 432, MOUSEH = 292;  // the mouse from "mouse2", lower-left (0, 292)

int& phase() { return staterecord(STATE_CELEBRATION).phase; }

// A click or a key waiting to be handled, or a key held down.
bool inputwaiting() {
  return win::peekmessagetype(win::WM_LBUTTONDOWN) || win::peekmessagetype(win::WM_RBUTTONDOWN) ||
         win::peekmessagetype(win::WM_KEYDOWN) || win::keydown(0);
}

void drawframe() {
  celebration.dancerx = randomrange(190, 430);
  celebration.dancery = randomrange(280, 400);
  setactivepage(0);
  kit::moveto(165, 446);
  kit::putimagetrans(imagebuffers[2].pixels, MOUSEW, MOUSEH);
  kit::moveto(290, 350);
  kit::putimagetrans(sheets.windowframes[PARTYSLOT].data(), 142, 99);
  int row = randomrange(2, 3);
  int slot = 8 * row + celebration.column;
  kit::moveto(celebration.dancerx, celebration.dancery);
  kit::putimagetrans(sheets.windowframes[slot].data(), DANCERW, DANCERH);
  present();
  celebration.step = STEP_ADVANCE;
}

// The wait between frames, cycle by cycle so that a click ends it as soon as
// a key does. True when input cut it short.
bool waitbetweenframes() {
  for (int k = 0; k < CELEBRATIONWAIT; ++k) {
    if (waitloop(1) == 1 || inputwaiting()) return true;
  }
  return false;
}

void start() {
  celebration = Celebration{};
  celebration.effectchannel = playsoundnumber(2, 0);
  speak("gamephrase1", 0, 0);
  savepagefile(4, "working21.sav");
  loadpicture("mouse2", 4, 0, 0, BMPMODE);
  GetBuffer(4, 2, 0, MOUSEH, MOUSEW, MOUSEH);
  savescratch(1);
  phase() = 1;
  savehotspots();
  // Clicks do nothing while the dinosaur dances, and no hover balloon comes
  // up over it (the saved hotspots keep their texts).
  for (Hotspot& h : hotspotstate.hotspots) {
    h.leftstate = h.rightstate = STATE_CELEBRATION;
    h.hovertext[0] = '\0';
  }
  resethover();
}

// The click or key that ended the dance goes no further: what of it is still
// queued is handled here and forgotten, and a key still held does not count
// on the screen beneath until it is let go.
void swallowinput() {
  for (win::Message m; win::peekmessage(m, win::PM_BUTTONS) || win::peekmessage(m, win::PM_KEYS);) {
    if (!win::getmessage(m)) break;
    if (m.type == win::WM_QUIT) {  // not ours to take: handed back for the message loop
      win::postquitmessage(m.wparam);
      break;
    }
    win::dispatchmessage(m);
  }
  // Every key-down so far is used up: a hot key acts once per key-down.
  hotspotstate.keydownsseen = keyboard.keydowns;
  keyboard.keytext[0] = '\0';
  keyboard.keypressed = 0;
  input.helprequest = input.optionsrequest = 0;
  input.leftheld = input.rightheld = 0;
}

void finish() {
  phase() = 0;
  present();
  restorescratch(0);
  restorehotspots();
  showpagefile(4, "working21.sav");
  restorescratch(1);
  stopchannel(celebration.effectchannel);
  stopchannel(8);
  if (celebration.endedbyinput) swallowinput();
  input.currenthotspot = input.clickedhotspot = input.clickkind = 0;
  decrementprogramstate();
}

}  // namespace

void celebrate() {
  if (phase() == 0) {
    start();
    return;
  }
  // A click handed over since the last pass, one waiting, or a key: the end.
  if (input.clickkind != 0 || inputwaiting()) {
    celebration.endedbyinput = 1;
    finish();
    return;
  }
  if (celebration.step == STEP_RESTORE) {
    present();
    restorescratch(0);
    celebration.step = STEP_DRAW;
  }
  if (celebration.step == STEP_DRAW) drawframe();
  if (++celebration.column == 3) {
    celebration.column = 0;
    ++celebration.rounds;
  }
  if (celebration.rounds >= CELEBRATIONROUNDS) {
    finish();
    return;
  }
  celebration.step = STEP_RESTORE;
  if (waitbetweenframes()) {
    celebration.endedbyinput = 1;
    finish();
  }
}

void resetcelebration() { celebration = Celebration{}; }

namespace {
[[maybe_unused]] const bool registered = registerscreen({.state = STATE_CELEBRATION, .routine = celebrate});
}  // namespace
