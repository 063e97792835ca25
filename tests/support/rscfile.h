#pragma once
// Builds graphics resource files for tests: 32 entries a directory block,
// blocks chained one after another, the data after the directory.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rscfile {

struct Entry {
  std::string name;  // stored as given (upper case is the caller's business)
  int type;          // 1 PCX, 8 BMP, 9 JPEG
  std::vector<std::uint8_t> data;
};

inline void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

inline std::vector<std::uint8_t> make(const std::vector<Entry>& entries) {
  const std::size_t blocks = entries.empty() ? 1 : (entries.size() + 31) / 32;
  std::vector<std::uint8_t> f(blocks * 792, 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::size_t at = (i / 32) * 792 + (i % 32) * 24;
    std::memcpy(&f[at], entries[i].name.data(), entries[i].name.size() < 12 ? entries[i].name.size() : 12);
    put32(f, at + 12, f.size());
    put32(f, at + 16, entries[i].data.size());
    f[at + 20] = static_cast<std::uint8_t>(entries[i].type);
    f.insert(f.end(), entries[i].data.begin(), entries[i].data.end());
  }
  for (std::size_t b = 0; b < blocks; ++b) {
    std::size_t used = b + 1 < blocks ? 32 : entries.size() - b * 32;
    f[b * 792 + used * 24] = 0xFF;
    put32(f, b * 792 + used * 24 + 12, b + 1 < blocks ? (b + 1) * 792 : 0);
  }
  return f;
}

// A black, bottom-up, uncompressed 24-bit BMP of w x h pixels (rows padded to
// four bytes); pixel (x, y), y down from the top, starts at bmpat(w, h, x, y).
inline std::vector<std::uint8_t> blackbmp(int w, int h) {
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> f(54 + stride * h, 0);
  f[0] = 'B';
  f[1] = 'M';
  put32(f, 2, f.size());
  put32(f, 10, 54);
  put32(f, 14, 40);
  put32(f, 18, w);
  put32(f, 22, h);
  f[26] = 1;
  f[28] = 24;
  return f;
}

inline std::size_t bmpat(int w, int h, int x, int y) {
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  return 54 + stride * (h - 1 - y) + static_cast<std::size_t>(x) * 3;
}

}  // namespace rscfile
