#pragma once
// Helpers of the picture tests: a fresh 800x600 active page in a scratch
// directory, and small file and pixel utilities.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/picture.h"
#include "scratchdir.h"

namespace picturetest {

using Bytes = std::vector<std::uint8_t>;

inline void writebytes(const std::string& path, const Bytes& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

inline Bytes readbytes(const std::string& path) {
  Bytes b;
  kit::pic::readfile(path.c_str(), b);
  return b;
}

inline void put16(Bytes& b, std::size_t at, unsigned v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// Deterministic test colours: an RGB triple per (x, y, seed).
struct Rgb {
  int r, g, b;
};
inline Rgb colourat(int x, int y, int seed = 0) {
  std::uint32_t h = static_cast<std::uint32_t>(x * 73856093u) ^ static_cast<std::uint32_t>(y * 19349663u) ^
                    static_cast<std::uint32_t>(seed * 83492791u);
  h = h * 2654435761u;
  return {static_cast<int>(h >> 24), static_cast<int>((h >> 16) & 255), static_cast<int>((h >> 8) & 255)};
}

class OnPage : public InScratchDir {
 protected:
  void SetUp() override {
    kit::freeall();
    page = kit::allocpage(kit::kPageWidth, kit::kPageHeight);
    ASSERT_GE(page, 0);
    kit::setpage(page);
    kit::moveto(0, 0);
  }
  void TearDown() override { kit::freeall(); }
  kit::Pixel at(int x, int y) const { return kit::pagepixels(page)[y * kit::kPageWidth + x]; }
  void fill(kit::Pixel v) {
    kit::Pixel* p = kit::pagepixels(page);
    for (int i = 0; i < kit::kPageWidth * kit::kPageHeight; ++i) p[i] = v;
  }
  // Counts page pixels that differ from v outside the rectangle.
  int changedoutside(kit::Pixel v, int minx, int maxx, int miny, int maxy) const {
    int n = 0;
    for (int y = 0; y < kit::kPageHeight; ++y)
      for (int x = 0; x < kit::kPageWidth; ++x)
        if ((x < minx || x > maxx || y < miny || y > maxy) && at(x, y) != v) ++n;
    return n;
  }
  int page = -1;
};

}  // namespace picturetest
