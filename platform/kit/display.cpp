// Copies from the active page to the display, and the in-memory display.

#include "kit/kitstate.h"

namespace kit {

namespace {
// A lost surface is restored and the copy tried again; a surface that keeps
// coming back lost gives up after this many tries rather than hang.
constexpr int kShowTries = 8;
}  // namespace

void setdisplay(Display* d) { state().display = d; }
Display* display() { return state().display; }

void copytodisplay(int minx, int maxx, int miny, int maxy, int x, int y) {
  Display* d = state().display;
  Page* p = current();
  if (!d || !p) return;
  // Cut the source to the page, moving the target corner with it.
  const Box b = intersect({minx, maxx, miny, maxy}, pagebox(*p));
  if (b.empty()) return;
  x += b.minx - minx;
  y -= maxy - b.maxy;
  for (int tries = 0; tries < kShowTries; ++tries) {
    if (d->show(p->pixels.get(), p->width, b.minx, b.maxx, b.miny, b.maxy, x, y)) return;
    if (!d->restore()) return;
  }
}

bool MemoryDisplay::show(const Pixel* pixels, int stride, int minx, int maxx, int miny, int maxy, int x, int y) {
  if (losses > 0) {
    --losses;
    return false;
  }
  ++shows;
  const long long dx = static_cast<long long>(x) - minx, dy = static_cast<long long>(y) - maxy;
  for (long long sy = miny; sy <= maxy; ++sy) {
    const long long ty = sy + dy;
    if (ty < 0 || ty >= kPageHeight) continue;
    for (long long sx = minx; sx <= maxx; ++sx) {
      const long long tx = sx + dx;
      if (tx >= 0 && tx < kPageWidth) frame[ty * kPageWidth + tx] = pixels[sy * stride + sx];
    }
  }
  return true;
}

}  // namespace kit
