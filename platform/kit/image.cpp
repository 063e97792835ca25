// Blocks in arrays and copies between pages. Blocks are placed by their
// lower-left corner at the graphics position and stored bottom row first;
// rectangles (getrect/putrect) are stored top row first. Every operation cuts
// its work to the page, whatever the coordinates or sizes it is given.

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/kitstate.h"

namespace kit {

namespace {

Pixel* at(Page& p, int x, int y) { return p.pixels.get() + static_cast<std::size_t>(y) * p.width + x; }

enum class Put { Opaque, Transparent };

// n pixels from s over d, 0 skipped; s and d do not overlap. Eight pixels
// at a time where SSE2 is there: d keeps its value where s is 0.
void transrow(const Pixel* s, Pixel* d, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i keep = _mm_cmpeq_epi16(sv, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_and_si128(keep, dv), sv));
  }
#endif
  for (; i < n; ++i)
    if (s[i] != 0) d[i] = s[i];
}

// Draws a width x height block stored bottom row first with its lower-left
// corner at the position, cut to the box; mirrored when asked.
void putblock(const Pixel* in, int width, int height, const Box& box, Put mode, bool mirror) {
  if (!in || width < 1 || height < 1 || box.empty()) return;
  const long long left = state().x, bottom = state().y;
  const long long x0 = std::max<long long>(left, box.minx);
  const long long x1 = std::min<long long>(left + width - 1, box.maxx);
  if (x0 > x1) return;
  // Row r of the block lands on page row bottom - r.
  const long long r0 = std::max<long long>(0, bottom - box.maxy);
  const long long r1 = std::min<long long>(height - 1, bottom - box.miny);
  for (long long r = r0; r <= r1; ++r) {
    const long long y = bottom - r;
    const Pixel* src = in + static_cast<std::size_t>(r) * width;
    Pixel* dst = at(*current(), 0, static_cast<int>(y));
    if (!mirror) {
      const std::size_t n = x1 - x0 + 1;
      if (mode == Put::Opaque) std::memmove(dst + x0, src + (x0 - left), n * sizeof(Pixel));
      else transrow(src + (x0 - left), dst + x0, n);
      continue;
    }
    for (long long x = x0; x <= x1; ++x) {
      const Pixel v = src[width - 1 - (x - left)];
      if (mode == Put::Opaque || v != 0) dst[x] = v;
    }
  }
}

}  // namespace

void getimage(Pixel* out, int width, int height) {
  if (!out || width < 1 || height < 1) return;
  const long long left = state().x, bottom = state().y;
  Page* p = current();
  for (long long r = 0; r < height; ++r) {
    Pixel* dst = out + static_cast<std::size_t>(r) * width;
    std::fill(dst, dst + width, Pixel{0});
    const long long y = bottom - r;
    if (!p || y < 0 || y >= p->height) continue;
    const long long x0 = std::max<long long>(left, 0), x1 = std::min<long long>(left + width - 1, p->width - 1);
    if (x0 <= x1) std::memcpy(dst + (x0 - left), at(*p, static_cast<int>(x0), static_cast<int>(y)), (x1 - x0 + 1) * sizeof(Pixel));
  }
}

void putimage(const Pixel* in, int width, int height) {
  if (Page* p = current()) putblock(in, width, height, pagebox(*p), Put::Opaque, false);
}

void putimagetrans(const Pixel* in, int width, int height) {
  if (Page* p = current()) putblock(in, width, height, pagebox(*p), Put::Transparent, false);
}

void putimagetransclip(const Pixel* in, int width, int height) {
  if (Page* p = current()) putblock(in, width, height, clipbox(*p), Put::Transparent, false);
}

void putimagemirror(const Pixel* in, int width, int height) {
  if (Page* p = current()) putblock(in, width, height, clipbox(*p), Put::Transparent, true);
}

void getrect(Pixel* out, int minx, int maxx, int miny, int maxy) {
  if (!out || minx > maxx || miny > maxy) return;
  const long long w = 1LL + maxx - minx;
  Page* p = current();
  for (long long y = miny; y <= maxy; ++y) {
    Pixel* dst = out + static_cast<std::size_t>(y - miny) * w;
    std::fill(dst, dst + w, Pixel{0});
    if (!p || y < 0 || y >= p->height) continue;
    const long long x0 = std::max<long long>(minx, 0), x1 = std::min<long long>(maxx, p->width - 1);
    if (x0 <= x1) std::memcpy(dst + (x0 - minx), at(*p, static_cast<int>(x0), static_cast<int>(y)), (x1 - x0 + 1) * sizeof(Pixel));
  }
}

void putrect(const Pixel* in, int minx, int maxx, int miny, int maxy) {
  Page* p = current();
  if (!p || !in || minx > maxx || miny > maxy) return;
  const long long w = 1LL + maxx - minx;
  const Box b = intersect({minx, maxx, miny, maxy}, pagebox(*p));
  if (b.empty()) return;
  for (int y = b.miny; y <= b.maxy; ++y) {
    const Pixel* src = in + static_cast<std::size_t>(y - static_cast<long long>(miny)) * w + (b.minx - static_cast<long long>(minx));
    std::memcpy(at(*p, b.minx, y), src, (b.maxx - b.minx + 1) * sizeof(Pixel));
  }
}

