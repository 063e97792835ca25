// Page operations beside a memcpy of one page's bytes (960000) in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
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

enum Kind { kDistinct, kBands, kPhoto };
const char* const kKindNames[] = {"distinct pixels", "bands", "photo-like"};

// Pages of distinct pixels (the worst case for run-length files), of
// horizontal bands as drawn screens mostly are, or like a photograph: smooth
// colours with a little grain, so that runs are short and few.
void fill(kit::Pixel* p, int kind, int n) {
  std::uint32_t grain = 12345u + static_cast<std::uint32_t>(n);
  for (int i = 0; i < 800 * 600; ++i) {
    const int x = i % 800, y = i / 800;
    if (kind == kBands) {
      p[i] = static_cast<kit::Pixel>((y / 20) * 2113 + x / 100);
    } else if (kind == kDistinct) {
      p[i] = static_cast<kit::Pixel>(i * 31 + n * 977 + y * 3);
    } else {
      grain = grain * 1103515245u + 12345u;
      const int g = static_cast<int>((grain >> 16) % 9) - 4;
      p[i] = kit::colourvalue(static_cast<int>(128 + 100 * std::sin(x / 97.0 + y / 151.0)) + g,
                              static_cast<int>(128 + 90 * std::cos(x / 131.0 - y / 73.0)) + g,
                              (x + y) / 6 + g);
    }
  }
}

void setup(int kind = kDistinct) {
  kit::freeall();
  kit::setdisplay(nullptr);  // no presents
  resetprogramstates();
  resetpages();
  allocatepages();
  for (int n = 0; n <= FINALPAGE; ++n) fill(kit::pagepixels(pages.kitpage[n]), kind, n);
}

// A temporary directory made current for the life of the object.
struct InTempDir {
  std::filesystem::path old, dir;
  bool ok = false;
  InTempDir() {
    std::string d = (std::filesystem::temp_directory_path() / "qlbbench.XXXXXX").string();
    if (!mkdtemp(d.data())) return;
    dir = d;
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    ok = true;
  }
  ~InTempDir() {
    if (!ok) return;
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
};

// A straightforward codec of the same 24-bit run-length file, as a first
// version would be written: the planes widened, the textbook run loop
// pushing bytes onto a vector, one write; one read of the whole file, the
// textbook decoding loop, the pixels narrowed back.
void referencesave(const kit::Pixel* page, const char* path) {
  std::vector<std::uint8_t> out(128, 0), line(2400);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const kit::Pixel v = page[y * 800 + x];
      line[x] = static_cast<std::uint8_t>(((v >> 11) & 31) * 255 / 31);
      line[800 + x] = static_cast<std::uint8_t>(((v >> 5) & 63) * 255 / 63);
      line[1600 + x] = static_cast<std::uint8_t>((v & 31) * 255 / 31);
    }
    for (int plane = 0; plane < 3; ++plane) {
      const std::uint8_t* l = &line[plane * 800];
      int i = 0;
      while (i < 800) {
        const std::uint8_t v = l[i];
        int run = 1;
        while (i + run < 800 && run < 63 && l[i + run] == v) ++run;
        if (run > 1 || v >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(v);
        i += run;
      }
    }
  }
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return;
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}

void referencerestore(kit::Pixel* page, const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  const std::size_t got = std::fread(data.data(), 1, data.size(), f);
  std::fclose(f);
  const std::uint8_t* p = data.data() + 128;
  const std::uint8_t* end = data.data() + got;
  std::vector<std::uint8_t> line(2400);
  for (int y = 0; y < 600; ++y) {
    int i = 0;
    while (i < 2400 && p < end) {
      const std::uint8_t b = *p++;
      if ((b & 0xC0) == 0xC0 && p < end) {
        const std::uint8_t v = *p++;
        for (int n = b & 0x3F; n > 0 && i < 2400; --n) line[i++] = v;
      } else {
        line[i++] = b;
      }
    }
    for (int x = 0; x < 800; ++x)
      page[y * 800 + x] = static_cast<kit::Pixel>(((line[x] & 0xF8) << 8) | ((line[800 + x] & 0xFC) << 3) |
                                                  (line[1600 + x] >> 3));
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
  InTempDir in;
  if (!in.ok) {
    state.SkipWithError("no temporary directory");
    return;
  }
  setup(static_cast<int>(state.range(0)));
  state.SetLabel(kKindNames[state.range(0)]);
  for (auto _ : state) {
    savescratch(1);
    restorescratch(1);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
  freepages();
}
BENCHMARK(BM_savescratch_restorescratch)->Arg(kDistinct)->Arg(kBands)->Arg(kPhoto)->Unit(benchmark::kMillisecond);

// The same save and restore through the straightforward codec above.
void BM_referencecodec_save_restore(benchmark::State& state) {
  InTempDir in;
  if (!in.ok) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::vector<kit::Pixel> page(800 * 600);
  fill(page.data(), static_cast<int>(state.range(0)), 0);
  state.SetLabel(kKindNames[state.range(0)]);
  for (auto _ : state) {
    referencesave(page.data(), "scratch1.sav");
    referencerestore(page.data(), "scratch1.sav");
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 960000);
}
BENCHMARK(BM_referencecodec_save_restore)->Arg(kDistinct)->Arg(kBands)->Arg(kPhoto)->Unit(benchmark::kMillisecond);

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

