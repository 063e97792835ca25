/*
 * Turns the 16-bit RGB565 display frame into opaque 32-bit pixels and scales it, nearest-neighbour
 * and letterboxed, into a window's pixel buffer. torgb32 converts a run with the widest vector
 * path the processor has. Scaler::resize must come first: it fits the frame to the window and
 * builds the column and row maps that full, which also paints the black bars, and part, which
 * redraws only what a Region such as changed's result covers, read from. Converted frame rows pass
 * through line, the Scaler's scratch row.
 */
#include "win/present.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QLB_X86 1
#endif

namespace win::present {

namespace paths {

void plain(const std::uint16_t* in, std::uint32_t* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = rgb32(in[i]);
}

#if defined(__SSE2__)
// rgb32 on eight pixels at once in 16-bit lanes; every product stays
// below 32768, so the signed low multiply is exact.
void sse2(const std::uint16_t* in, std::uint32_t* out, int n) {
  int i = 0;
  const __m128i low5 = _mm_set1_epi16(31), low3 = _mm_set1_epi16(7);
  const __m128i widen5 = _mm_set1_epi16(1053), widenhigh = _mm_set1_epi16(259);
  const __m128i alpha = _mm_set1_epi16(static_cast<short>(0xFF00));
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // A 5-bit channel times 1053, shifted right by 7, spans 0 to 255: 31 * 1053 = 32643, and >> 7
    // gives 255.
    const __m128i r = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(v, 11), widen5), 7);
    const __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(v, low5), widen5), 7);
    // Green's six bits widen in two parts: the low three times 4, plus the top three times 259 >>
    // 3, which is 1813 >> 3 = 226 for the largest.
    const __m128i glow = _mm_slli_epi16(_mm_and_si128(_mm_srli_epi16(v, 5), low3), 2);
    const __m128i ghigh = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(v, 8), low3), widenhigh), 3);
    // Each lane now holds green over blue and 0xFF over red; interleaving the two vectors makes
    // every 32-bit pixel 0xFFRRGGBB, the low unpack pixels 0-3 and the high one 4-7.
    const __m128i gb = _mm_or_si128(_mm_slli_epi16(_mm_add_epi16(glow, ghigh), 8), b);
    const __m128i ar = _mm_or_si128(alpha, r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(gb, ar));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(gb, ar));
  }
  plain(in + i, out + i, n - i);
}
#else
void sse2(const std::uint16_t* in, std::uint32_t* out, int n) { plain(in, out, n); }
#endif

#if defined(QLB_X86)
// The same sums on sixteen pixels at once. The unpacks work within each
// 128-bit half, so the input's 64-bit quarters are put in the order 0 2 1 3
// first: the low unpack then gives pixels 0-7 in order, the high one 8-15.
__attribute__((target("avx2"))) void avx2(const std::uint16_t* in, std::uint32_t* out, int n) {
  int i = 0;
  const __m256i low5 = _mm256_set1_epi16(31), low3 = _mm256_set1_epi16(7);
  const __m256i widen5 = _mm256_set1_epi16(1053), widenhigh = _mm256_set1_epi16(259);
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(0xFF00));
  for (; i + 16 <= n; i += 16) {
    const __m256i v = _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)), 0xD8);
    const __m256i r = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(v, 11), widen5), 7);
    const __m256i b = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(v, low5), widen5), 7);
    const __m256i glow = _mm256_slli_epi16(_mm256_and_si256(_mm256_srli_epi16(v, 5), low3), 2);
    const __m256i ghigh =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(v, 8), low3), widenhigh), 3);
    const __m256i gb = _mm256_or_si256(_mm256_slli_epi16(_mm256_add_epi16(glow, ghigh), 8), b);
    const __m256i ar = _mm256_or_si256(alpha, r);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_unpacklo_epi16(gb, ar));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8), _mm256_unpackhi_epi16(gb, ar));
  }
  // Fewer than sixteen remain: sse2 takes one more block of eight if there is one, then the scalar
  // loop the rest.
  sse2(in + i, out + i, n - i);
}

bool haveavx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
void avx2(const std::uint16_t* in, std::uint32_t* out, int n) { sse2(in, out, n); }
bool haveavx2() { return false; }
#endif

}  // namespace paths

void torgb32(const std::uint16_t* in, std::uint32_t* out, int n) {
  // Chosen once: the binary runs on processors without AVX2 too.
  static const auto convert = paths::haveavx2() ? paths::avx2 : paths::sse2;
  convert(in, out, n);
}

// The renderer's letterbox sums, in float as it does them.
Viewport letterbox(int w, int h) {
  if (w < 1 || h < 1) return {};
  Viewport v{0, 0, w, h, static_cast<float>(w) / kFrameWidth};
  const float want = static_cast<float>(kFrameWidth) / kFrameHeight;
  const float real = static_cast<float>(w) / static_cast<float>(h);
  // Aspect ratios equal within 0.0001: the frame fills the window, e.g. 1024 x 768 for an 800 x
  // 600 frame, scale 1.28.
  if (std::fabs(want - real) < 0.0001) return v;
  // Window relatively taller: full width, bars above and below; 800 x 800 for an 800 x 600 frame
  // gives h 600 and y 100. Otherwise full height with side bars: 1280 x 720 gives scale 1.2, w
  // 960, x 160.
  if (want > real) {
    v.h = static_cast<int>(std::floor(kFrameHeight * v.scale));
    v.y = (h - v.h) / 2;
  } else {
    v.scale = static_cast<float>(h) / kFrameHeight;
    v.w = static_cast<int>(std::floor(kFrameWidth * v.scale));
    v.x = (w - v.w) / 2;
  }
  return v;
}

