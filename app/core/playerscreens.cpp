/*
 * Runs the player selection, system menu, lookup, options and music change states. Each routine is
 * called on every pass while its state is on top and works from its own state record's phase:
 * phase 0 builds hotspots and pictures, later phases act on clicks, and closing pops the state and
 * gives back what it covered. The system menu and the options save the screen beneath's hotspots,
 * scratch page and pages 3, 4 and 7 on opening and restore them on closing. Lookup, which opens
 * over the system menu, does the same under its own file names so the system menu's copies
 * survive. The registrations at the end tie each state to its routine and its panel.
 */
#include "core/playerscreens.h"

#include <cstdio>
#include <cstring>

#include "base/copytext.h"
#include "base/masterdata.h"
#include "base/players.h"
#include "core/panels.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/speechwait.h"
#include "screen/states.h"
#include "sound/sound.h"

// Keeps the slot of the typing-mark handler between passes. resetplayerscreens sets it back to 0.
PlayerScreens playerscreens;

namespace {

constexpr int CHOSENBUTTON = 40;  // small button of the chosen player
constexpr int PLAYERBUTTON = 34;  // small button of the others

// A reference, so assigning to it changes the state record itself.
int& phaseof(int state) { return staterecord(state).phase; }

// The state below the top; 0 when the top is the bottom entry.
int statebeneath() { return states.counter > 0 ? states.stack[states.counter - 1] : 0; }

// The system menu and the options open only over the main menus, the
// drawing studio's screens, the games and the exploration screens.
bool overamenuscreen() {
  static const int screens[] = {STATE_MAINMENU, STATE_CREATEMENU,    STATE_DRAWING,     STATE_ANIMATION,
                                STATE_STAMPS,   STATE_GAMESMENU,     STATE_TICTACTOE,   STATE_FRUIT,
                                STATE_MAZE,     STATE_CONCENTRATION, STATE_EXPLOREMENU, STATE_DIGGING,
                                STATE_MUSEUM};
  // The state beneath is checked because this state is itself on top while its routine runs. A
  // stack with one entry gives 0, which matches none of the screens.
  int beneath = statebeneath();
  for (int s : screens)
    if (s == beneath) return true;
  return false;
}

// The eight player slots.
bool isplayer(int n) { return n >= 1 && n <= 8; }

// The pages a pop-up screen draws over, parked in the named files.
void savepages(const char* page3, const char* page4, const char* page7) {
  // The same names are handed to showpages when the pop-up closes, which brings the covered pages
  // back.
  savepagefile(3, page3);
  savepagefile(4, page4);
  savepagefile(7, page7);
}
void showpages(const char* page3, const char* page4, const char* page7) {
  showpagefile(3, page3);
  showpagefile(4, page4);
  showpagefile(7, page7);
}

// A small-button hotspot of the system screens: kind 4, pointer 1, extra 1,
// font 1, click sound 4, clicks handled by the screen itself.
void systembutton(int number, int left, int top, const char* key1, const char* key2, int button, int state,
                  const char* hovertext) {
  makehotspot({.number = number, .left = left, .top = top, .key1 = key1, .key2 = key2, .kind = 4, .pointershape = 1,
               .imageset = 1, .imageindex = button, .leftstate = state, .rightstate = state, .extra = 1,
               .hovertext = hovertext, .active = 1, .font = 1, .clicksound = 4});
}

// Name typing, phase 9: one key-down message types one character.
void typeaname(Hotspot& h) {
  // With no key this pass, only the hotspots are redrawn.
  const char* key = keyboard.keytext;
  if (key[0] == '\0') {
    drawhotspots();
    return;
  }
  std::size_t length = std::strlen(h.caption);
  // "/" deletes the last character, "~" or "`" ends the typing, bracket keys are ignored, and any
  // other key text is appended up to NAMELENGTH. For example, "Ann" and the key "e" give "Anne".
  if (std::strcmp(key, "/") == 0) {
    if (length > 0) h.caption[length - 1] = '\0';
  } else if (std::strcmp(key, "~") == 0 || std::strcmp(key, "`") == 0) {
    phaseof(STATE_PLAYERSELECTION) = 1;
    keyboard.texttyping = 0;
    // The key-down that ended the typing was seen by this pass's hot-key
    // route, so it is not also a press of "Play".
  } else if (std::strcmp(key, "{") != 0 && std::strcmp(key, "}") != 0 && std::strcmp(key, "[") != 0 &&
             std::strcmp(key, "]") != 0) {
    for (const char* c = key; *c && length < NAMELENGTH; ++c) h.caption[length++] = *c;
    h.caption[length] = '\0';
  }
  // The key is used up here so that it is not typed again on the next pass.
  keyboard.keytext[0] = '\0';
  refreshscreen();
  drawhotspots();
}

void leaveplayerselection() {
  // The handler is freed before its slot is forgotten. Freeing it stops the cursor's blinking.
  freeeventhandler(playerscreens.typinghandler);
  playerscreens.typinghandler = 0;
  keyboard.texttyping = 0;
  // Typed names reach the player table only here, when the selection is left.
  for (int k = 1; k <= 8; ++k)
    copytext(players.table[k].name, hotspotstate.hotspots[k].caption);  // typed names are at most NAMELENGTH
  clearprogramstates();
  // The chosen player becomes the last player, and loadcurrentplayer runs once currentplayer and
  // the table names are final.
  players.settings.lastplayer = players.currentplayer;
  loadcurrentplayer();
  // Phase 0 makes the next visit rebuild the screen from the beginning.
  phaseof(STATE_PLAYERSELECTION) = 0;
  replaceprogramstate(STATE_MAINMENU);
  restorescratch(1);
  states.refreshneeded = 1;
}

}  // namespace

