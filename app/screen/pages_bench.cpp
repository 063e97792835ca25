// Page operations beside a memcpy of one page's bytes (960000) in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/states.h"

namespace {

// Pages of distinct pixels (the worst case for run-length files), or of
// horizontal bands as drawn screens mostly are.
void setup(bool bands = false) {
  kit::freeall();
  kit::setdisplay(nullptr);  // no presents
  resetprogramstates();
  resetpages();
  allocatepages();
  for (int n = 0; n <= FINALPAGE; ++n) {
    kit::Pixel* p = kit::pagepixels(pages.kitpage[n]);
    for (int i = 0; i < 800 * 600; ++i) {
      p[i] = bands ? static_cast<kit::Pixel>((i / 800 / 20) * 2113 + (i % 800) / 100)
                   : static_cast<kit::Pixel>(i * 31 + n * 977 + (i / 800) * 3);
    }
  }
}

void BM_memcpy_960000(benchmark::State& state) {
  std::vector<char> a(960000, 1), b(960000);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
}
BENCHMARK(BM_memcpy_960000);

void BM_savescratch_restorescratch(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "qlbbench.XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  setup(state.range(0) != 0);
  state.SetLabel(state.range(0) ? "bands" : "distinct pixels");
  for (auto _ : state) {
    savescratch(1);
    restorescratch(1);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  freepages();
}
BENCHMARK(BM_savescratch_restorescratch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_dissolvepage(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    dissolvepage(4, 6);
    benchmark::DoNotOptimize(kit::pagepixels(pages.kitpage[6]));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
  freepages();
}
BENCHMARK(BM_dissolvepage)->Unit(benchmark::kMillisecond);

}  // namespace

