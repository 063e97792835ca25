// Font files from outside: load, measure and draw every character on a small
// page, clipped and unclipped.
#include <cstddef>
#include <cstdint>

#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int page = [] {
    int p = kit::allocpage(64, 48);
    kit::setpage(p);
    kit::setclip(5, 50, 3, 40);
    kit::setcolour(0xFFFF);
    return p;
  }();
  (void)page;
  int f = kit::fontloadbytes(data, size);
  if (f == 0) return 0;
  kit::fontselect(f);
  char text[257];
  for (int i = 0; i < 256; ++i) text[i] = static_cast<char>(i + 1 == 256 ? 'A' : i + 1);
  text[256] = 0;
  volatile int w = kit::textwidth(text) + kit::textheight();
  (void)w;
  kit::moveto(-20, 10);
  kit::drawtextclipped(text);
  kit::moveto(0, 30);
  kit::drawtextfree(text);
  kit::fontfree(f);
  return 0;
}