void playerselection() {
  int& phase = phaseof(STATE_PLAYERSELECTION);
  if (phase == 0) {
    // The blinking cursor's handler belongs to this state and is tied to phase 9, the typing
    // phase.
    playerscreens.typinghandler = addeventhandler({.action = ACTION_TYPINGMARK, .ownerstate = STATE_PLAYERSELECTION,
                                                   .phase = 9, .interval = 180, .x = 799, .y = 100, .unique = 1});
    // Only a damaged settings file holds another number.
    players.currentplayer = isplayer(players.settings.lastplayer) ? players.settings.lastplayer : 1;
    // Players 1 to 4 sit in the left column at x 170 and players 5 to 8 in the right column at x
    // 392, with rows at y 155, 196, 237 and 278. Player 6, for example, sits at 392, 196.
    for (int k = 1; k <= 8; ++k) {
      int left = k <= 4 ? 170 : 392;
      int top = 155 + 41 * ((k - 1) % 4);
      makehotspot({.number = k, .left = left, .top = top, .kind = 4, .pointershape = 1, .imageset = 1,
                   .imageindex = PLAYERBUTTON, .leftstate = STATE_PLAYERSELECTION, .rightstate = STATE_PLAYERSELECTION,
                   .extra = 1, .caption = players.table[k].name, .active = 1, .font = 2, .clicksound = 4});
    }
    // Set after all eight buttons exist, so only the current player's button shows the chosen
    // image.
    hotspotstate.hotspots[players.currentplayer].imageindex = CHOSENBUTTON;
    makehotspot({.number = 9, .left = 330, .top = 324, .key1 = "~", .kind = 4, .pointershape = 1, .imageset = 1,
                 .imageindex = 45, .leftstate = STATE_PLAYERSELECTION, .rightstate = STATE_PLAYERSELECTION, .extra = 1,
                 .hovertext = "Play", .active = 1, .font = 2, .clicksound = 4});
    hotspotstate.hotspotcount = 9;
    loadpicture("mouse2", 4, 0, 0, BMPMODE);
    phase = 1;
    refreshscreen();
    speak("selectname", 0, 0);
    // The spoken prompt runs in a wait state pushed above this one, and the clicks are handled
    // once it pops.
    incrementprogramstate(SPEECHWAITSTATE);
    return;
  }
  if (input.clickkind != 0) {
    int n = input.clickedhotspot;
    // A player clicked in phase 1 or 9 takes the highlight from the previous one and becomes
    // current. Typing then goes to that player's caption from this same pass on.
    if (isplayer(n) && (phase == 1 || phase == 9)) {
      hotspotstate.hotspots[players.currentplayer].imageindex = PLAYERBUTTON;
      hotspotstate.hotspots[n].imageindex = CHOSENBUTTON;
      players.currentplayer = n;
      refreshscreen();
      starttexttyping(STATE_PLAYERSELECTION);
      phase = 9;
    } else if (n == 9) {
      phase = 2;
    }
  }
  // Typing runs on every pass in phase 9, whether or not a key came.
  if (phase == 9) typeaname(hotspotstate.hotspots[players.currentplayer]);
  if (phase == 2) leaveplayerselection();
}

