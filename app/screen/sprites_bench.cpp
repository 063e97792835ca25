// The present step with all its overlays, a sprite copy and the frame step's
// scan; BM_memcpy_960000 (pages_bench.cpp) runs beside them in this binary.
#include <benchmark/benchmark.h>

#include "screen/benchpages.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pointer.h"
#include "screen/sheets.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"

namespace {

void setup() {
  benchpages::setup();
  sheets.balloons[1].fill(0x4321);
  states.stack[0] = 100;
  makehotspot(1, 100, 100, 300, 300, "", "", 0, 1, 0, 1, 0, 100, 100, 0, "Paint", "", "", 0, 0, 1, 1, 0);
  hotspotstate.hotspotcount = 1;
}

// Pointer and balloon drawn, page 0 shown, both taken off again.
void BM_present_pointer_and_balloon(benchmark::State& state) {
  setup();
  pointer.pointerx = 200;
  pointer.pointery = 200;
  input.currenthotspot = 1;
  pointer.hovershown = state.range(0);
  for (auto _ : state) present();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
  state.SetLabel(state.range(0) ? "with balloon" : "pointer only");
  benchpages::teardown();
}
BENCHMARK(BM_present_pointer_and_balloon)->Arg(0)->Arg(1);

// A 124 x 124 figure copied transparently from the sprite sheet.
void BM_copyblock_sprite(benchmark::State& state) {
  setup();
  for (auto _ : state) benchmark::DoNotOptimize(copyblock(0, 10, 133, 10, 133, 300, 400, 3, 0, 1));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 124 * 124 * 2);
  benchpages::teardown();
}
BENCHMARK(BM_copyblock_sprite);

// A pass's frame step over a full table of handlers none of which is due.
void BM_framestep_nothing_due(benchmark::State& state) {
  setup();
  for (int s = 1; s <= EVENTHANDLERS; ++s) addeventhandler(22, 0, 0, 1 << 30, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  input.clockstamp = 5;
  for (auto _ : state) framestep();
  benchpages::teardown();
}
BENCHMARK(BM_framestep_nothing_due);

}  // namespace
