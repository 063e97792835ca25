#include "screen/states.h"

#include "base/trouble.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"

ProgramStates states;

namespace {
StateRecord sparerecord;
}

StateRecord& staterecord(int state) {
  if (state < 0 || state >= STATERECORDS) {
    sparerecord = StateRecord{};
    return sparerecord;
  }
  return states.records[state];
}

void resetprogramstates() { states = ProgramStates{}; }

namespace {
// The entry below the top; 0 when the top is the bottom entry.
int statebelowtop() { return states.counter > 0 ? states.stack[states.counter - 1] : 0; }
}  // namespace

void incrementprogramstate(int state) {
  if (state == topstate()) return;
  if (states.counter >= TOTALPROGRAMSTATES) {
    // No room above the last entry: the push is refused, the screen on top
    // keeps running and the log tells which state tried.
    logtroublef(
        "Problem in incrementprogramstate routine. Counter greater than TOTALPROGRAMSTATES. Called from %d",
        topstate());
    return;
  }
  states.pushclickkind = input.clickkind;
  if (state == STATE_SPEECHWAIT) {
    // A screen starts its spoken introduction: the click that brought the
    // child here is spent. Left pending, a key that cuts the phrase would
    // hand it back to the new screen as a click on whatever hotspot there
    // has its number.
    input.clickkind = 0;
    input.clickedhotspot = 0;
  }
  ++states.counter;
  states.stack[states.counter] = state;
  resethover();
  input.currenthotspot = 0;
  if (states.counter >= TOTALPROGRAMSTATES)
    logtroublef(
        "Problem in incrementprogramstate routine. Counter greater than TOTALPROGRAMSTATES. Called from %d",
        statebelowtop());
  states.skippass = 1;
}

void decrementprogramstate() {
  resethover();
  if (topstate() == STATE_SPEECHWAIT) {
    input.clickedhotspot = states.handbackhotspot;
    if (input.clickedhotspot > 0) input.clickkind = states.handbackkind == 2 ? 2 : 1;
  } else {
    input.clickedhotspot = 0;
    input.currenthotspot = 0;
  }
  if (states.counter == 0) {
    logtroublef("Problem in decrementprogramstate routine. Counter less than Zero. Called from %d",
                states.stack[0]);
    return;
  }
  --states.counter;
}

void replaceprogramstate(int state) {
  if (state == topstate()) return;
  clearhotspots();
  input.currenthotspot = 0;
  setpointershape(0);
  resethover();
  states.stack[states.counter] = state;
  staterecord(state).phase = 0;
}

void clearprogramstates() {
  while (states.counter != 0) {
    decrementprogramstate();
    staterecord(topstate()).phase = 0;
  }
}

namespace {

void unknowncase() {
  logtroublef("Unknown case (%d) in maindriver() Programstatecounter =%d. Old state=%d", topstate(),
              states.counter, statebelowtop());
}

// The routine of the state on top, once: the registered screen's routine,
// or an unknown case.
void runtopstate() {
  const ScreenEntry* screen = findscreen(topstate());
  if (screen && screen->routine)
    screen->routine();
  else
    unknowncase();
}

void closepass() {
  input.clickkind = 0;
  input.clickx = 0;
  input.clicky = 0;
  keyboard.keypressed = 0;
  if (states.handbackhotspot > 0) {
    input.clickkind = states.handbackkind == 2 ? 2 : 1;
    states.handbackhotspot = 0;
    states.handedback = 1;
  }
  if (input.currenthotspot > hotspotstate.hotspotcount) {
    input.currenthotspot = input.clickkind = input.clickx = input.clicky = 0;
  }
}

}  // namespace

void handleinput() {
  pollinput();
  // A click or hot key handed back by the speech wait acts on its own
  // hotspot: the pointer may rest elsewhere (a hot key), and the poll has
  // just put the hotspot under it in its place.
  if (states.handedback) {
    states.handedback = 0;
    if (input.clickkind != 0 && input.clickedhotspot > 0) input.currenthotspot = input.clickedhotspot;
  }
  if (states.skippass) {
    states.skippass = 0;
    return;
  }
  stampclock();
  framestep();
  if (input.helprequest == 1 && topstate() != STATE_SYSTEMMENU) {
    input.helprequest = 0;
    incrementprogramstate(STATE_SYSTEMMENU);
    input.clickedhotspot = 0;
    input.currenthotspot = 0;
    return;
  }
  if (input.optionsrequest == 1 && topstate() != STATE_OPTIONS) {
    input.optionsrequest = 0;
    incrementprogramstate(STATE_OPTIONS);
    input.clickedhotspot = 0;
    input.currenthotspot = 0;
    return;
  }
  if (states.refreshneeded) refreshscreen();
  actoncurrenthotspot();
}

void maindriver() {
  handleinput();
  runtopstate();
  closepass();
}