// Nearest neighbour: output pixel (x, y) takes input pixel (x * w / neww, y * h / newh).
void scaleimage(const Pixel* in, Pixel* out, int w, int h, int neww, int newh) {
  if (!in || !out || w < 1 || h < 1 || neww < 1 || newh < 1) return;
  for (long long y = 0; y < newh; ++y) {
    const Pixel* src = in + static_cast<std::size_t>(y * h / newh) * w;
    Pixel* dst = out + static_cast<std::size_t>(y) * neww;
    for (long long x = 0; x < neww; ++x) dst[x] = src[x * w / neww];
  }
}

// Quarter turns counter-clockwise as seen on the page (negative turns go the
// other way). The arrays are stored bottom row first, so with u the row
// counted upwards a turn maps (x, u) to (h - 1 - u, x) in the h x w result.
void rotateimage(const Pixel* in, Pixel* out, int w, int h, int quarterturns) {
  if (!in || !out || w < 1 || h < 1) return;
  const int t = ((quarterturns % 4) + 4) % 4;
  const std::size_t W = w, H = h;
  for (std::size_t u = 0; u < H; ++u) {
    for (std::size_t x = 0; x < W; ++x) {
      const Pixel v = in[u * W + x];
      switch (t) {
        case 0: out[u * W + x] = v; break;
        case 1: out[x * H + (H - 1 - u)] = v; break;
        case 2: out[(H - 1 - u) * W + (W - 1 - x)] = v; break;
        default: out[(W - 1 - x) * H + u] = v; break;
      }
    }
  }
}

namespace {

// The source rectangle lands with its lower-left corner at (x, y) on the
// target; both ends are cut to their pages.
void copybetween(int minx, int maxx, int miny, int maxy, int x, int y, int from, int to, Put mode) {
  Page* src = pageat(from);
  Page* dst = pageat(to);
  if (!src || !dst || minx > maxx || miny > maxy) return;
  // Offset from source to target coordinates.
  const long long dx = static_cast<long long>(x) - minx, dy = static_cast<long long>(y) - maxy;
  long long sx0 = std::max<long long>(minx, 0), sx1 = std::min<long long>(maxx, src->width - 1);
  long long sy0 = std::max<long long>(miny, 0), sy1 = std::min<long long>(maxy, src->height - 1);
  sx0 = std::max(sx0, -dx);
  sx1 = std::min(sx1, dst->width - 1 - dx);
  sy0 = std::max(sy0, -dy);
  sy1 = std::min(sy1, dst->height - 1 - dy);
  if (sx0 > sx1 || sy0 > sy1) return;
  const std::size_t n = sx1 - sx0 + 1;
  // A copy within one page may overlap itself: take the source first.
  std::vector<Pixel> held;
  if (src == dst) held.resize(n * (sy1 - sy0 + 1));
  for (long long sy = sy0; sy <= sy1; ++sy) {
    const Pixel* s = at(*src, static_cast<int>(sx0), static_cast<int>(sy));
    if (src == dst) {
      std::memcpy(held.data() + (sy - sy0) * n, s, n * sizeof(Pixel));
      continue;
    }
    Pixel* d = at(*dst, static_cast<int>(sx0 + dx), static_cast<int>(sy + dy));
    if (mode == Put::Opaque) {
      std::memcpy(d, s, n * sizeof(Pixel));
    } else {
      transrow(s, d, n);
    }
  }
  if (src != dst) return;
  for (long long sy = sy0; sy <= sy1; ++sy) {
    const Pixel* s = held.data() + (sy - sy0) * n;
    Pixel* d = at(*dst, static_cast<int>(sx0 + dx), static_cast<int>(sy + dy));
    if (mode == Put::Opaque) std::memcpy(d, s, n * sizeof(Pixel));
    else transrow(s, d, n);
  }
}

}  // namespace

void copyrect(int minx, int maxx, int miny, int maxy, int x, int y, int from, int to) {
  copybetween(minx, maxx, miny, maxy, x, y, from, to, Put::Opaque);
}

void copyrecttrans(int minx, int maxx, int miny, int maxy, int x, int y, int from, int to) {
  copybetween(minx, maxx, miny, maxy, x, y, from, to, Put::Transparent);
}

// Pages of different sizes share their top-left part.
void copypagewhole(int from, int to) {
  Page* src = pageat(from);
  Page* dst = pageat(to);
  if (!src || !dst || src == dst) return;
  if (src->width == dst->width && src->height == dst->height) {
    std::memcpy(dst->pixels.get(), src->pixels.get(), static_cast<std::size_t>(src->width) * src->height * sizeof(Pixel));
    return;
  }
  copyrect(0, src->width - 1, 0, src->height - 1, 0, src->height - 1, from, to);
}

}  // namespace kit
