#pragma once
// The screen registry: each screen registers its state number, its routine,
// its branch of the full refresh and the frame-step actions it owns, and the
// driver, the painter and the frame step look them up. A new screen adds one
// registration in its own file and touches nothing else.
//
//   namespace {
//   [[maybe_unused]] const bool registered = registerscreen({.state = STATE_MAZE, .routine = maze,
//                                           .paint = paintmaze,
//                                           .actions = {{ACTION_MAZECREATURES, movecreatures}}});
//   }
//
// A screen area may also register a section of the replay dump
// (registerdumpsection). qlbapp is linked whole (every object file kept), so a registration in a
// file nothing else calls still runs before main.

#include <string>

// Every program state: the screens, pop-ups and modal steps.
enum ProgramState : int {
  STATE_NONE = 0,
  STATE_SPEECHWAIT = 95,
  STATE_MAINMENU = 100,
  STATE_PLAYERSELECTION = 101,
  STATE_CREATEMENU = 200,
  STATE_DRAWING = 201,
  STATE_IMAGECHOOSER = 202,
  STATE_ANIMATION = 203,
  STATE_STAMPS = 204,
  STATE_ANIMATIONOPTIONS = 211,
  STATE_GAMESMENU = 300,
  STATE_TICTACTOE = 301,
  STATE_FRUIT = 302,
  STATE_MAZE = 303,
  STATE_CONCENTRATION = 304,
  STATE_EXPLOREMENU = 400,
  STATE_DIGGING = 402,
  STATE_MUSEUM = 403,
  STATE_SYSTEMMENU = 700,
  STATE_LOOKUP = 702,
  STATE_OPTIONS = 704,
  STATE_TWOANSWER = 845,
  STATE_MESSAGE = 847,
  STATE_QUESTION = 956,
  STATE_TOOLCYCLE = 957,
  STATE_MUSICCHANGE = 958,
  STATE_LEVELCHOICE = 959,
  STATE_LIST = 961,
  STATE_CELEBRATION = 970,
};

// Every action of the frame step (the event handlers' action numbers).
enum FrameAction : int {
  ACTION_NONE = 0,
  ACTION_ANIMATEDITEMS = 22,   // animation editor: moves the items
  ACTION_FRUITBALL = 25,       // fruit game: moves the ball
  ACTION_TOOLBLINK = 26,       // drawing screen: blinks the selected tool's button
  ACTION_MAZECREATURES = 27,   // maze: moves the creatures
  ACTION_GUIDEPOSE = 30,       // start-up: the guide's random pose
  ACTION_MAINMENUGUIDE = 31,   // main menu: its own guide animation
  ACTION_QUESTIONPOSE = 32,    // question pop-ups: a new body pose
  ACTION_HOVER = 36,           // start-up: the hover countdown
  ACTION_MUSEUMHOST = 40,      // museum: the host
  ACTION_FRUITFALL = 45,       // fruit game: a knocked fruit falling
  ACTION_FRUITSPLAT = 50,      // fruit game: a fruit splats on the ground
  ACTION_FRUITFLIER = 55,      // fruit game: the flier crossing the sky
  ACTION_WALKER = 60,          // concentration: the walking figure
  ACTION_FRUITLABEL = 65,      // fruit game: the points of a caught fruit rising
  ACTION_TITLESWING = 66,      // title: the swinging picture
  ACTION_TITLESLIDE = 67,      // title: the sliding picture
  ACTION_TYPINGMARK = 80,      // player selection: the typing mark
  ACTION_PADDLESTEP = 81,      // fruit game: one step of the basket
};

using ScreenRoutine = void (*)();
using ActionRoutine = void (*)(int slot);  // the firing handler's slot, 1-100

struct ActionBinding {
  int action = 0;  // ACTION_NONE (an enum constant here trips GCC 12 in the array below)
  ActionRoutine run = nullptr;
};

constexpr int SCREENACTIONS = 8;  // actions one registration may bind

struct ScreenEntry {
  int state = STATE_NONE;
  ScreenRoutine routine = nullptr;  // run once a pass while the state is on top; null: not driven
  ScreenRoutine paint = nullptr;    // its branch of the full refresh; null: nothing drawn
  ActionBinding actions[SCREENACTIONS]{};
};

constexpr int REGISTEREDSCREENS = 64;
constexpr int REGISTEREDACTIONS = 64;

// Registers a screen (and its actions). A second registration of the same
// state number replaces the first; returns true when it was taken.
bool registerscreen(const ScreenEntry& entry);
// Registers one frame-step action that belongs to no screen (the guide, the
// hover countdown, the title). A later binding of the same number replaces it.
bool registeraction(int action, ActionRoutine run);
// Takes a screen out again (tests that register screens of their own).
void unregisterscreen(int state);

// A section of the replay runner's dump: `write` adds the section's fields
// (screen/dumpfields.h) to the object printed under `name`, on every dump.
struct DumpSection {
  const char* name = nullptr;
  void (*write)(std::string& out) = nullptr;
};
constexpr int DUMPSECTIONS = 16;
// A second section of the same name replaces the first.
bool registerdumpsection(const char* name, void (*write)(std::string& out));
// Section i (0, 1, ...) in registration order; null past the last.
const DumpSection* dumpsection(int i);

// Looked up by the driver, the painter and the frame step; null when none.
const ScreenEntry* findscreen(int state);
ActionRoutine findaction(int action);