namespace {

// The system menu and the options cover the screen beneath: its hotspots and
// picture are kept while they are up and given back when they close.
void openpanelscreen() {
  // The hotspots are saved before they are cleared, so restorehotspots can give back the screen
  // beneath's set.
  savehotspots();
  savescratch(1);
  clearhotspots();
}

void closepanelscreen(int& phase) {
  // Pops the state, gives back what openpanelscreen saved and returns to phase 0 so the next
  // opening rebuilds. The pages come back from the files that were saved on opening.
  decrementprogramstate();
  restorescratch(1);
  restorehotspots();
  phase = 0;
  showpages("working1.sav", "working21.sav", "clear1.sav");
}

}  // namespace

void systemmenu() {
  // Over any other screen the state pops at once, with nothing built or drawn.
  if (!overamenuscreen()) {
    decrementprogramstate();
    return;
  }
  int& phase = phaseof(STATE_SYSTEMMENU);
  if (phase == 0) {
    openpanelscreen();
    systembutton(1, 534, 493, "S", "s", 53, STATE_SYSTEMMENU, "Display Score");
    systembutton(2, 601, 493, "`", "`", 46, STATE_SYSTEMMENU, "Back to Menu");
    systembutton(3, 470, 493, "R", "r", 48, STATE_SYSTEMMENU, "Lookup");
    systembutton(4, 408, 493, "?", "", 11, STATE_SYSTEMMENU, "Help");
    systembutton(5, 346, 493, "C", "c", 30, STATE_SYSTEMMENU, "Credits");
    // The menu opens on help (mode 2), with the screen beneath's currenthelp picture loaded on
    // page 4.
    screentexts.displaymode = 2;
    hotspotstate.hotspotcount = 5;
    savepages("working1.sav", "working21.sav", "clear1.sav");
    loadpicture(screentexts.currenthelp, 4, 0, 0, JPEGMODE);
    phase = 1;
    refreshscreen();
    return;
  }
  // A pass with no click, or a click outside the hotspots, changes nothing.
  if (input.clickkind == 0 || input.clickedhotspot == 0) return;
  switch (input.clickedhotspot) {
    case 5:
      loadpicture("credits", 4, 0, 0, JPEGMODE);
      screentexts.displaymode = 3;
      states.refreshneeded = 1;
      break;
    case 1:
      screentexts.displaymode = 1;
      states.refreshneeded = 1;
      break;
    case 3:
      // Lookup is pushed above the system menu, which stays in phase 1 beneath it.
      incrementprogramstate(STATE_LOOKUP);
      break;
    case 4:
      loadpicture(screentexts.currenthelp, 4, 0, 0, JPEGMODE);
      screentexts.displaymode = 2;
      states.refreshneeded = 1;
      break;
    case 2:
      closepanelscreen(phase);
      states.refreshneeded = 1;
      break;
    default:
      break;
  }
}

void lookup() {
  int& phase = phaseof(STATE_LOOKUP);
  if (phase == 0) {
    savehotspots();
    // Phase 5 means the list has been pushed, and its choice is read when lookup is back on top.
    phase = 5;
    savescratch(1);
    savepages("working1a.sav", "working21a.sav", "clear1a.sav");
    // Entries 1 to 8 are the dinosaurs, with image indexes 57 to 64. Entry 9 leaves.
    for (int k = 1; k <= 8; ++k) setlistentry(k, master.dinosaurs[k].name, "Pick Dinosaur", 56 + k);
    setlistentry(9, "Exit this Menu", "Exit", 34);
    popups.listcount = 9;
    popups.listlastapart = 1;
    incrementprogramstate(STATE_LIST);
    return;
  }
  if (phase == 5) {
    int chosen = popups.listchoice;
    // Exit, or any choice outside 1 to 8, falls through to phase 2 and closes in this same pass.
    if (chosen >= 1 && chosen <= 8) {
      systembutton(1, 601, 493, "`", "`", 46, STATE_LOOKUP, "Return to Menu");
      hotspotstate.hotspotcount = 1;
      screentexts.chosendinosaur = chosen;
      char name[16];
      std::snprintf(name, sizeof name, "Dino%d", chosen);
      // The card goes to page 7. lookuppanel draws the same picture onto page 0 at 60, 45 on each
      // refresh.
      loadpicture(name, 7, 0, 0, JPEGMODE);
      phase = 1;
      refreshscreen();
      return;
    }
    phase = 2;
  }
  // Any click on the card closes it.
  if (phase == 1 && input.clickkind != 0) phase = 2;
  if (phase == 2) {
    showpages("working1a.sav", "working21a.sav", "clear1a.sav");
    decrementprogramstate();
    phase = 0;
    restorehotspots();
    restorescratch(1);
    states.refreshneeded = 1;
  }
}

