// JPEG decode of an 800x600 picture (the memcpy of 960000 bytes it is read
// beside is in kit_bench.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "jpegfixture.h"
#include "kit/picture.h"

namespace {

std::vector<std::uint8_t> photo(bool progressive) {
  return jpegfixture::encode(
      800, 600,
      [](int x, int y) {
        return std::array<int, 3>{static_cast<int>(128 + 100 * std::sin(x / 17.0 + y / 40.0)), ((x * y) >> 8) & 255,
                                  (x ^ y) & 255};
      },
      {.progressive = progressive, .quality = 85});
}

void BM_jpegdecode_800x600(benchmark::State& state) {
  std::vector<std::uint8_t> data = photo(state.range(0) != 0);
  std::vector<kit::Pixel> page(800 * 600);
  kit::pic::Canvas c{page.data(), 800, 800, 600};
  for (auto _ : state) {
    int e = kit::pic::decodejpeg(data.data(), data.size(), c, kit::pic::Placement{true, 0, 0});
    if (e != 0) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
  state.SetLabel(state.range(0) ? "progressive" : "baseline");
}
BENCHMARK(BM_jpegdecode_800x600)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// main() comes from kit_bench.cpp: every *_bench.cpp here links into one kit_bench.
