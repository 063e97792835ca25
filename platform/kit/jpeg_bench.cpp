// JPEG decode of an 800x600 picture (the memcpy of 960000 bytes it is read
// beside is in kit_bench.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "kit/picture.h"

namespace {

std::vector<std::uint8_t> photo(bool progressive) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = 800;
  c.image_height = 600;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 85, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(800 * 3);
  while (c.next_scanline < c.image_height) {
    int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < 800; ++x) {
      row[3 * x] = static_cast<unsigned char>(128 + 100 * std::sin(x / 17.0 + y / 40.0));
      row[3 * x + 1] = static_cast<unsigned char>((x * y) >> 8);
      row[3 * x + 2] = static_cast<unsigned char>((x ^ y) & 255);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<std::uint8_t> b(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return b;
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
