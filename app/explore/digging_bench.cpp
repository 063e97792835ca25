// The digging screen's hot paths: a full pass of its refresh with a bone
// carried at the pointer, the present alone with the bone, and one step of
// the earth shovelled over the screen on a loss (each frame of earthwipe is
// one such step plus a present); BM_memcpy_960000 (pages_bench.cpp) runs
// beside them in this binary.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "base/masterdata.h"
#include "explore/digging.h"
#include "screen/benchpages.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sheets.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"

namespace {

// A game in play at level 1 over patterned pages, with the bone of the
// first decoy spot on the pointer.
void setup() {
  benchpages::setup();
  resetdigging();
  resetmasterdata();
  master.dinosaurcount = 2;
  for (int k = 1; k <= 2; ++k) {
    DinosaurRecord& d = master.dinosaurs[k];
    std::snprintf(d.name, sizeof d.name, "Dino%d", k);
    d.width = 240;
    d.height = 180;
    d.sheetx = 1;
    d.outlinex = 510;
    d.outliney = 280;
    for (int b = 1; b <= BONES; ++b)
      d.bones[b] = Bone{.x1 = 1 + 40 * b, .y1 = 400, .x2 = 81 + 40 * b, .y2 = 470, .placex = 20 * b, .placey = 150,
                        .dx = 16, .dy = 20};
  }
  cutbones();
  digging.target = 1;
  digging.decoy = 2;
  digging.tries = 8;
  states.stack[0] = STATE_DIGGING;
  staterecord(STATE_DIGGING).phase = 1;
  for (int s = 0; s < DIGSPOTS; ++s) {
    makehotspot({.number = 5 + s, .left = 17 + 140 * (s % 3), .top = 25 + 140 * (s / 3),
                 .right = 141 + 140 * (s % 3), .bottom = 161 + 140 * (s / 3), .value1 = 1, .active = 1});
    const Hotspot& h = hotspotstate.hotspots[5 + s];
    digging.spots[s] = DigSpot{.x = h.left, .y = h.bottom - 2, .state = SPOT_UNCOVERED,
                               .owner = s < 6 ? OWNER_TARGET : OWNER_DECOY, .bone = 1 + s % 6};
  }
  hotspotstate.hotspotcount = 16;
  // The carried bone: 80 x 70 at the pointer, shown over everything.
  const BoneImage& bone = boneimage(2, 0);
  for (int i = 0; i < bone.width * bone.height; ++i) imagebuffers[3].pixels[i] = bone.pixels[i];
  pointer.brushwidth = bone.width;
  pointer.brushheight = bone.height;
  pointer.brushpreview = 1;
  pointer.canvashotspot = 0;
  pointer.brushminx = 0, pointer.brushmaxx = 799, pointer.brushminy = 0, pointer.brushmaxy = 545;
  pointer.pointerx = 400;
  pointer.pointery = 300;
  digging.spots[6].x = digging.spots[6].y = OFFPAGE;
  digging.carried = 6;
}

void teardown() { benchpages::teardown(); }

// The full refresh of a digging pass: background, outline, name and tries,
// twelve holes and bones, then the present with the bone at the pointer.
void BM_digging_refresh_with_bone(benchmark::State& state) {
  setup();
  for (auto _ : state) refreshscreen();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
  teardown();
}
BENCHMARK(BM_digging_refresh_with_bone);

// A pass in which only the pointer moved: the present with the bone.
void BM_digging_present_with_bone(benchmark::State& state) {
  setup();
  int x = 0;
  for (auto _ : state) {
    pointer.pointerx = 100 + (x++ & 255);
    present();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
  teardown();
}
BENCHMARK(BM_digging_present_with_bone);

// One frame of the earth falling: the shovelling figure drawn and shown,
// the earth copied over from its row down (y 553, the most earth is at 143).
void BM_earthstep(benchmark::State& state) {
  setup();
  setcliprect(0, 739, 45, 555);
  const int y = static_cast<int>(state.range(0));
  int f = 0;
  for (auto _ : state) {
    earthstep(f, y);
    f = f == 2 ? 0 : f + 1;
  }
  setcliprect(0, 799, 0, 599);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
  state.SetLabel(y == 553 ? "first step" : "last step");
  teardown();
}
BENCHMARK(BM_earthstep)->Arg(553)->Arg(143);

}  // namespace
