// JPEG decoder (libjpeg-turbo under our error handling) on arbitrary bytes.
#include "kit/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Room for any picture of the screen's size (800x600 progressive 4:4:4
  // needs about 3 MB); a header claiming more takes the same error path at
  // once instead of having the decoder clear megabytes for every input.
  kit::pic::jpegmemorylimit = 4L << 20;
  static kit::Pixel pixels[96 * 64];
  kit::pic::Canvas c{pixels, 96, 96, 64};
  int w, h;
  kit::pic::jpegsize(data, size, w, h);
  int x = size > 0 ? static_cast<int>(data[size - 1]) - 128 : 0;
  kit::pic::decodejpeg(data, size, c, kit::pic::Placement{true, x, -x / 4});
  return 0;
}
