// The present path beside a plain memcpy of the same page (960000 bytes) in
// the same run: the copy into the display frame, our own conversion to
// 32-bit pixels (and the plain loop and SDL's converter it replaces), the
// scaling to a 1024 x 768 window, and whole presents through SDL to a
// private Xvfb on each path.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "kit/kit.h"
#include "win/present.h"
#include "win/scripted.h"
#include "win/sdl.h"
#include "win/win.h"
#include "xvfb.h"

namespace {

constexpr std::int64_t kPageBytes = 800 * 600 * 2;

std::vector<std::uint16_t> photo(int seed) {
  std::vector<std::uint16_t> p(800 * 600);
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint16_t>((i * 2654435761u + seed * 977u) >> 9);
  return p;
}

void BM_MemcpyWholePage(benchmark::State& state) {
  std::vector<std::uint16_t> from(800 * 600, 0x1234), to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_MemcpyWholePage);

// One present of a whole page on the scripted backend (the copy into the frame).
void BM_ShowWholePage(benchmark::State& state) {
  win::usescript();
  std::vector<std::uint16_t> page(800 * 600, 0x1234);
  for (auto _ : state) {
    win::display()->show(page.data(), 800, 0, 799, 0, 599, 0, 599);
    benchmark::DoNotOptimize(win::frame()[0]);
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_ShowWholePage);

void BM_ConvertPage(benchmark::State& state) {
  std::vector<std::uint16_t> page = photo(1);
  std::vector<std::uint32_t> out(page.size());
  for (auto _ : state) {
    win::present::torgb32(page.data(), out.data(), static_cast<int>(page.size()));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_ConvertPage);

// Each vector path on its own (the one above is what torgb32 chose).
void BM_ConvertPagePath(benchmark::State& state) {
  const bool avx2 = state.range(0) == 1;
  if (avx2 && !win::present::paths::haveavx2()) {
    state.SkipWithError("no AVX2 on this processor");
    return;
  }
  std::vector<std::uint16_t> page = photo(1);
  std::vector<std::uint32_t> out(page.size());
  for (auto _ : state) {
    (avx2 ? win::present::paths::avx2 : win::present::paths::sse2)(page.data(), out.data(),
                                                                    static_cast<int>(page.size()));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(avx2 ? "avx2" : "sse2");
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_ConvertPagePath)->Arg(0)->Arg(1);

void BM_ConvertPagePlainLoop(benchmark::State& state) {
  std::vector<std::uint16_t> page = photo(1);
  std::vector<std::uint32_t> out(page.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < page.size(); ++i) out[i] = win::present::rgb32(page[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_ConvertPagePlainLoop);

// What SDL_UpdateTexture did with the 16-bit texture before.
void BM_ConvertPageSdl(benchmark::State& state) {
  std::vector<std::uint16_t> page = photo(1);
  std::vector<std::uint32_t> out(page.size());
  for (auto _ : state) {
    SDL_ConvertPixels(800, 600, SDL_PIXELFORMAT_RGB565, page.data(), 1600, SDL_PIXELFORMAT_ARGB8888, out.data(), 3200);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_ConvertPageSdl);

void BM_ScaleWholePage1024x768(benchmark::State& state) {
  std::vector<std::uint16_t> page = photo(1);
  std::vector<std::uint32_t> out(1024 * 768);
  win::present::Scaler s;
  s.resize(1024, 768);
  for (auto _ : state) {
    s.full(page.data(), win::present::Target{out.data(), 1024 * 4, 1024, 768});
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_ScaleWholePage1024x768);

// The real window on a private 1024 x 768 Xvfb. Arg 0: the path (0 surface,
// 1 renderer); arg 1: what changes between presents (0 the whole page,
// 1 the pointer's 32 x 32 moving, 2 nothing, as while the balloon shows).
// Real time: the X server's part of the work is in it.
void BM_SdlPresent(benchmark::State& state) {
  const bool renderer = state.range(0) == 1;
  const int change = static_cast<int>(state.range(1));
  Xvfb server(1024, 768);
  if (server.name.empty()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  setenv("DISPLAY", server.name.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  win::usesdl(renderer ? win::PresentPath::renderer : win::PresentPath::surface);
  if (!win::createwindow("present bench", nullptr) || !win::showwindow()) {
    state.SkipWithError("no window");
    return;
  }
  std::vector<std::uint16_t> pages[2] = {photo(1), photo(2)};
  int n = 0;
  for (auto _ : state) {
    ++n;
    // The page goes into the display frame as a present copies it (the
    // memcpy above), then to the screen without the wait for a 1/60 s slot.
    std::uint16_t* frame = const_cast<std::uint16_t*>(win::frame());
    if (change == 0) {
      std::memcpy(frame, pages[n & 1].data(), kPageBytes);
    } else if (change == 1) {
      const int x = 100 + (n % 400);
      for (int y = 300; y < 332; ++y)
        for (int c = 0; c < 32; ++c) pages[0][static_cast<std::size_t>(y) * 800 + x + c] ^= 0xFFFF;
      std::memcpy(frame, pages[0].data(), kPageBytes);
    }
    win::sdldraw();
  }
  state.SetLabel(std::string(renderer ? "renderer" : "surface") +
                 (change == 0 ? ", whole page" : change == 1 ? ", pointer moves" : ", nothing changed"));
  win::destroywindow();
}
BENCHMARK(BM_SdlPresent)->Args({0, 0})->Args({0, 1})->Args({0, 2})->Args({1, 0})->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
