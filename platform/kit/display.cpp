// Copies from the active page to the display, and the in-memory display.

#include <algorithm>
#include <cstring>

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
  // Target columns and rows cut to the frame; the source moves with them.
  const long long dx = static_cast<long long>(x) - minx, dy = static_cast<long long>(y) - maxy;
  const long long x0 = std::max<long long>(minx, -dx), x1 = std::min<long long>(maxx, kPageWidth - 1 - dx);
  const long long y0 = std::max<long long>(miny, -dy), y1 = std::min<long long>(maxy, kPageHeight - 1 - dy);
  if (!pixels || x0 > x1) return true;
  for (long long sy = y0; sy <= y1; ++sy)
    std::memcpy(frame + (sy + dy) * kPageWidth + (x0 + dx), pixels + sy * stride + x0, (x1 - x0 + 1) * sizeof(Pixel));
  return true;
}

}  // namespace kit
