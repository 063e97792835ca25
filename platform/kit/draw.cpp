// Drawing on the active page in the current colour: rectangles, lines,
// outlines, circles, ellipses, pixels and flood fill. Everything is cut to
// the clipping rectangle (itself cut to the page).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kit/kitstate.h"

namespace kit {

namespace {

Pixel* row(Page& p, int y) { return p.pixels.get() + static_cast<std::size_t>(y) * p.width; }

// One horizontal run [x0, x1] on row y, cut to the box. 64-bit ends so that
// huge shapes cannot overflow.
void span(Page& p, const Box& b, long long x0, long long x1, long long y, Pixel c) {
  if (y < b.miny || y > b.maxy) return;
  x0 = std::max<long long>(x0, b.minx);
  x1 = std::min<long long>(x1, b.maxx);
  if (x0 > x1) return;
  std::fill(row(p, static_cast<int>(y)) + x0, row(p, static_cast<int>(y)) + x1 + 1, c);
}

void fillbox(Page& p, Box b, Pixel c) {
  if (b.empty()) return;
  for (int y = b.miny; y <= b.maxy; ++y) std::fill(row(p, y) + b.minx, row(p, y) + b.maxx + 1, c);
}

// Half-width of the ellipse with semi-axes rx, ry at row offset dy (|dy| <= ry).
long long halfwidth(long long rx, long long ry, long long dy) {
  if (ry == 0) return rx;
  double t = 1.0 - static_cast<double>(dy) * dy / (static_cast<double>(ry) * ry);
  if (t < 0) t = 0;
  return static_cast<long long>(std::floor(static_cast<double>(rx) * std::sqrt(t) + 0.5));
}

// Ellipse centred on the position. Rows are walked only where they meet the
// clip, so the cost stays bounded by the clip whatever the radii.
void drawellipse(long long rx, long long ry, bool filled) {
  Page* p = current();
  if (!p || rx < 0 || ry < 0) return;
  Box b = clipbox(*p);
  if (b.empty()) return;
  const KitState& s = state();
  const long long cx = s.x, cy = s.y;
  const long long y0 = std::max<long long>(cy - ry, b.miny);
  const long long y1 = std::min<long long>(cy + ry, b.maxy);
  for (long long y = y0; y <= y1; ++y) {
    const long long dy = y - cy;
    const long long outer = halfwidth(rx, ry, dy);
    if (filled) {
      span(*p, b, cx - outer, cx + outer, y, s.colour);
      continue;
    }
    // The outline of a row reaches in as far as the neighbouring rows' edges,
    // so that steep parts stay connected.
    long long inner = outer;
    for (long long ny : {dy - 1, dy + 1}) inner = std::min(inner, (ny < -ry || ny > ry) ? -1 : halfwidth(rx, ry, ny));
    const long long start = std::min(std::max(inner + 1, 0LL), outer);
    span(*p, b, cx + start, cx + outer, y, s.colour);
    span(*p, b, cx - outer, cx - start, y, s.colour);
  }
}

// Cuts the segment to the box (grown by a margin) when it is long, so that a
// line to a far-away point costs no more than one across the page.
bool shorten(double& x0, double& y0, double& x1, double& y1, const Box& b) {
  const double minx = b.minx - 2.0, maxx = b.maxx + 2.0, miny = b.miny - 2.0, maxy = b.maxy + 2.0;
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double pq[4][2] = {{-dx, x0 - minx}, {dx, maxx - x0}, {-dy, y0 - miny}, {dy, maxy - y0}};
  for (const auto& e : pq) {
    if (e[0] == 0) {
      if (e[1] < 0) return false;
      continue;
    }
    const double r = e[1] / e[0];
    if (e[0] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

}  // namespace

void fillrect(int minx, int maxx, int miny, int maxy) {
  Page* p = current();
  if (!p) return;
  fillbox(*p, intersect({minx, maxx, miny, maxy}, clipbox(*p)), state().colour);
}

void lineto(int x, int y) {
  KitState& s = state();
  long long x0 = s.x, y0 = s.y, x1 = x, y1 = y;
  s.x = x;
  s.y = y;
  Page* p = current();
  if (!p) return;
  const Box b = clipbox(*p);
  if (b.empty()) return;
  constexpr long long kLong = 1 << 14;
  if (std::llabs(x1 - x0) > kLong || std::llabs(y1 - y0) > kLong) {
    double fx0 = x0, fy0 = y0, fx1 = x1, fy1 = y1;
    if (!shorten(fx0, fy0, fx1, fy1, b)) return;
    x0 = std::llround(fx0);
    y0 = std::llround(fy0);
    x1 = std::llround(fx1);
    y1 = std::llround(fy1);
  }
  // Bresenham; only points inside the clip are set.
  const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
  const long long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  long long err = dx + dy;
  for (;;) {
    if (x0 >= b.minx && x0 <= b.maxx && y0 >= b.miny && y0 <= b.maxy) row(*p, static_cast<int>(y0))[x0] = s.colour;
    if (x0 == x1 && y0 == y1) break;
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void boxdepth(int minx, int maxx, int miny, int maxy, int xdepth, int ydepth) {
  Page* p = current();
  if (!p || minx > maxx || miny > maxy || xdepth < 1 || ydepth < 1) return;
  const Box b = clipbox(*p);
  const Pixel c = state().colour;
  // Depths wider than the box just fill it. Long arithmetic: sides can be far off the page.
  const long long xd = std::min<long long>(xdepth, 1LL + maxx - minx);
  const long long yd = std::min<long long>(ydepth, 1LL + maxy - miny);
  auto fill = [&](long long x0, long long x1, long long y0, long long y1) {
    fillbox(*p, intersect({static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(y0), static_cast<int>(y1)}, b), c);
  };
  fill(minx, maxx, miny, miny + yd - 1);                       // top
  fill(minx, maxx, maxy - yd + 1, maxy);                       // bottom
  fill(minx, minx + xd - 1, miny, maxy);                       // left
  fill(maxx - xd + 1, maxx, miny, maxy);                       // right
}

void circle(int radius) { drawellipse(radius, radius, false); }
void circlefilled(int radius) { drawellipse(radius, radius, true); }
void ellipse(int rx, int ry) { drawellipse(rx, ry, false); }
void ellipsefilled(int rx, int ry) { drawellipse(rx, ry, true); }

void setpixel(int x, int y) {
  Page* p = current();
  if (!p) return;
  const Box b = clipbox(*p);
  if (x < b.minx || x > b.maxx || y < b.miny || y > b.maxy) return;
  row(*p, y)[x] = state().colour;
}

Pixel getpixel(int x, int y) {
  Page* p = current();
  if (!p || x < 0 || y < 0 || x >= p->width || y >= p->height) return 0;
  return row(*p, y)[x];
}

// Scanline fill with an explicit stack of row runs still to look at: each
// entry is a run [x0, x1] on row y whose pixels may start new runs.
void floodfill(int x, int y) {
  Page* p = current();
  if (!p) return;
  const Box b = clipbox(*p);
  if (b.empty() || x < b.minx || x > b.maxx || y < b.miny || y > b.maxy) return;
  const Pixel target = row(*p, y)[x];
  const Pixel c = state().colour;
  if (target == c) return;

  struct Seed {
    int x0, x1, y;
  };
  std::vector<Seed> todo;
  // Fill the run through (sx, sy) and queue the rows above and below it.
  auto fillrun = [&](int sx, int sy) -> int {
    Pixel* r = row(*p, sy);
    int l = sx, rr = sx;
    while (l > b.minx && r[l - 1] == target) --l;
    while (rr < b.maxx && r[rr + 1] == target) ++rr;
    std::fill(r + l, r + rr + 1, c);
    if (sy > b.miny) todo.push_back({l, rr, sy - 1});
    if (sy < b.maxy) todo.push_back({l, rr, sy + 1});
    return rr;
  };
  fillrun(x, y);
  while (!todo.empty()) {
    const Seed s = todo.back();
    todo.pop_back();
    Pixel* r = row(*p, s.y);
    for (int i = s.x0; i <= s.x1; ++i) {
      if (r[i] != target) continue;
      i = fillrun(i, s.y);  // the pixel after the run is not the target value
    }
  }
}

}  // namespace kit
