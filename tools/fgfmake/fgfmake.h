#pragma once
// Renders a scalable font at a pixel size into the .fgf bitmap font format
// (docs/fgf.md).

#include <cstdint>
#include <string>
#include <vector>

namespace fgfmake {

struct Options {
  int pixelsize = 16;   // the em size in pixels, as FreeType takes it
  int threshold = 128;  // coverage (0-255) at or above which a pixel is set
};

// The .fgf file's bytes, or an empty vector with the reason in error.
std::vector<std::uint8_t> render(const std::string& fontfile, const Options& opt, std::string& error);

// render, then write the file through a temporary beside it; false with error set on failure.
bool make(const std::string& fontfile, const Options& opt, const std::string& outfile, std::string& error);

}  // namespace fgfmake
