// The speech wait, state 95: the screen beneath stays on display while its
// spoken phrase plays. A click or a key cuts the phrase short; the hotspot
// clicked is handed back to the screen beneath when this state pops.
#include "core/input.h"
#include "core/keyboard.h"
#include "core/states.h"
#include "screen/hotspots.h"
#include "screen/refresh.h"
#include "sound/sound.h"

namespace {
constexpr int kSpeechChannel = 8;
}

void speechwait() {
  int& phase = staterecord(SPEECHWAITSTATE).phase;
  if (phase == 0) {
    // Clicks during the phrase lead nowhere but here.
    savehotspots();
    int last = hotspotstate.hotspotcount < TOTALHOTSPOTS ? hotspotstate.hotspotcount : TOTALHOTSPOTS - 1;
    for (int n = 1; n <= last; ++n) {
      hotspotstate.hotspots[n].leftstate = SPEECHWAITSTATE;
      hotspotstate.hotspots[n].rightstate = SPEECHWAITSTATE;
    }
    states.handbackhotspot = 0;
    states.speechinterrupted = 0;
    phase = 1;
    return;
  }
  if (phase == 1) {
    if (!ischannelplaying(kSpeechChannel)) phase = 2;
    if (input.leftheld || keyboard.keypressed) {
      states.handbackhotspot = input.clickedhotspot;
      states.speechinterrupted = input.clickedhotspot;
      input.clickkind = 1;
      phase = 2;
    }
  }
  if (phase == 2) {
    restorehotspots();
    stopchannel(kSpeechChannel);
    phase = 0;
    decrementprogramstate();
    refreshscreen();
  }
}
