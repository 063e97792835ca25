#pragma once
// Fixture of the page and picture tests: nine fresh pages in a scratch
// directory, the program state reset, kit calls that make pages active counted.

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "scratchdir.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/states.h"

namespace screentest {

inline int kitselections = 0;
inline void countedsetpage(int kitpage) {
  ++kitselections;
  kit::setpage(kitpage);
}

class OnPages : public InScratchDir {
 protected:
  void SetUp() override {
    kit::freeall();
    resetprogramstates();
    resetpages();
    resetpictures();
    selectkitpage = countedsetpage;
    kitselections = 0;
    ASSERT_EQ(allocatepages(), 1);
  }
  void TearDown() override {
    if (pictures.graphicsfile > 0) kit::rscclose(pictures.graphicsfile);
    freepages();
    kit::setdisplay(nullptr);
    kit::freeall();
    selectkitpage = kit::setpage;
  }
  // The state stack as given, the bottom first.
  void onstack(std::initializer_list<int> stack) {
    states.counter = -1;
    for (int s : stack) states.stack[++states.counter] = s;
  }
  // A click of the left (1) or right (2) button on a hotspot, for the next pass.
  void click(int hotspot, int kind = 1) {
    input.clickkind = kind;
    input.clickedhotspot = hotspot;
  }
  kit::Pixel* pixelsof(int page) { return kit::pagepixels(pages.kitpage[page]); }
  void fillpage(int page, kit::Pixel v) {
    kit::Pixel* p = pixelsof(page);
    for (int i = 0; i < kit::kPageWidth * kit::kPageHeight; ++i) p[i] = v;
  }
  // A different value at every pixel.
  void patternpage(int page, int seed) {
    kit::Pixel* p = pixelsof(page);
    for (int i = 0; i < kit::kPageWidth * kit::kPageHeight; ++i) p[i] = static_cast<kit::Pixel>(i * 7 + seed);
  }
  bool samepages(int a, int b) {
    const kit::Pixel* pa = pixelsof(a);
    const kit::Pixel* pb = pixelsof(b);
    for (int i = 0; i < kit::kPageWidth * kit::kPageHeight; ++i)
      if (pa[i] != pb[i]) return false;
    return true;
  }
};

}  // namespace screentest
