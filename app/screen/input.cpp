#include "screen/input.h"

#include "screen/pointer.h"
#include "screen/sprites.h"
#include "sound/sound.h"
#include "win/win.h"

InputFields input;

void resetinput() { input = InputFields{}; }

void stampclock() { input.clockstamp = win::ticks(); }

namespace {
// The pointer and the animations during a wait.
void waitcycle() {
  pollpointer();
  stampclock();
  framestep();
}

void finishwait() {
  input.waitingflag = 0;
  input.leftheld = 0;
  input.paintheld = 0;
}
}  // namespace

int waitloop(int cycles) {
  input.waitingflag = 1;
  win::sleep(1);
  if (win::keydown(0)) {
    finishwait();
    return 1;
  }
  for (int counter = 1;; ++counter) {
    waitcycle();
    if (counter >= cycles) break;
    win::sleep(1);
    if (win::keydown(0)) {
      finishwait();
      return 1;
    }
  }
  finishwait();
  return 0;
}

int waitstep(int interruptible, int channel) {
  waitcycle();
  if (interruptible && (win::peekmessagetype(win::WM_LBUTTONUP) || win::peekmessagetype(win::WM_KEYDOWN))) {
    stopchannel(channel);
    input.waitingflag = 0;
    return 1;
  }
  input.waitingflag = 0;
  return 0;
}

void waitforchannel(int channel, int interruptible) {
  if (channel == 0 || !sound.soundready) return;
  waitloop(5);
  input.waitingflag = 1;
  while (ischannelplaying(channel)) {
    if (waitstep(interruptible, channel)) break;
    // One millisecond a cycle keeps the wait from spinning the processor
    // and lets the replay's virtual clock move on.
    win::sleep(1);
  }
  input.waitingflag = 0;
}

