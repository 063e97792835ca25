#pragma once
// Hotspots: the numbered rectangles every screen is built from, with their
// pictures or captions, pointer shape, hover text, hot keys and the program
// states a click leads to; the five saved copies of the table that pop-ups
// use; and the event handler table of timed actions fired by the frame step.

#include <array>

constexpr int TOTALHOTSPOTS = 200;
constexpr int HOTSPOTSAVES = 5;  // slot 0 stays empty; saves go to 1-4
constexpr int EVENTHANDLERS = 100;

struct Hotspot {
  int left = 0, top = 0, right = 0, bottom = 0;  // left outside 0-799 takes it out of hit-testing
  char key1[2] = {};   // acts like a left click
  char key2[2] = {};   // acts like a right click
  int kind = 0;        // sizing and painting; 0 a plain unpainted rectangle
  int pointershape = 0;
  int enterstate = 0;  // pushed as soon as the hotspot becomes current
  int imageset = 0;    // 0 large pictures 124 x 124, 1 small buttons 53 x 39
  int imageindex = 0;
  int leftstate = 0;
  int rightstate = 0;
  int extra = 0;       // the screens' own
  char hovertext[30] = {};
  char caption[120] = {};
  char shorttext[7] = {};
  int value1 = 0;  // kind 5 width in characters, 6 picture offset, 7/8 slider position, 15 line count
  int value2 = 0;  // kind 5 height in lines, 15 the selected line
  int active = 0;
  int font = 0;
  int clicksound = 0;
};

struct EventHandler {
  int action = 0;  // 0 free
  int ownerstate = 0;
  int phase = 0;
  int due = 0;
  int interval = 0;
  int x = 0, y = 0;
  int count = 0;
  int param1 = 0, param2 = 0;
  int whilewaiting = 0;
  int labelvalue = 0;
  int spare = 0;
};

struct SavedHotspots {
  std::array<Hotspot, TOTALHOTSPOTS> table{};
  int hotspotcount = 0;
};

struct HotspotState {
  std::array<Hotspot, TOTALHOTSPOTS> hotspots{};
  int hotspotcount = 0;
  int bykey = 0;  // the current hotspot was chosen by a hot key
  // keyboard.keydowns as the hot-key route last saw it. A hot key acts once
  // per key-down message (a press, then each repeat the system sends while
  // the key is held), never once per pass: a key that closed a pop-up does
  // not go on to act on the screen beneath, and a key whose screen came and
  // went within a pass (the music change) does not act twice.
  int keydownsseen = 0;
  int keyacts = 0;  // hot keys acted on so far (the replay dump shows it)
  std::array<SavedHotspots, HOTSPOTSAVES> saves{};
  int savelevel = 0;
  std::array<EventHandler, EVENTHANDLERS + 1> handlers{};  // 1-100
};
extern HotspotState hotspotstate;

// A hotspot, made with named fields: makehotspot({.number = 5, .left = 201,
// .top = 169, .kind = 4, ...}). Fields left out are 0 or an empty text.
struct HotspotFields {
  int number = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  const char* key1 = "";
  const char* key2 = "";
  int kind = 0;
  int pointershape = 0;
  int enterstate = 0;
  int imageset = 0;
  int imageindex = 0;
  int leftstate = 0;
  int rightstate = 0;
  int extra = 0;
  const char* hovertext = "";
  const char* caption = "";
  const char* shorttext = "";
  int value1 = 0;
  int value2 = 0;
  int active = 0;
  int font = 0;
  int clicksound = 0;
};
void makehotspot(const HotspotFields& h);
void clearhotspots();
void savehotspots();
void restorehotspots();
void standardhotspots();
void drawhotspots();

// Hit-testing. hotkeyhotspot: the first hotspot whose key1 (which = 1) or
// key2 (which = 2) equals the key text; 0 when none. hotspotat: the lowest
// hotspot strictly containing the point; 0 when none.
int hotkeyhotspot(const char* key, int& which);
int hotspotat(int px, int py);
// The hot-key route of the input poll: runs the key handler (unless a screen
// takes typed text) and, when a key chose a hotspot with Ctrl up, makes it
// current and clicked with the click kind of its key. Returns 1 then.
int hotkeyroute();
// The last step of the pass's input handling: the current hotspot's enter
// state, or the state of a pending click, pushed or put on top.
void actoncurrenthotspot();

// An event handler, made with named fields:
// addeventhandler({.action = ACTION_HOVER, .interval = 180, .unique = 1}).
// Returns its slot (1-100), 0 when refused.
struct HandlerFields {
  int action = 0;
  int ownerstate = 0;
  int phase = 0;
  int due = 0;
  int interval = 0;
  int param1 = 0, param2 = 0;
  int x = 0, y = 0;
  int labelvalue = 0;
  int spare = 0;
  int unique = 0;        // refused when a handler with the same action exists
  int whilewaiting = 0;  // also fires while the speech wait is on top
};
int addeventhandler(const HandlerFields& e);
// Frees the handlers owned by state (a screen that ends); 0 frees nothing
// and makes every handler ownerless.
void cleareventhandlers(int state);
// The firing rule for one slot this pass: true when it fires, and then its
// next due time is set. The frame step runs the slot's action.
bool handlerfires(int slot);

void resethotspots();
