// Our own conversion and scaling of the frame against plain reference loops,
// and against SDL's converter that put the frame on screen before.
#include "win/present.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace win::present;

// The plain loop: each component widened on its own.
std::uint32_t reference(std::uint16_t v) {
  // Widens each field with plain integer division. Green is split into its low three bits and its
  // high three bits, and each part is scaled by 255/63 before they are summed. For g = 63 that
  // gives 7*255/63 + 56*255/63 = 28 + 226 = 254, while r = 31 gives 255.
  const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
  const int g8 = (g & 7) * 255 / 63 + (g & 56) * 255 / 63;
  return 0xFF000000u | static_cast<std::uint32_t>(r * 255 / 31) << 16 | static_cast<std::uint32_t>(g8) << 8 |
         static_cast<std::uint32_t>(b * 255 / 31);
}

// Element i holds the value i, so the vector covers every 16-bit pattern exactly once, and the
// index doubles as the input when a mismatch is reported.
std::vector<std::uint16_t> everyvalue() {
  std::vector<std::uint16_t> v(65536);
  for (int i = 0; i < 65536; ++i) v[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
  return v;
}

// Every path of the conversion, and the one torgb32 chooses, against the
// plain loop: all 65,536 values, then odd starts and lengths where the
// vector body and the scalar tail meet, with nothing past n written.
TEST(Present, EveryConversionPathMatchesThePlainLoop) {
  using Convert = void (*)(const std::uint16_t*, std::uint32_t*, int);
  struct Path {
    const char* name;
    Convert convert;
  };
  // torgb32 is listed as "chosen" so that the dispatch it makes on this processor is checked
  // alongside the paths it can pick.
  std::vector<Path> list = {{"chosen", torgb32}, {"plain", paths::plain}, {"sse2", paths::sse2}};
  // avx2 may only run where haveavx2 reports it. On other processors the list keeps three entries
  // and a note is printed.
  if (paths::haveavx2()) list.push_back({"avx2", paths::avx2});
  else std::printf("this processor has no AVX2: that path is not run\n");
  const std::vector<std::uint16_t> in = everyvalue();
  // The 64 spare words past the 65,536 outputs all hold a sentinel, so a write past n shows up.
  std::vector<std::uint32_t> out(in.size() + 64, 0x12345678u);
  for (const Path& p : list) {
    SCOPED_TRACE(p.name);
    // Refilled for each path, so a sentinel disturbed by one path cannot hide an overrun by the
    // next.
    std::fill(out.begin(), out.end(), 0x12345678u);
    p.convert(in.data(), out.data(), static_cast<int>(in.size()));
    for (int i = 0; i < 65536; ++i)
      ASSERT_EQ(out[static_cast<std::size_t>(i)], reference(in[static_cast<std::size_t>(i)])) << i;
    ASSERT_EQ(out[in.size()], 0x12345678u);
    // Starts of 1, 3, 7 and 13 shift the buffers off vector alignment. Lengths around 8, 16 and 32
    // put the switch from vector body to scalar tail at each position, and n = 0 must write
    // nothing.
    for (int start : {1, 3, 7, 13}) {
      for (int n : {0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 799}) {
        std::fill(out.begin(), out.end(), 0x12345678u);
        // The input begins at value 40000 + start, so output i must equal reference(40000 + start
        // + i). The output is offset by the same start, which leaves out[start - 1] as a sentinel
        // before the written run.
        p.convert(in.data() + 40000 + start, out.data() + start, n);
        for (int i = 0; i < n; ++i)
          ASSERT_EQ(out[static_cast<std::size_t>(start + i)], reference(static_cast<std::uint16_t>(40000 + start + i)))
              << "start " << start << ", n " << n << ", pixel " << i;
        ASSERT_EQ(out[static_cast<std::size_t>(start + n)], 0x12345678u) << "past the end, n " << n;
        ASSERT_EQ(out[static_cast<std::size_t>(start - 1)], 0x12345678u) << "before the start, n " << n;
      }
    }
  }
}

TEST(Present, PlainLoopGivesWhatSdlsConverterShowedBefore) {
  const std::vector<std::uint16_t> in = everyvalue();
  std::vector<std::uint32_t> sdl(in.size());
  // All 65,536 values are converted as one row: the pitches are 2 and 4 bytes a pixel times the
  // width, and a return of 0 means SDL succeeded.
  ASSERT_EQ(SDL_ConvertPixels(65536, 1, SDL_PIXELFORMAT_RGB565, in.data(), 65536 * 2, SDL_PIXELFORMAT_ARGB8888,
                              sdl.data(), 65536 * 4),
            0);
  // Every path is checked against reference above, so matching reference to SDL's output also ties
  // each path to what SDL produced.
  for (int i = 0; i < 65536; ++i) ASSERT_EQ(reference(static_cast<std::uint16_t>(i)), sdl[static_cast<std::size_t>(i)]) << i;
}

TEST(Present, LetterboxAsTheRendererPlacesTheFrame) {
  // Expected values follow from the largest 4:3 fit. For 1280x800 the height stays 800 and the
  // width is 800*4/3 = 1066, leaving a bar of (1280-1066)/2 = 107. For 1280x1024 the height is 960
  // and the top bar is 32. A zero width gives an all-zero viewport.
  struct Case {
    int w, h;
    Viewport want;
  } cases[] = {
      {800, 600, {0, 0, 800, 600}},     {1024, 768, {0, 0, 1024, 768}},   {1280, 800, {107, 0, 1066, 800}},
      {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}}, {1366, 768, {171, 0, 1024, 768}},
      {640, 480, {0, 0, 640, 480}},     {0, 600, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Viewport v = letterbox(c.w, c.h);
    EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.want.h) << c.w << "x" << c.h;
  }
}

