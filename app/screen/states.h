#pragma once
// Program states: the stack of numbered screens, the per-state records and
// the flags of the pass. Every screen, pop-up and modal step is a state.

#include <array>

constexpr int TOTALPROGRAMSTATES = 20;  // top index limit: the stack has 21 entries
constexpr int STATERECORDS = 1001;      // one record per state number 0-1000

struct StateRecord {
  int phase = 0;            // 0 builds the screen on its next run, 1 running, others the screen's own
  int hotspotsenabled = 0;  // set to 1 for every state at start-up
  int introspoken = 0;      // 1 once the screen has played its spoken introduction
};

struct ProgramStates {
  std::array<int, TOTALPROGRAMSTATES + 1> stack{};
  int counter = 0;  // index of the top entry
  std::array<StateRecord, STATERECORDS> records{};
  int skippass = 0;           // next pass skips its input step
  int refreshneeded = 0;      // next pass runs the full refresh
  int handbackhotspot = 0;    // click handed back by the speech wait
  int handbackkind = 0;       // its kind: 1 left click, 2 right click or second hot key
  int handedback = 0;         // the pending click is one handed back
  int speechinterrupted = 0;  // same, kept for the main menu's second phrase
  int pushclickkind = 0;      // clickkind when the last push was made (the pushed state's button)
};

extern ProgramStates states;

// The state on top of the stack.
inline int topstate() { return states.stack[states.counter]; }

// The record of a state number; numbers outside 0-1000 share a spare record
// so that a bad number never reaches past the table.
StateRecord& staterecord(int state);

void incrementprogramstate(int state);
void decrementprogramstate();
void replaceprogramstate(int state);
void clearprogramstates();
void maindriver();
void handleinput();

void resetprogramstates();  // back to the start values (tests)
