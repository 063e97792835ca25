/*
 * Runs the main menu state from its state record's phase. Phase 0 builds the screen and may push
 * the spoken introduction. Phase 20 follows up once the introduction ends. Later passes drive the
 * guide while the pointer is over an item and open the clicked item's state. One table, kItems,
 * drives both the making of the three item hotspots and the lookup of clicks.
 */
#include "core/mainmenu.h"

#include <cstdio>

#include "base/copytext.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pictures.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/speechwait.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"

namespace {

// One picture button: its hotspot number, position, two hot keys, picture index, hover text and
// the state a click opens.
struct MenuItem {
  int hotspot, left, top;
  const char *key1, *key2;
  int picture;
  const char* hovertext;
  int opens;
};

constexpr MenuItem kItems[] = {
    {5, 201, 169, "D", "d", 1, "Create Drawings", 200},
    {6, 114, 441, "G", "g", 2, "Play Games", 300},
    {7, 504, 106, "E", "e", 3, "Exploring", 400},
};

// Null for any hotspot that is not one of the three items.
const MenuItem* itemof(int hotspot) {
  for (const MenuItem& m : kItems)
    if (m.hotspot == hotspot) return &m;
  return nullptr;
}

// The slot of the guide's handler, action 31.
int guideslot() {
  // 0 when no handler has action 31.
  for (int s = 1; s <= EVENTHANDLERS; ++s)
    if (hotspotstate.handlers[s].action == 31) return s;
  return 0;
}

void build(int& phase) {
  copytext(screentexts.screentitle, "Quillbee");
  copytext(screentexts.questiontext, "Quit playing?");
  screentexts.answercodes[1] = ANSWER_QUIT;
  screentexts.answercodes[2] = ANSWER_STAY;
  standardhotspots();
  for (const MenuItem& m : kItems)
    makehotspot(m.hotspot, m.left, m.top, 0, 0, m.key1, m.key2, 4, 1, 0, 0, m.picture, 100, 100, 0, m.hovertext, "",
                "", 0, 0, 1, 1, 5);
  // The standard hotspots plus items 5 to 7, so hotspots 1 to 7 are in use.
  hotspotstate.hotspotcount = 7;
  loadpicture("mainmenu", 0, 0, 0, JPEGMODE);
  loadpicture("mainmenu", 2, 0, 0, JPEGMODE);
  loadpicture("mmsprite", 3, 0, 0, BMPMODE);
  // The guide's handler, action 31 owned by state 100, which guideslot later finds by its action.
  addeventhandler(31, 100, 1, 3, 360, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
  dissolvein();
  copyblock(1, 1, 137, 1, 61, 485, 426, 3, 0, 1);  // the guide in its first pose
  phase = 1;
  refreshscreen();
  states.refreshneeded = 1;
  StateRecord& r = staterecord(100);
  // introspoken stays 1 for the rest of the run, so coming back to the menu skips the
  // introduction. Phase 20 marks that the second phrase is still pending once the speech wait
  // state pops.
  if (r.introspoken == 0) {
    speak("mainmenu1", 0, 0);
    incrementprogramstate(SPEECHWAITSTATE);
    r.introspoken = 1;
    phase = 20;
  }
}

}  // namespace

void mainmenu() {
  copytext(screentexts.currenthelp, "help1");
  int& phase = staterecord(100).phase;
  if (phase == 0) {
    build(phase);
    return;
  }
  if (phase == 20) {
    phase = 1;
    // A phrase that ran to its end is followed by the second; a click that
    // cut it short is acted on at once instead.
    if (states.speechinterrupted == 0) {
      speak("mainmenu2", 0, 0);
      incrementprogramstate(SPEECHWAITSTATE);
      return;
    }
  }
  // While the pointer is over any item, the guide is driven through its handler slot.
  if (itemof(input.currenthotspot)) mainmenuguide(guideslot());
  // The item's state is pushed above the main menu, so the menu is found again when it pops.
  if (input.clickkind != 0)
    if (const MenuItem* m = itemof(input.clickedhotspot)) incrementprogramstate(m->opens);
}

namespace {
[[maybe_unused]] const bool registered = registerscreen(
    {.state = STATE_MAINMENU, .routine = mainmenu, .actions = {{ACTION_MAINMENUGUIDE, mainmenuguide}}});
}  // namespace
