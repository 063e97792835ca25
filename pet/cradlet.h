#pragma once
// The virtual pet: the main window's fields, overlays, timers and the
// handlers of its buttons and menus, apart from any window system. The pet's
// values live as text, as the window's read-only fields show them; writing a
// field runs that field's change rule at once, inside the writer.
#include <array>
#include <cstdint>
#include <string>

enum PetField { hungerfield, healthfield, happinessfield, educationfield, dayfield, monthfield,
                yearfield, bodyfield, petfieldcount };
enum PetOverlay { feedoverlay, glassoverlay, shotoverlay, sadoverlay, petoverlaycount };
enum PetTimerId { hungertimer, healthtimer, happinesstimer, eattimer, agetimer, pettimercount };
enum PetWindow { nowindow, howtowindow, aboutwindow };

// A forms timer: it ticks every `interval` ms while enabled; an interval of
// 0 stops it. Setting the interval restarts the countdown.
struct PetTimer {
  int32_t interval = 0;
  bool enabled = false;
  int64_t due = 0;  // clock time of the next tick
};

// What the logic asks of the forms runtime beyond its own state.
struct PetForms {
  virtual ~PetForms() = default;
  // A modal message box with an OK button; returns when it is dismissed.
  virtual void messagebox(const std::string& caption, const std::string& text, bool erroricon) = 0;
};

struct Cradlet {
  std::array<std::string, petfieldcount> fields;
  std::array<bool, petoverlaycount> overlays{};
  bool educateenabled = true;
  int16_t educatecounter = 0;
  std::array<PetTimer, pettimercount> timers;
  uint64_t randomstate = 0;
  int64_t clock = 0;  // ms, as the forms runtime reports it
  PetWindow openwindow = nowindow;
  bool ended = false;
  PetForms* forms = nullptr;
};

extern Cradlet pet;

extern const char* const petfieldnames[petfieldcount];  // "hunger", ... as the dump names them
extern const char* const pettimernames[pettimercount];
extern const char* const petcaption;                    // caption of the program's message boxes

// Fresh program: the main window loads with the start texts, the generator is
// seeded, all five timers run from `clock`.
void startcradlet(PetForms* forms, uint64_t seed, int64_t clock);

// Writes a field's text and runs its change rule.
void setfield(PetField field, const std::string& text);

// The buttons.
void feed();
void play();
void cure();
void educate();

// The menus.
void newbaby();
void savebaby();
void loadbaby();
// The load's second half: the file's bytes (nullptr when it could not be
// read, `why` says why) checked and, when good, written into the fields.
void applyloadedfile(const std::string* bytes, std::string why);
void exitprogram();  // also the main window's close box
void showhowto();
void showabout();
void dismisswindow();  // "Got It !" or "OK" of the open window

// Timers. `nextdue` is the clock time of the earliest tick (INT64_MAX when
// none runs). `firenexttimer` fires that tick when it falls at or before
// `limit`, moving the clock to it (virtual time). `firedue` moves the clock to
// `now` and fires once every timer that has fallen due (real time: a late
// timer does not catch up).
int64_t nextdue();
bool firenexttimer(int64_t limit);
void firedue(int64_t now);

// r x 65001 rounded down, r uniform in [0, 1) from the seeded generator.
int32_t randominterval();
