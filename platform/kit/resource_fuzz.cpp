// The resource directory walk and entry draws on an arbitrary file: look-ups
// of a missing name (walks the whole chain) and of names taken from the file.
#include <cstdio>
#include <cstring>

#include "kit/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Room for any picture of the screen's size (800x600 progressive 4:4:4
  // needs about 3 MB); a header claiming more takes the same error path at
  // once instead of having the decoder clear megabytes for every input.
  kit::pic::jpegmemorylimit = 4L << 20;
  static int page = [] {
    int p = kit::allocpage(96, 64);
    kit::setpage(p);
    return p;
  }();
  (void)page;
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  int handle = kit::pic::rscopenfile(f);
  if (handle <= 0) return 0;
  std::uint32_t offset, length;
  int type;
  kit::rscfind(handle, "NOTHERE.PCX", offset, length, type);
  // Names of the first entries of block 0, drawn as each kind.
  for (std::size_t e = 0; e < 3 && (e + 1) * 24 <= size; ++e) {
    char name[13] = {};
    std::memcpy(name, data + e * 24, 12);
    kit::moveto(static_cast<int>(e) * 40 - 20, 10);
    kit::rscshowpcx(name, 10, handle);
    kit::rscshowbmp(name, 2, handle);
    kit::rscshowjpeg(name, 2, handle);
  }
  kit::rscclose(handle);
  return 0;
}
