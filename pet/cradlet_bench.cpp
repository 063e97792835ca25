// Speed of the pet logic on the virtual clock: a whole upbringing (1080 days
// of 65 s, with the eat timer ticking every second) and a day of replay.
#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "cradlet.h"
#include "replay.h"

namespace {

void BM_RaiseToThreeYears(benchmark::State& state) {
  int64_t ticks = 0;
  for (auto _ : state) {
    startcradlet(nullptr, 1, 0);
    for (PetTimerId t : {hungertimer, healthtimer, happinesstimer}) pet.timers[t].enabled = false;
    while (firenexttimer(INT64_MAX)) ++ticks;
    benchmark::DoNotOptimize(pet.fields[yearfield]);
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaiseToThreeYears)->Unit(benchmark::kMillisecond);

// The reference: copying one JSON dump's worth of bytes per tick.
void BM_ReferenceMemcpyPerTick(benchmark::State& state) {
  char from[600] = {}, to[600];
  for (auto _ : state) {
    for (int i = 0; i < 71280; ++i) {  // ticks of one upbringing
      benchmark::DoNotOptimize(from);
      std::memcpy(to, from, sizeof to);
      benchmark::DoNotOptimize(to);
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_ReferenceMemcpyPerTick)->Unit(benchmark::kMillisecond);

void BM_ReplayDumpEverySecond(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < 600; ++i) script += "wait 1000\nclick Feed\nclick Play\nclick Cure\ndump\n";
  std::vector<ReplayStep> steps;
  std::string error;
  parsereplay(script, steps, error);
  for (auto _ : state) {
    std::ostringstream out, err;
    runreplay(steps, 1, out, err);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_ReplayDumpEverySecond)->Unit(benchmark::kMillisecond);

}  // namespace
