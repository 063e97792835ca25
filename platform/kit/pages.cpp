// Pages of RGB565 pixels, the active page, clipping, position and colour.

#include <algorithm>
#include <cstring>
#include <new>

#include "kit/kitstate.h"

namespace kit {

namespace {
// Largest page side the kit makes; far above any page the program asks for.
constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 4096LL * 4096;  // 32 MB a page
}  // namespace

KitState& state() {
  static KitState s;
  return s;
}

Page* pageat(int page) {
  if (page < 0 || page >= kMaxPages) return nullptr;
  Page& p = state().pages[page];
  return p.pixels ? &p : nullptr;
}

Page* current() { return pageat(state().active); }

Box pagebox(const Page& p) { return {0, p.width - 1, 0, p.height - 1}; }

Box clipbox(const Page& p) { return intersect({p.cminx, p.cmaxx, p.cminy, p.cmaxy}, pagebox(p)); }

// RGB565 keeps the top 5, 6 and 5 bits, so (0, 0, 0) is 0 and so is any colour
// darker than one step in every component (such as (7, 3, 7)).
Pixel colourvalue(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return static_cast<Pixel>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void rgbof(Pixel v, int& r, int& g, int& b) {
  r = ((v >> 11) & 31) * 255 / 31;
  g = ((v >> 5) & 63) * 255 / 63;
  b = (v & 31) * 255 / 31;
}

int allocpage(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return -1;
  if (static_cast<long long>(width) * height > kMaxPixels) return -1;
  KitState& s = state();
  for (int n = 0; n < kMaxPages; ++n) {
    Page& p = s.pages[n];
    if (p.pixels) continue;
    Pixel* px = new (std::nothrow) Pixel[static_cast<std::size_t>(width) * height]();
    if (!px) return -2;
    p.pixels.reset(px);
    p.width = width;
    p.height = height;
    p.cminx = 0;
    p.cmaxx = width - 1;
    p.cminy = 0;
    p.cmaxy = height - 1;
    return n;
  }
  return -3;
}

void freepage(int page) {
  Page* p = pageat(page);
  if (!p) return;
  *p = Page{};
  if (state().active == page) state().active = -1;
}

void setpage(int page) { state().active = pageat(page) ? page : -1; }

void closepage() { state().active = -1; }

int activepage() { return state().active; }

Pixel* pagepixels(int page) {
  Page* p = pageat(page);
  return p ? p->pixels.get() : nullptr;
}

int pagewidth(int page) {
  Page* p = pageat(page);
  return p ? p->width : 0;
}

int pageheight(int page) {
  Page* p = pageat(page);
  return p ? p->height : 0;
}

// The clip is kept as given; every use cuts it to the page.
void setclip(int minx, int maxx, int miny, int maxy) {
  Page* p = current();
  if (!p) return;
  p->cminx = minx;
  p->cmaxx = maxx;
  p->cminy = miny;
  p->cmaxy = maxy;
}

void getclip(int& minx, int& maxx, int& miny, int& maxy) {
  Page* p = current();
  if (!p) {
    minx = maxx = miny = maxy = 0;
    return;
  }
  minx = p->cminx;
  maxx = p->cmaxx;
  miny = p->cminy;
  maxy = p->cmaxy;
}

void moveto(int x, int y) {
  state().x = x;
  state().y = y;
}

int posx() { return state().x; }
int posy() { return state().y; }

void setcolour(Pixel c) { state().colour = c; }
Pixel colour() { return state().colour; }

void erase() {
  Page* p = current();
  if (!p) return;
  std::memset(p->pixels.get(), 0, static_cast<std::size_t>(p->width) * p->height * sizeof(Pixel));
}

void freeall() {
  fontreset();
  Display* d = state().display;
  state() = KitState{};
  state().display = d;
}

}  // namespace kit
