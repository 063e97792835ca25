// fgfmake FONTFILE PIXELHEIGHT OUT.fgf [THRESHOLD]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fgfmake.h"

namespace {

// Accepts a whole base-10 string only, so "" and "12x" are refused. The bound of a million keeps
// the cast to int exact; the pixel size's own range is checked by render.
bool number(const char* s, int& v) {
  char* end = nullptr;
  long n = std::strtol(s, &end, 10);
  if (!*s || *end || n < -1000000 || n > 1000000) return false;
  v = static_cast<int>(n);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fgfmake::Options opt;
  // Takes three or four arguments. The threshold's 1 to 255 range is checked here, while the size
  // is checked in render.
  if ((argc != 4 && argc != 5) || !number(argv[2], opt.pixelsize) ||
      (argc == 5 && (!number(argv[4], opt.threshold) || opt.threshold < 1 || opt.threshold > 255))) {
    std::fprintf(stderr,
                 "usage: fgfmake FONTFILE PIXELHEIGHT OUT.fgf [THRESHOLD]\n"
                 "  renders characters 32-126 and 160-255 of a TrueType/OpenType font at\n"
                 "  PIXELHEIGHT pixels (the em size, 4-200) into a one-bit .fgf font;\n"
                 "  a pixel is set where the glyph covers at least THRESHOLD/255 of it (128).\n");
    // Exit code 2 marks bad usage and 1 marks a failed conversion.
    return 2;
  }
  std::string error;
  if (!fgfmake::make(argv[1], opt, argv[3], error)) {
    std::fprintf(stderr, "fgfmake: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