TEST(Present, NearestMapTakesThePixelUnderEachCentre) {
  // The columns the renderer showed on a 1024-pixel-wide screen.
  const std::vector<int> first = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 12, 12};
  // Column i shows floor((2i+1)*800/2048). For i = 1 that is 2400/2048 = 1 and for i = 2 it is
  // 4000/2048 = 1, so both show frame column 1; these repeats are where 800 stretches to 1024.
  std::vector<int> map = nearestmap(800, 1024);
  ASSERT_EQ(map.size(), 1024u);
  EXPECT_EQ(std::vector<int>(map.begin(), map.begin() + 17), first);
  // The last column, i = 1023, gives 2047*800/2048 = 799.6, whose floor 799 is the frame's right
  // edge.
  EXPECT_EQ(map.back(), 799);
  // Equal sizes give (2i+1)*800/1600 = i + 0.5, floor i, so each column maps to itself.
  EXPECT_EQ(nearestmap(800, 800), [] {
    std::vector<int> same(800);
    for (int i = 0; i < 800; ++i) same[static_cast<std::size_t>(i)] = i;
    return same;
  }());
  // Shrinking 600 rows to 480 still reaches both edges: row 479 gives 959*600/960 = 599.4, floor
  // 599.
  std::vector<int> down = nearestmap(600, 480);  // a smaller screen drops rows
  EXPECT_EQ(down.front(), 0);
  EXPECT_EQ(down.back(), 599);
}

