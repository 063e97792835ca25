/*
 * Builds a game-offering menu from its PickMenu table. It sets the title and the quit question,
 * adds the standard hotspots, and makes one picture hotspot per button whose clicks lead to the
 * menu's own state. It then loads the pages, shows the guide and dissolves the screen in, leaving
 * the menu in phase 1.
 */
#include "games/pickmenu.h"

#include <cstdio>

#include "core/popups.h"
#include "core/screentexts.h"
#include "games/gameflow.h"
#include "screen/hotspots.h"
#include "screen/pictures.h"
#include "screen/refresh.h"
#include "screen/sprites.h"
#include "screen/states.h"

void buildpickmenu(const PickMenu& menu, int& phase) {
  gameflow.menubutton = 0;
  std::snprintf(screentexts.screentitle, sizeof screentexts.screentitle, "%s", menu.title);
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "Return to Main Menu?");
  // For the quit question, answer 1 leaves and answer 2 stays.
  screentexts.answercodes[1] = ANSWER_LEAVE;
  screentexts.answercodes[2] = ANSWER_STAY;
  standardhotspots();
  for (int i = 0; i < menu.count; ++i) {
    const MenuButton& b = menu.buttons[i];
    makehotspot({.number = b.hotspot, .left = b.left, .top = b.top, .key1 = b.key1, .key2 = b.key2, .kind = 4,
                 .pointershape = 1, .imageindex = b.picture, .leftstate = menu.state, .rightstate = menu.state,
                 .hovertext = b.hovertext, .active = 1, .font = 1, .clicksound = 5});
  }
  // The count is the four standard hotspots plus the buttons, which the table numbers from 5 on.
  hotspotstate.hotspotcount = 4 + menu.count;
  for (int page : {0, 2, 7}) loadpicture(menu.background, page, 0, 0, JPEGMODE);
  loadpicture("ddanim", 3, 0, 0, BMPMODE);
  drawguide();
  dissolvein();
  phase = 1;
  refreshscreen();
  states.refreshneeded = 1;
  speakintroduction(menu.state, menu.introduction);
}

bool backfromlevelchoice() { return gameflow.menubutton != 0; }
