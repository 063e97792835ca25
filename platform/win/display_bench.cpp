// The cost of one present of a whole page on the scripted backend (the copy
// into the display frame), beside a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include "kit/kit.h"
#include "win/scripted.h"
#include "win/win.h"

#include <cstring>
#include <vector>

static void BM_ShowWholePage(benchmark::State& state) {
  win::usescript();
  std::vector<std::uint16_t> page(800 * 600, 0x1234);
  for (auto _ : state) {
    win::display()->show(page.data(), 800, 0, 799, 0, 599, 0, 599);
    benchmark::DoNotOptimize(win::frame()[0]);
  }
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}
BENCHMARK(BM_ShowWholePage);

static void BM_MemcpyWholePage(benchmark::State& state) {
  std::vector<std::uint16_t> from(800 * 600, 0x1234), to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::DoNotOptimize(to[0]);
  }
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}
BENCHMARK(BM_MemcpyWholePage);

BENCHMARK_MAIN();
