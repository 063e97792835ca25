#include "explore/exploremenu.h"

#include <cstdio>

#include "base/copytext.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "games/gameflow.h"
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

// Phases besides 0 (build), 1 (waiting) and 2 (leave).
constexpr int PHASE_CARDSLEVEL = 9;  // back from the level choice for the cards
constexpr int PHASE_DIGLEVEL = 10;   // back from the level choice for the digging

struct MenuItem {
  int hotspot, left, top;
  const char *key1, *key2;
  int picture;
  const char* hovertext;
};

constexpr MenuItem kItems[] = {
    {5, 86, 86, "D", "d", 14, "Dinosaur Digging"},
    {6, 86, 216, "M", "m", 13, "Museum"},
    {7, 86, 346, "C", "c", 15, "Cards"},
};

void build(int& phase) {
  copytext(screentexts.screentitle, "Explore Menu");
  copytext(screentexts.questiontext, "Return to Main Menu?");
  screentexts.answercodes[1] = ANSWER_LEAVE;
  screentexts.answercodes[2] = ANSWER_STAY;
  standardhotspots();
  for (const MenuItem& m : kItems)
    makehotspot({.number = m.hotspot, .left = m.left, .top = m.top, .key1 = m.key1, .key2 = m.key2, .kind = 4,
                 .pointershape = 1, .imageindex = m.picture, .leftstate = STATE_EXPLOREMENU,
                 .rightstate = STATE_EXPLOREMENU, .hovertext = m.hovertext, .active = 1, .font = 1,
                 .clicksound = 5});
  hotspotstate.hotspotcount = 7;
  for (int page : {0, 2, 7}) loadpicture("EXPLORBK", page, 0, 0, JPEGMODE);
  loadpicture("ddanim", 3, 0, 0, BMPMODE);
  drawguide();
  dissolvein();
  phase = 1;
  refreshscreen();
  states.refreshneeded = 1;
  speakintroduction(STATE_EXPLOREMENU, "explorationgamemenu");
}

void asklevel(int& phase, int next) {
  phase = next;
  chooselevel();
}

}  // namespace

void exploremenu() {
  copytext(screentexts.currenthelp, "help4");
  int& phase = staterecord(STATE_EXPLOREMENU).phase;
  switch (phase) {
    case 0: build(phase); return;
    case 2:
      phase = 0;
      clearprogramstates();
      return;
    case PHASE_DIGLEVEL:
    case PHASE_CARDSLEVEL: {
      const int next = phase == PHASE_DIGLEVEL ? STATE_DIGGING : STATE_CONCENTRATION;
      phase = 0;
      gameflow.level = chosenlevel();
      replaceprogramstate(next);
      return;
    }
    default: break;
  }
  if (input.currenthotspot == 5 || input.currenthotspot == 6) guidepose();
  if (input.clickkind == 0 || input.clickedhotspot <= 0) return;
  phase = 0;
  switch (input.clickedhotspot) {
    case 5: asklevel(phase, PHASE_DIGLEVEL); break;
    case 6: replaceprogramstate(STATE_MUSEUM); break;
    case 7: asklevel(phase, PHASE_CARDSLEVEL); break;
    default: break;  // built again on the next pass
  }
}

void paintexploremenu() { drawguide(); }

namespace {
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_EXPLOREMENU, .routine = exploremenu, .paint = paintexploremenu, .actions = {}});
}  // namespace
