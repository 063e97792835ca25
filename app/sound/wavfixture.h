#pragma once
// Test fixtures: small WAV files written byte by byte.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace wavfixture {

inline void put(std::vector<unsigned char>& b, std::uint32_t v, int width) {
  for (int k = 0; k < width; ++k) b.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

// A canonical 44-byte-header PCM file; every 16-bit sample has the value
// `level` (8-bit: 128 + level / 256). datalength overrides the data chunk's
// length field when not ~0.
inline std::vector<unsigned char> wav(int channels, std::uint32_t rate, int bits, std::uint32_t frames,
                                      int level = 8000, std::uint32_t datalength = ~0u) {
  std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
  std::uint32_t n = frames * block;
  std::vector<unsigned char> b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put(b, 36 + n, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(b, 16, 4);
  put(b, 1, 2);
  put(b, static_cast<std::uint32_t>(channels), 2);
  put(b, rate, 4);
  put(b, rate * block, 4);
  put(b, block, 2);
  put(b, static_cast<std::uint32_t>(bits), 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(b, datalength == ~0u ? n : datalength, 4);
  for (std::uint32_t k = 0; k < frames * static_cast<std::uint32_t>(channels); ++k) {
    if (bits == 8) put(b, static_cast<std::uint32_t>(128 + level / 256), 1);
    else put(b, static_cast<std::uint32_t>(level) << (bits - 16), bits / 8);
  }
  return b;
}

// A sound of `ms` milliseconds at 22050 Hz, mono 16-bit.
inline std::vector<unsigned char> lasting(std::uint32_t ms, int level = 8000) {
  return wav(1, 22050, 16, 22050 * ms / 1000, level);
}

inline void write(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace wavfixture
