#pragma once
// Small fonts in the kit's .fgf format (docs/fgf.md) for tests.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <vector>

namespace fgffixture {

// A small font in the kit's format: every glyph a solid block; letters are
// 6 pixels wide, the blank 3, '|' 2, other printable characters 4. Cells
// are `height` rows with the reference line at row `ascent` - 1.
inline void writefont(const char* name, int height, int ascent, int letterwidth = 6) {
  std::vector<unsigned char> f(2056, 0);
  std::memcpy(f.data(), "FGF1", 4);
  f[4] = static_cast<unsigned char>(height);
  f[5] = static_cast<unsigned char>(ascent);
  for (int c = 32; c < 127; ++c) {
    int w = std::isalpha(c) ? letterwidth : c == ' ' ? 3 : c == '|' ? 2 : 4;
    std::size_t offset = f.size();
    unsigned char* e = &f[8 + 8 * c];
    e[0] = static_cast<unsigned char>(w);
    for (int i = 0; i < 4; ++i) e[4 + i] = static_cast<unsigned char>(offset >> (8 * i));
    int rowbytes = (w + 7) / 8;
    for (int r = 0; r < height; ++r)
      for (int b = 0; b < rowbytes; ++b) {
        int bits = std::min(8, w - 8 * b);
        f.push_back(static_cast<unsigned char>(0xFF << (8 - bits)));
      }
  }
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
}

}  // namespace fgffixture
