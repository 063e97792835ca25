#pragma once
// Set-up of the benchmarks that draw: the program's screen state reset, nine
// pages with a different value at almost every pixel on a memory display,
// and filled pointer shapes, so that every copy and overlay does real work.

#include "kit/kit.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pointer.h"
#include "screen/sheets.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"

namespace benchpages {

inline kit::MemoryDisplay display;

inline void setup() {
  kit::freeall();
  resetprogramstates();
  resetpages();
  resetpointer();
  resethotspots();
  resetinput();
  resetsprites();
  resettext();
  allocatepages();
  kit::setdisplay(&display);
  for (int n = 0; n <= FINALPAGE; ++n) {
    kit::Pixel* p = kit::pagepixels(pages.kitpage[n]);
    for (int i = 0; i < 800 * 600; ++i) p[i] = static_cast<kit::Pixel>(i * 31 + n * 977);
  }
  for (auto& shape : sheets.pointershapes) shape.fill(0x1234);
}

inline void teardown() {
  kit::setdisplay(nullptr);
  kit::freeall();
}

}  // namespace benchpages
