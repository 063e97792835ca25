#pragma once
// Fixture of the page and picture tests: nine fresh pages in a scratch
// directory, the program state reset, kit calls that make pages active counted.

#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "scratchdir.h"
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
