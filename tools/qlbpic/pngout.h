#pragma once
// PNG output of RGB565 pixels (components widened as the kit widens them).

#include <cstdint>
#include <string>

namespace qlbpic {

// Rows top first, `stride` pixels apart. False when the file cannot be written.
bool writepng(const std::string& path, const std::uint16_t* pixels, int stride, int width, int height);

}  // namespace qlbpic
