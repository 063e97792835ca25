// JPEG decoder (libjpeg-turbo under our error handling) on arbitrary bytes.
#include "kit/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kit::pic::jpegmemorylimit = 16L << 20;  // keeps each run short; large pictures take the same error path
  static kit::Pixel pixels[96 * 64];
  kit::pic::Canvas c{pixels, 96, 96, 64};
  int w, h;
  kit::pic::jpegsize(data, size, w, h);
  int x = size > 0 ? static_cast<int>(data[size - 1]) - 128 : 0;
  kit::pic::decodejpeg(data, size, c, kit::pic::Placement{true, x, -x / 4});
  return 0;
}
