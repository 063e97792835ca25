// The games menu, state 300: four large buttons, a level asked for the game
// chosen, and the game then put in the menu's place.
#include <cstdio>

#include "core/popups.h"
#include "core/screentexts.h"
#include "games/gameflow.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pictures.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"

namespace {

struct GameButton {
  int hotspot, left, top;
  const char *key1, *key2;
  int picture;
  const char* hovertext;
  int game;  // the state it opens
};

// "S" is the key of two buttons: the first (the maze) takes it, so
// Concentration is reached by the pointer only.
constexpr GameButton kButtons[] = {
    {5, 82, 86, "D", "d", 10, "Tic Tac Toe", STATE_TICTACTOE},
    {6, 86, 216, "A", "a", 11, "Fruit Splat", STATE_FRUIT},
    {7, 86, 346, "S", "s", 12, "Maze", STATE_MAZE},
    {8, 157, 452, "S", "s", 8, "Concentration", STATE_CONCENTRATION},
};

const GameButton* buttonof(int hotspot) {
  for (const GameButton& b : kButtons)
    if (b.hotspot == hotspot) return &b;
  return nullptr;
}

// A left click, or either of a button's keys: "d" as well as "D" (the
// second key comes as a right click). The right button itself does nothing.
bool chosenbyleftorkey() { return input.clickkind == 1 || (input.clickkind == 2 && keyboard.keypressed); }

void build(int& phase) {
  gameflow.menubutton = 0;
  std::snprintf(screentexts.screentitle, sizeof screentexts.screentitle, "Games Menu");
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "Return to Main Menu?");
  screentexts.answercodes[1] = ANSWER_LEAVE;
  screentexts.answercodes[2] = ANSWER_STAY;
  standardhotspots();
  for (const GameButton& b : kButtons)
    makehotspot({.number = b.hotspot, .left = b.left, .top = b.top, .key1 = b.key1, .key2 = b.key2, .kind = 4,
                 .pointershape = 1, .imageset = 0, .imageindex = b.picture, .leftstate = STATE_GAMESMENU,
                 .rightstate = STATE_GAMESMENU, .hovertext = b.hovertext, .active = 1, .font = 1,
                 .clicksound = 5});
  hotspotstate.hotspotcount = 8;
  for (int page : {0, 2, 7}) loadpicture("PLAYBK", page, 0, 0, JPEGMODE);
  loadpicture("ddanim", 3, 0, 0, BMPMODE);
  drawguide();
  dissolvein();
  phase = 1;
  refreshscreen();
  states.refreshneeded = 1;
  speakintroduction(STATE_GAMESMENU, "gamemenu1");
}

}  // namespace

void gamesmenu() {
  std::snprintf(screentexts.currenthelp, sizeof screentexts.currenthelp, "help3");
  int& phase = staterecord(STATE_GAMESMENU).phase;
  switch (phase) {
    case 0:
      build(phase);
      break;
    case 1:
      if (chosenbyleftorkey() && buttonof(input.clickedhotspot)) {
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
      if (const GameButton* b = buttonof(gameflow.menubutton)) replaceprogramstate(b->game);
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
