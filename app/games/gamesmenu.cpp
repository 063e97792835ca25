// The games menu, state 300: four large buttons, a level asked for the game
// chosen, and the game then put in the menu's place.
#include <cstdio>

#include "core/screentexts.h"
#include "games/gameflow.h"
#include "games/pickmenu.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"

namespace {

// "S" is the key of two buttons: the first (the maze) takes it, so
// Concentration is reached by the pointer only.
constexpr MenuButton kButtons[] = {
    {5, 82, 86, "D", "d", 10, "Tic Tac Toe"},
    {6, 86, 216, "A", "a", 11, "Fruit Splat"},
    {7, 86, 346, "S", "s", 12, "Maze"},
    {8, 157, 452, "S", "s", 8, "Concentration"},
};
constexpr PickMenu kMenu{.state = STATE_GAMESMENU, .title = "Games Menu", .background = "PLAYBK",
                         .introduction = "gamemenu1", .buttons = kButtons, .count = 4};

// The game each button opens.
int gameof(int hotspot) {
  switch (hotspot) {
    case 5: return STATE_TICTACTOE;
    case 6: return STATE_FRUIT;
    case 7: return STATE_MAZE;
    case 8: return STATE_CONCENTRATION;
    default: return 0;
  }
}

// A left click, or either of a button's keys: "d" as well as "D" (the
// second key comes as a right click). The right button itself does nothing.
bool chosenbyleftorkey() { return input.clickkind == 1 || (input.clickkind == 2 && keyboard.keypressed); }

}  // namespace

void gamesmenu() {
  std::snprintf(screentexts.currenthelp, sizeof screentexts.currenthelp, "help3");
  int& phase = staterecord(STATE_GAMESMENU).phase;
  switch (phase) {
    case 0:
      buildpickmenu(kMenu, phase);
      break;
    case 1:
      if (backfromlevelchoice()) {
        phase = 9;
        gamesmenu();
        break;
      }
      if (chosenbyleftorkey() && gameof(input.clickedhotspot)) {
        gameflow.menubutton = input.clickedhotspot;
        phase = 9;
        chooselevel();
        break;
      }
      if (input.currenthotspot == 5 || input.currenthotspot == 6) guidepose();
      break;
    case 9:
      phase = 0;
      gameflow.level = chosenlevel();
      if (const int game = gameof(gameflow.menubutton)) replaceprogramstate(game);
      break;
    case 2:
      phase = 0;
      clearprogramstates();
      break;
    default:
      break;
  }
}

namespace {
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_GAMESMENU, .routine = gamesmenu, .paint = drawguide});
}  // namespace