std::vector<int> nearestmap(int from, int to) {
  std::vector<int> map(static_cast<std::size_t>(std::max(to, 0)));
  for (int i = 0; i < to; ++i)
    map[static_cast<std::size_t>(i)] = static_cast<int>((2LL * i + 1) * from / (2LL * to));
  return map;
}

Region changed(const std::uint16_t* before, const std::uint16_t* now) {
  Region r;
  constexpr int w = kFrameWidth;
  for (int y = 0; y < kFrameHeight; ++y) {
    const std::uint16_t* a = before + static_cast<std::size_t>(y) * w;
    const std::uint16_t* b = now + static_cast<std::size_t>(y) * w;
    // Equal rows are skipped whole; the result is the bounding box of differing pixels, and comes
    // back as constructed when no row differs.
    if (std::memcmp(a, b, w * sizeof *a) == 0) continue;
    if (r.empty()) {
      r.miny = y;
      // minx starts past the last column so the first changed row's left scan may cover the whole
      // row.
      r.minx = w;
    }
    r.maxy = y;
    // The columns: only the part of the row not already inside.
    int left = 0;
    while (left < r.minx && a[left] == b[left]) ++left;
    int right = w - 1;
    while (right > r.maxx && a[right] == b[right]) --right;
    r.minx = std::min(r.minx, left);
    r.maxx = std::max(r.maxx, right);
  }
  return r;
}

void Scaler::resize(int w, int h) {
  view = letterbox(w, h);
  cols = nearestmap(kFrameWidth, view.w);
  rows = nearestmap(kFrameHeight, view.h);
  line.assign(kFrameWidth, 0);
}

void Scaler::full(const std::uint16_t* frame, const Target& t) {
  if (!t.pixels) return;
  // Black bars around the viewport.
  for (int y = 0; y < t.h; ++y) {
    std::uint32_t* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(t.pixels) +
                                                          static_cast<std::size_t>(y) * t.pitch);
    if (y < view.y || y >= view.y + view.h) {
      std::fill(row, row + t.w, 0xFF000000u);
      continue;
    }
    std::fill(row, row + std::min(view.x, t.w), 0xFF000000u);
    if (view.x + view.w < t.w) std::fill(row + view.x + view.w, row + t.w, 0xFF000000u);
  }
  part(frame, Region{0, kFrameWidth - 1, 0, kFrameHeight - 1}, t);
}

Viewport Scaler::part(const std::uint16_t* frame, const Region& r, const Target& t) {
  // Nothing is drawn before resize has given a viewport, or when the target is smaller than that
  // viewport.
  if (!t.pixels || r.empty() || view.w < 1 || view.h < 1 || t.w < view.x + view.w || t.h < view.y + view.h)
    return {};
  // The window columns and rows whose frame pixel lies in r (the maps rise).
  const int c0 = static_cast<int>(std::lower_bound(cols.begin(), cols.end(), r.minx) - cols.begin());
  const int c1 = static_cast<int>(std::upper_bound(cols.begin(), cols.end(), r.maxx) - cols.begin()) - 1;
  const int r0 = static_cast<int>(std::lower_bound(rows.begin(), rows.end(), r.miny) - rows.begin());
  const int r1 = static_cast<int>(std::upper_bound(rows.begin(), rows.end(), r.maxy) - rows.begin()) - 1;
  if (c0 > c1 || r0 > r1) return {};
  const int first = cols[static_cast<std::size_t>(c0)], last = cols[static_cast<std::size_t>(c1)];
  // With equal widths cols[i] is i, so frame pixels convert straight into the window; otherwise
  // the span converts into line at the frame's own offsets and the map picks from there.
  const bool same = view.w == kFrameWidth;  // no columns to repeat
  const std::size_t bytes = static_cast<std::size_t>(c1 - c0 + 1) * sizeof(std::uint32_t);
  std::uint32_t* previous = nullptr;
  for (int y = r0; y <= r1; ++y) {
    std::uint32_t* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(t.pixels) +
                                                          static_cast<std::size_t>(view.y + y) * t.pitch) +
                         view.x + c0;
    const int source = rows[static_cast<std::size_t>(y)];
    // When scaling up, neighbouring window rows share a frame row, so the row just written is
    // copied instead of converted again.
    if (previous && rows[static_cast<std::size_t>(y - 1)] == source) {
      std::memcpy(out, previous, bytes);  // the same frame row again
    } else {
      const std::uint16_t* in = frame + static_cast<std::size_t>(source) * kFrameWidth;
      if (same) {
        torgb32(in + first, out, last - first + 1);
      } else {
        torgb32(in + first, line.data() + first, last - first + 1);
        const int* map = cols.data();
        const std::uint32_t* from = line.data();
        for (int x = c0; x <= c1; ++x) out[x - c0] = from[map[x]];
      }
    }
    previous = out;
  }
  return {view.x + c0, view.y + r0, c1 - c0 + 1, r1 - r0 + 1, view.scale};
}

}  // namespace win::present