TEST(Present, ChangedFindsTheBoundingRectangle) {
  // a and b start identical with every pixel 7, so the first check must find an empty region. Each
  // case then sets its pixels to 9.
  std::vector<std::uint16_t> a(800 * 600, 7), b = a;
  EXPECT_TRUE(changed(a.data(), b.data()).empty());
  struct Case {
    std::vector<std::pair<int, int>> pixels;
    Region want;
  } cases[] = {
      {{{0, 0}}, {0, 0, 0, 0}},
      {{{799, 599}}, {799, 799, 599, 599}},
      {{{10, 300}, {500, 20}}, {10, 500, 20, 300}},
      {{{0, 5}, {799, 5}}, {0, 799, 5, 5}},
  };
  for (const Case& c : cases) {
    b = a;
    // The pairs are (x, y) at index y*800 + x. The two-pixel case takes its minimum and maximum
    // per axis, x 10..500 and y 20..300, so the box spans corners that did not change.
    for (auto [x, y] : c.pixels) b[static_cast<std::size_t>(y) * 800 + x] = 9;
    Region r = changed(a.data(), b.data());
    EXPECT_EQ(r.minx, c.want.minx);
    EXPECT_EQ(r.maxx, c.want.maxx);
    EXPECT_EQ(r.miny, c.want.miny);
    EXPECT_EQ(r.maxy, c.want.maxy);
  }
}

// The scaled picture checked pixel by pixel against the maps and the plain
// conversion; a part drawn after a change leaves the target as a whole draw
// of the new frame would.
TEST(Present, ScalerDrawsTheFrameAndOnlyWhatChanged) {
  // A fixed seed gives the same frames and regions on every run.
  std::mt19937 random(5);
  for (auto [w, h] : {std::pair{1024, 768}, {1280, 800}, {800, 600}, {1280, 1024}, {640, 480}}) {
    std::vector<std::uint16_t> frame(800 * 600);
    for (auto& p : frame) p = static_cast<std::uint16_t>(random());
    Scaler s;
    s.resize(w, h);
    const Viewport v = s.viewport();
    // The fill's alpha byte is 0x55, while every converted or black pixel has 0xFF, so any pixel
    // that full leaves untouched fails the check.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0x55555555u);
    Target t{pixels.data(), w * 4, w, h};
    s.full(frame.data(), t);
    const std::vector<int> cols = nearestmap(800, v.w), rows = nearestmap(600, v.h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Inside the viewport, window pixel (x, y) must show the converted frame pixel (cols[x -
        // v.x], rows[y - v.y]); outside it, the pixel must be opaque black.
        bool inside = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
        std::uint32_t want = inside ? reference(frame[static_cast<std::size_t>(rows[y - v.y]) * 800 + cols[x - v.x]])
                                    : 0xFF000000u;
        ASSERT_EQ(pixels[static_cast<std::size_t>(y) * w + x], want) << w << "x" << h << " at " << x << "," << y;
      }
    for (int round = 0; round < 20; ++round) {
      Region r;
      r.minx = static_cast<int>(random() % 800);
      // Regions are up to 60 pixels a side, clipped at the frame's last column and row.
      r.maxx = std::min(799, r.minx + static_cast<int>(random() % 60));
      r.miny = static_cast<int>(random() % 600);
      r.maxy = std::min(599, r.miny + static_cast<int>(random() % 60));
      for (int y = r.miny; y <= r.maxy; ++y)
        for (int x = r.minx; x <= r.maxx; ++x) frame[static_cast<std::size_t>(y) * 800 + x] = static_cast<std::uint16_t>(random());
      Viewport d = s.part(frame.data(), r, t);
      // A fresh full draw of the changed frame must equal the target after part. This proves part
      // rewrote every window pixel that shows the region.
      std::vector<std::uint32_t> whole(pixels.size());
      s.full(frame.data(), Target{whole.data(), w * 4, w, h});
      ASSERT_EQ(pixels, whole) << w << "x" << h << " round " << round;
      // The rectangle reported is where the region shows (a smaller
      // window drops columns and rows, so only on larger ones).
      if (v.w < 800 || v.h < 600) continue;
      // The reported rectangle's first and last columns and rows must map back to the region's
      // edges.
      EXPECT_EQ(cols[d.x - v.x], r.minx);
      EXPECT_EQ(rows[d.y - v.y], r.miny);
      EXPECT_EQ(cols[d.x - v.x + d.w - 1], r.maxx);
      EXPECT_EQ(rows[d.y - v.y + d.h - 1], r.maxy);
    }
  }
}

}  // namespace
