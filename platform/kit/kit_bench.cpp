// Page copies beside a plain memcpy of one page's bytes (960000).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "kit/kit.h"

namespace {

// Starts each benchmark from a fresh kit state with two full pages; the destructor frees them
// again, so repeated runs do not use up page numbers.
struct TwoPages {
  int a, b;
  TwoPages() {
    kit::freeall();
    a = kit::allocpage(kit::kPageWidth, kit::kPageHeight);
    b = kit::allocpage(kit::kPageWidth, kit::kPageHeight);
    // A picture with a quarter of its pixels transparent, in runs and alone.
    kit::Pixel* p = kit::pagepixels(a);
    for (int i = 0; i < kit::kPageWidth * kit::kPageHeight; ++i)
      p[i] = ((i / 37) % 4 == 0 || i % 11 == 0) ? 0 : static_cast<kit::Pixel>(i | 1);
  }
  ~TwoPages() { kit::freeall(); }
};

void BM_Memcpy960000(benchmark::State& st) {
  std::vector<unsigned char> src(960000, 1), dst(960000);
  for (auto _ : st) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  // One 800 by 600 page of 2-byte pixels is 960000 bytes.
  st.SetBytesProcessed(st.iterations() * 960000);
}
BENCHMARK(BM_Memcpy960000);

void BM_CopyPageWhole(benchmark::State& st) {
  TwoPages pg;
  for (auto _ : st) {
    kit::copypagewhole(pg.a, pg.b);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(st.iterations() * 960000);
}
BENCHMARK(BM_CopyPageWhole);

void BM_CopyRectFullPage(benchmark::State& st) {
  TwoPages pg;
  for (auto _ : st) {
    // Target (0, 599) is the lower-left corner, so the whole page lands in place.
    kit::copyrect(0, 799, 0, 599, 0, 599, pg.a, pg.b);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(st.iterations() * 960000);
}
BENCHMARK(BM_CopyRectFullPage);

void BM_CopyRectTransFullPage(benchmark::State& st) {
  TwoPages pg;
  for (auto _ : st) {
    kit::copyrecttrans(0, 799, 0, 599, 0, 599, pg.a, pg.b);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(st.iterations() * 960000);
}
BENCHMARK(BM_CopyRectTransFullPage);

void BM_FloodFillFullPage(benchmark::State& st) {
  TwoPages pg;
  kit::setpage(pg.b);
  kit::Pixel c = 1;
  for (auto _ : st) {
    // A new colour on each pass keeps the fill from finding its area already coloured. When the
    // counter wraps from 65535 to 0, the second increment skips 0 and gives 1.
    kit::setcolour(++c ? c : ++c);
    kit::floodfill(400, 300);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloodFillFullPage);

}  // namespace

