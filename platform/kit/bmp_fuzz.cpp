// BMP decoder on arbitrary bytes, placed at the origin and near the edges.
#include "kit/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kit::Pixel pixels[96 * 64];
  kit::pic::Canvas c{pixels, 96, 96, 64};
  int w, h;
  kit::pic::bmpsize(data, size, w, h);
  kit::pic::decodebmp(data, size, c, kit::pic::Placement{false, 0, 0});
  int x = size > 0 ? static_cast<int>(data[size - 1]) - 128 : 0;
  kit::pic::decodebmp(data, size, c, kit::pic::Placement{true, x, -x / 2});
  return 0;
}
