#include "screen/speechwait.h"

#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/refresh.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "win/win.h"

namespace {
constexpr int kSpeechChannel = 8;
// Key-down messages when the wait began: a key that went down and up again
// between two passes still cuts the phrase.
int keydownsatstart = 0;
}  // namespace

// Phase 0 points every hotspot's clicks at the wait itself, so that a click
// moves nothing while the phrase plays; phase 1 watches the phrase and the
// user; phase 2 (same pass) gives the screen back, with the interrupting
// click handed back to it when it was on a hotspot.
void speechwait() {
  StateRecord& r = staterecord(SPEECHWAITSTATE);
  if (r.phase == 0) {
    savehotspots();
    int last = hotspotstate.hotspotcount < TOTALHOTSPOTS ? hotspotstate.hotspotcount : TOTALHOTSPOTS - 1;
    for (int h = 1; h <= last; ++h) {
      hotspotstate.hotspots[h].leftstate = SPEECHWAITSTATE;
      hotspotstate.hotspots[h].rightstate = SPEECHWAITSTATE;
    }
    states.handbackhotspot = 0;
    states.speechinterrupted = 0;
    keydownsatstart = keyboard.keydowns;
    r.phase = 1;
    return;
  }
  if (r.phase == 1) {
    // Both checks every pass: a button held as the phrase ends is still
    // handed back to the screen. A left click or a hot key that came since
    // the last pass counts too, also when its button is up again already (a
    // touchpad's tap): it is handed back as one held would be. A key that is
    // no hot key only cuts the phrase: whatever was clicked before it stays
    // put.
    if (!ischannelplaying(kSpeechChannel)) r.phase = 2;
    const bool clicked = input.leftheld || input.clickkind == 1 || (input.clickkind == 2 && hotspotstate.bykey);
    if (clicked || win::keydown(0) || keyboard.keydowns != keydownsatstart) {
      const int hotspot = clicked ? input.clickedhotspot : 0;
      states.handbackhotspot = hotspot;
      states.speechinterrupted = hotspot;
      // A hot key keeps its kind (a button's second key acts as a right
      // click: "m" turns the music the other way from "M").
      input.clickkind = input.clickkind == 2 && hotspotstate.bykey ? 2 : 1;
      states.handbackkind = input.clickkind;
      r.phase = 2;
    }
  }
  if (r.phase == 2) {
    restorehotspots();
    stopchannel(kSpeechChannel);
    r.phase = 0;
    decrementprogramstate();
    refreshscreen();  // the screen beneath, redrawn in full in this pass
  }
}

namespace {
[[maybe_unused]] const bool registered = registerscreen({.state = STATE_SPEECHWAIT, .routine = speechwait});
}  // namespace
