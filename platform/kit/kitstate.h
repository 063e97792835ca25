#pragma once
// The kit's program-wide state, shared by its source files (not part of the
// kit's interface).

#include <array>
#include <memory>

#include "kit/kit.h"

namespace kit {

struct Page {
  std::unique_ptr<Pixel[]> pixels;  // null: no page with this number
  int width = 0;
  int height = 0;
  int cminx = 0, cmaxx = 0, cminy = 0, cmaxy = 0;  // clip as set
};

// An inclusive rectangle already cut to a page; empty when minx > maxx or miny > maxy.
struct Box {
  int minx, maxx, miny, maxy;
  bool empty() const { return minx > maxx || miny > maxy; }
};

struct KitState {
  std::array<Page, kMaxPages> pages;
  int active = -1;
  int x = 0, y = 0;
  Pixel colour = 0;
  Display* display = nullptr;
};

KitState& state();
Page* pageat(int page);   // nullptr when the number has no page
Page* current();          // the active page or nullptr
Box pagebox(const Page& p);  // the whole page
Box clipbox(const Page& p);  // the clip cut to the page

inline Box intersect(Box a, Box b) {
  return {a.minx > b.minx ? a.minx : b.minx, a.maxx < b.maxx ? a.maxx : b.maxx,
          a.miny > b.miny ? a.miny : b.miny, a.maxy < b.maxy ? a.maxy : b.maxy};
}

void fontreset();  // font.cpp: frees every font

}  // namespace kit
