/*
 * Runs the explore menu one pass at a time, keyed on its state record's phase. Phase 0 builds the
 * three-button pick menu and phase 2 clears the states back to the main menu. Digging and Cards
 * open the level choice first, and the chosen level goes to gameflow.level before the game
 * replaces the menu. The museum replaces the menu at once.
 */
#include "explore/exploremenu.h"

#include <cstdio>

#include "core/screentexts.h"
#include "games/gameflow.h"
#include "games/pickmenu.h"
#include "screen/input.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"

namespace {

// Phases besides 0 (build), 1 (waiting) and 2 (leave).
constexpr int PHASE_CARDSLEVEL = 9;  // back from the level choice for the cards
constexpr int PHASE_DIGLEVEL = 10;   // back from the level choice for the digging

constexpr MenuButton kButtons[] = {
    {5, 86, 86, "D", "d", 14, "Dinosaur Digging"},
    {6, 86, 216, "M", "m", 13, "Museum"},
    {7, 86, 346, "C", "c", 15, "Cards"},
};
constexpr PickMenu kMenu{.state = STATE_EXPLOREMENU, .title = "Explore Menu", .background = "EXPLORBK",
                         .introduction = "explorationgamemenu", .buttons = kButtons, .count = 3};

// Records which game the level is for in both the phase and gameflow.menubutton, so the answer can
// still be routed if the phase is reset while the choice is open.
void asklevel(int& phase, int next, int button) {
  phase = next;
  gameflow.menubutton = button;
  chooselevel();
}

}  // namespace

void exploremenu() {
  std::snprintf(screentexts.currenthelp, sizeof screentexts.currenthelp, "help4");
  int& phase = staterecord(STATE_EXPLOREMENU).phase;
  switch (phase) {
    case 0: buildpickmenu(kMenu, phase); return;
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
  // A focus change can set the phase back to 1 after the choice pops. menubutton then rebuilds the
  // return phase, and the call goes once more through the switch, which now takes the level
  // branch.
  if (backfromlevelchoice()) {
    phase = gameflow.menubutton == 5 ? PHASE_DIGLEVEL : PHASE_CARDSLEVEL;
    exploremenu();
    return;
  }
  if (input.currenthotspot == 5 || input.currenthotspot == 6) guidepose();
  if (input.clickkind == 0 || input.clickedhotspot <= 0) return;
  // The phase is set to 0 first, so the museum and any unlisted hotspot leave the menu to be
  // rebuilt on its next pass.
  phase = 0;
  switch (input.clickedhotspot) {
    case 5: asklevel(phase, PHASE_DIGLEVEL, 5); break;
    case 6: replaceprogramstate(STATE_MUSEUM); break;
    case 7: asklevel(phase, PHASE_CARDSLEVEL, 7); break;
    default: break;  // built again on the next pass
  }
}

void paintexploremenu() { drawguide(); }

namespace {
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_EXPLOREMENU, .routine = exploremenu, .paint = paintexploremenu, .actions = {}});
}  // namespace