void options() {
  if (!overamenuscreen()) {
    decrementprogramstate();
    return;
  }
  int& phase = phaseof(STATE_OPTIONS);
  if (phase == 0) {
    openpanelscreen();
    // Hotspots 1, 3 and 4 toggle the settings and have no hot keys. Hotspot 2 returns.
    systembutton(1, 455, 120, "", "", 55, STATE_OPTIONS, "Toggle Speech");
    systembutton(2, 509, 260, "`", "`", 46, STATE_OPTIONS, "Return to Menu");
    systembutton(3, 455, 165, "", "", 47, STATE_OPTIONS, "Toggle Music");
    systembutton(4, 455, 210, "", "", 17, STATE_OPTIONS, "Toggle Printing");
    hotspotstate.hotspotcount = 4;
    savepages("working1.sav", "working21.sav", "clear1.sav");
    loadpicture("mouse", 4, 0, 0, BMPMODE);
    phase = 1;
    refreshscreen();
    return;
  }
  if (input.clickkind == 0) return;
  Settings& s = players.settings;
  switch (input.clickedhotspot) {
    case 1:
      // Each setting flips between 0 and 1, and any nonzero value reads as on.
      s.speechon = s.speechon ? 0 : 1;
      // The sound switches take the new settings at once. The music is restarted only when the
      // screen closes.
      setsoundswitches(s.speechon, s.musicon);
      states.refreshneeded = 1;
      break;
    case 3:
      s.musicon = s.musicon ? 0 : 1;
      setsoundswitches(s.speechon, s.musicon);
      states.refreshneeded = 1;
      break;
    case 4:
      s.printingallowed = s.printingallowed ? 0 : 1;
      states.refreshneeded = 1;
      break;
    case 2:
      closepanelscreen(phase);
      playmusic();  // the music follows its switch as the screen closes
      states.refreshneeded = 1;
      break;
    default:
      break;
  }
}

// Left click (or hot key 1): 0 -> 1 -> 2 -> 0; otherwise 0 -> 2 -> 1 -> 0.
// The click that pushed this state was cleared at the end of that pass, so
// the direction comes from the click kind the push recorded.
void musicchange() {
  int& track = sound.musictrack;
  // A left click steps forward and anything else steps backward. For example, track 2 goes to 0 on
  // a left click, and track 0 goes to 2 on a right click.
  if (states.pushclickkind == 1)
    track = track == 0 ? 1 : track == 1 ? 2 : 0;
  else
    track = track == 0 ? 2 : track == 2 ? 1 : 0;
  // Track 0 silences channel 9; any other track starts playing.
  if (track == 0)
    stopchannel(9);
  else
    playmusic();
  // The state pops in the same pass that pushed it, so it never draws.
  decrementprogramstate();
}

void resetplayerscreens() { playerscreens = PlayerScreens{}; }

namespace {

// The player selection's text cursor blinks while a name is typed.
void typingmark(int slot) {
  EventHandler& e = hotspotstate.handlers[slot];
  // Each firing flips count, and playerpanel shows the cursor while it is 1.
  e.count = e.count ? 0 : 1;
  refreshscreen();
}

// The registrations are joined by &&, so they run in this order and stop at the first one that
// returns false. The music change has no panel to paint.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_PLAYERSELECTION,
                    .routine = playerselection,
                    .paint = playerpanel,
                    .actions = {{ACTION_TYPINGMARK, typingmark}}}) &&
    registerscreen({.state = STATE_SYSTEMMENU, .routine = systemmenu, .paint = systemmenupanel}) &&
    registerscreen({.state = STATE_LOOKUP, .routine = lookup, .paint = lookuppanel}) &&
    registerscreen({.state = STATE_OPTIONS, .routine = options, .paint = settingspanel}) &&
    registerscreen({.state = STATE_MUSICCHANGE, .routine = musicchange});

}  // namespace
