#pragma once
// What the real window shows of the 800 x 600 RGB565 frame: our own
// conversion to 32-bit XRGB8888 and our own nearest-neighbour letterboxed
// scaling, so that no library converts or scales the frame again. Plain
// functions over memory; platform/win/sdl.cpp puts the result on screen.

#include <cstdint>
#include <vector>

namespace win::present {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

// One RGB565 pixel as XRGB8888, alpha byte 0xFF. The components widen as
// SDL's own RGB565 converter always widened them on screen: red and blue
// c * 255 / 31; green the sum of its two halves, (g & 7) * 255 / 63 +
// (g & 56) * 255 / 63 (so 63 is 254).
inline std::uint32_t rgb32(std::uint16_t v) {
  const std::uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
  const std::uint32_t g8 = 4 * (g & 7) + ((g >> 3) * 259 >> 3);
  return 0xFF000000u | ((r * 1053 >> 7) << 16) | (g8 << 8) | (b * 1053 >> 7);
}

// n pixels; sixteen at a time where the processor has AVX2, else eight
// where it has SSE2.
void torgb32(const std::uint16_t* in, std::uint32_t* out, int n);

// torgb32's paths, each on its own for tests and benchmarks. avx2 may only
// be called where haveavx2() says the processor has it.
namespace paths {
void plain(const std::uint16_t* in, std::uint32_t* out, int n);
void sse2(const std::uint16_t* in, std::uint32_t* out, int n);  // the plain loop without SSE2
void avx2(const std::uint16_t* in, std::uint32_t* out, int n);  // sse2 where not built for x86
bool haveavx2();
}  // namespace paths

// The part of a window of w x h pixels the frame covers: the largest
// 4:3 rectangle, centred, the rest black bars. The same sums as the
// renderer's logical size, so both paths cover the same pixels.
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
  float scale = 0;  // window pixels a frame pixel
};
Viewport letterbox(int w, int h);

// Frame column (or row) shown by each of the `to` window columns (rows) of
// the viewport: the one under the column's centre, floor((2i + 1) * from / 2to).
std::vector<int> nearestmap(int from, int to);

// A region of the frame, inclusive; empty when maxx < minx.
struct Region {
  int minx = 0, maxx = -1, miny = 0, maxy = -1;
  bool empty() const { return maxx < minx || maxy < miny; }
};

// The rows and columns where `now` differs from `before` (both whole frames).
Region changed(const std::uint16_t* before, const std::uint16_t* now);

// A 32-bit target of the scaler: the window's pixels, `pitch` bytes a row.
struct Target {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

// Scales the frame into a window-sized target. Keeps the maps of one size.
class Scaler {
 public:
  // Makes the maps for a window of w x h.
  void resize(int w, int h);
  const Viewport& viewport() const { return view; }
  // The whole target: black bars and the frame.
  void full(const std::uint16_t* frame, const Target& t);
  // Only the window pixels that show `r` of the frame; returns that window
  // rectangle (x, y, w, h), empty when r is.
  Viewport part(const std::uint16_t* frame, const Region& r, const Target& t);

 private:
  Viewport view;
  std::vector<int> cols, rows;   // frame column / row of each viewport column / row
  std::vector<std::uint32_t> line;  // one converted frame row
};

}  // namespace win::present
