#pragma once
// Fixture of the explore tests: nine fresh pages, the scripted window (so
// waits pass on its virtual clock), a memory display, and master data of a
// given number of dinosaurs with facts and six bones each.

#include <cstdio>

#include "base/masterdata.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "explore/digging.h"
#include "explore/exploremenu.h"
#include "explore/museum.h"
#include "games/gameflow.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "win/scripted.h"

namespace exploretest {

class OnExplore : public screentest::OnPages {
 protected:
  kit::MemoryDisplay display;
  void SetUp() override {
    OnPages::SetUp();
    win::usescript();
    kit::setdisplay(&display);
    resetinput();
    resethotspots();
    resetpointer();
    resetsprites();
    resetscreentexts();
    resetpopups();
    resetsound();
    resetmuseum();
    resetdigging();
    resetgameflow();
    resetmasterdata();
    fillfactwords();
    pointer.pointerhidden = 1;
    setdinosaurs(8);
  }
  void TearDown() override {
    resetmasterdata();
    OnPages::TearDown();
  }
  // n dinosaurs; dinosaur k has facts that differ by k, a 200 x 120 picture
  // and six 30 x 20 bones side by side.
  static void setdinosaurs(int n) {
    master.dinosaurcount = n;
    for (int k = 1; k <= n && k <= DINOSAURS; ++k) {
      DinosaurRecord& d = master.dinosaurs[k];
      d = DinosaurRecord{};
      std::snprintf(d.name, sizeof d.name, "Dino%d", k);
      std::snprintf(d.picturename, sizeof d.picturename, "dino%d", k);
      d.width = 200;
      d.height = 120;
      d.period = 1 + k % 3;
      d.diet = 1 + (k + 1) % 3;
      d.habitat = 1 + (k + 2) % 3;
      d.travel = 1 + k / 3 % 3;
      d.sheetx = 1;
      d.sheety = 1;
      d.outlinex = 530;
      d.outliney = 250;
      for (int b = 1; b <= BONES; ++b)
        d.bones[b] = Bone{.x1 = 1 + 32 * (b - 1), .y1 = 300, .x2 = 31 + 32 * (b - 1), .y2 = 320,
                          .placex = 10 * b, .placey = 60 + b, .dx = 40, .dy = 45};
    }
  }
  // Puts a screen alone on the stack.
  static void onstack(int state, int phase) {
    states.counter = 0;
    states.stack[0] = state;
    staterecord(state).phase = phase;
  }
  // Takes the speech wait (or any pushed state) off again.
  static void popto(int state) {
    while (states.counter > 0 && topstate() != state) --states.counter;
  }
  // The value patternpage(page, seed) leaves at (x, y).
  static kit::Pixel patternvalue(int x, int y, int seed = 3) {
    return static_cast<kit::Pixel>((y * 800 + x) * 7 + seed);
  }
  static void click(int hotspot) {
    input.clickkind = 1;
    input.clickedhotspot = hotspot;
  }
  static void noclick() {
    input.clickkind = 0;
    input.clickedhotspot = 0;
  }
};

}  // namespace exploretest
