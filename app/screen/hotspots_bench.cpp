// The per-pass scans: hit-testing over a full hotspot table and the firing
// check over a full handler table, beside a memcpy of the table's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/states.h"

namespace {

void filltable() {
  resethotspots();
  for (int n = 1; n < TOTALHOTSPOTS; ++n)
    makehotspot({.number = n, .left = (n * 37) % 700, .top = (n * 53) % 500, .kind = 4, .pointershape = 1,
                 .imageset = 1, .imageindex = 3, .active = 1, .font = 1});
  hotspotstate.hotspotcount = TOTALHOTSPOTS - 1;
}

void BM_HitTestMissingEveryHotspot(benchmark::State& state) {
  filltable();
  for (auto _ : state) benchmark::DoNotOptimize(hotspotat(799, 599));
}
BENCHMARK(BM_HitTestMissingEveryHotspot);

void BM_HotKeyMissingEveryHotspot(benchmark::State& state) {
  filltable();
  int which = 0;
  for (auto _ : state) benchmark::DoNotOptimize(hotkeyhotspot("q", which));
}
BENCHMARK(BM_HotKeyMissingEveryHotspot);

void BM_FiringCheckOverAllHandlers(benchmark::State& state) {
  resethotspots();
  resetprogramstates();
  for (int i = 0; i < EVENTHANDLERS; ++i) addeventhandler({.action = 40, .ownerstate = 301, .phase = 1,
                                                           .interval = 1000000});
  input.clockstamp = 1;  // none due
  for (auto _ : state)
    for (int s = 1; s <= EVENTHANDLERS; ++s) benchmark::DoNotOptimize(handlerfires(s));
}
BENCHMARK(BM_FiringCheckOverAllHandlers);

// Reference: copying the hotspot table's bytes once.
void BM_MemcpyOfTheHotspotTable(benchmark::State& state) {
  std::vector<char> from(sizeof hotspotstate.hotspots), to(sizeof hotspotstate.hotspots);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(from.size()));
}
BENCHMARK(BM_MemcpyOfTheHotspotTable);

}  // namespace

// The app benchmarks share one binary, whose main is in pages_bench.cpp.
