#pragma once
// The menus that offer games (the games menu, state 300, and the explore
// menu, state 400) are built alike: the quit question back to the main menu,
// the standard buttons, large picture buttons from hotspot 5 on, a
// background on pages 0, 2 and 7 with the guide's sheet on page 3, the guide,
// the dissolve, and the menu's introduction on its first visit of a run.
// Each menu keeps its own table of buttons and what a click on one does.

struct MenuButton {
  int hotspot, left, top;
  const char *key1, *key2;
  int picture;  // large picture index
  const char* hovertext;
};

struct PickMenu {
  int state;                 // the menu's own state: the target of its buttons
  const char* title;         // the question panel's heading
  const char* background;    // JPEG on pages 0, 2 and 7
  const char* introduction;  // phrase spoken on the first visit of a run
  const MenuButton* buttons;
  int count;
};

// Phase 0 of such a menu: forgets the button remembered for a level choice,
// builds the menu, shows it and sets phase 1.
void buildpickmenu(const PickMenu& menu, int& phase);

// A button that asks for the level is remembered (gameflow.menubutton) until
// the menu is built again. A menu found in phase 1 with a button remembered
// is back from the level choice: another window taking the focus set its
// phase back to 1 before it could act on the level, and it acts now.
bool backfromlevelchoice();
