// qlbpic: the graphics resource file and picture conversions for content
// authors and tests.
//
//   qlbpic pack RSC FILE...                 write a resource file
//   qlbpic list RSC                         NAME TYPE OFFSET LENGTH per entry
//   qlbpic render [--rsc RSC] NAME MODE OUT.png
//                                           draw as the program's loadpicture does
//   qlbpic topng IN OUT.png                 decode a picture at its own size
//   qlbpic topcx IN OUT.pcx                 same, written as the kit's 24-bit PCX

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/picture.h"
#include "pngout.h"
#include "rscpack.h"
#include "screen/pages.h"
#include "screen/pictures.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: qlbpic pack RSC FILE...\n"
               "       qlbpic list RSC\n"
               "       qlbpic render [--rsc RSC] NAME MODE OUT.png\n"
               "       qlbpic topng IN OUT.png\n"
               "       qlbpic topcx IN OUT.pcx\n");
  return 2;
}

int fail(const std::string& text) {
  std::fprintf(stderr, "qlbpic: %s\n", text.c_str());
  return 1;
}

// Decodes a picture file by its content at its own size.
int decodefile(const char* path, std::vector<kit::Pixel>& pixels, int& width, int& height) {
  kit::pic::Bytes data;
  if (!kit::pic::readfile(path, data)) return fail(std::string(path) + ": cannot be read");
  int kind = kit::pic::kindof(data.data(), data.size());
  int e = 2;
  width = height = 0;
  if (kind == 1) e = kit::pic::pcxsize(data.data(), data.size(), width, height);
  if (kind == 8) e = kit::pic::bmpsize(data.data(), data.size(), width, height);
  if (kind == 9) e = kit::pic::jpegsize(data.data(), data.size(), width, height);
  if (kind == 0) return fail(std::string(path) + ": not a PCX, BMP or JPEG file");
  if (e != 0) return fail(std::string(path) + ": error = " + std::to_string(e));
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > (1LL << 28)) {
    return fail(std::string(path) + ": picture too large");
  }
  pixels.assign(static_cast<std::size_t>(width) * height, 0);
  kit::pic::Canvas c{pixels.data(), width, width, height};
  kit::pic::Placement at{true, 0, 0};
  if (kind == 1) e = kit::pic::decodepcx(data.data(), data.size(), c, at);
  if (kind == 8) e = kit::pic::decodebmp(data.data(), data.size(), c, at);
  if (kind == 9) e = kit::pic::decodejpeg(data.data(), data.size(), c, at);
  if (e != 0) return fail(std::string(path) + ": error = " + std::to_string(e));
  return 0;
}

// Draws NAME as loadpicture (NAME, 0, 0, 0, MODE) does onto a black page:
// an entry of RSC when given (by the loader's own name rules), else a loose file.
int render(const char* rsc, const char* name, const char* modetext, const char* out) {
  char* end = nullptr;
  long mode = std::strtol(modetext, &end, 10);
  if (!*modetext || *end) return usage();
  if (rsc) {
    pictures.graphicsfile = kit::rscopen(rsc);
    if (pictures.graphicsfile <= 0) return fail(std::string(rsc) + ": cannot be opened as a resource file");
  }
  if (allocatepages() != 1) return fail("no memory for a page");
  char used[64];
  bool loose = false;
  int result = 1;
  if (picturename(name, static_cast<int>(mode), used, loose)) {
    setactivepage(0);
    kit::moveto(0, 0);
    result = drawpicture(used, loose || !rsc, static_cast<int>(mode));
  }
  if (result != 0) {
    std::printf("%s error = %d\n", used, result);
    return 1;
  }
  const kit::Pixel* page = kit::pagepixels(pages.kitpage[0]);
  return qlbpic::writepng(out, page, kit::kPageWidth, kit::kPageWidth, kit::kPageHeight)
             ? 0
             : fail(std::string(out) + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string cmd = argv[1];
  if (cmd == "pack" && argc >= 3) {
    std::string err = qlbpic::pack(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    return err.empty() ? 0 : fail(err);
  }
  if (cmd == "list" && argc == 3) {
    std::vector<qlbpic::RscEntry> entries;
    std::string err = qlbpic::list(argv[2], entries);
    for (const qlbpic::RscEntry& e : entries) {
      std::printf("%s %d %u %u\n", e.name.c_str(), e.type, e.offset, e.length);
    }
    return err.empty() ? 0 : fail(err);
  }
  if (cmd == "render" && argc == 7 && std::strcmp(argv[2], "--rsc") == 0) {
    return render(argv[3], argv[4], argv[5], argv[6]);
  }
  if (cmd == "render" && argc == 5) return render(nullptr, argv[2], argv[3], argv[4]);
  if ((cmd == "topng" || cmd == "topcx") && argc == 4) {
    std::vector<kit::Pixel> pixels;
    int w = 0, h = 0;
    if (decodefile(argv[2], pixels, w, h) != 0) return 1;
    if (cmd == "topng") {
      return qlbpic::writepng(argv[3], pixels.data(), w, w, h) ? 0 : fail(std::string(argv[3]) + ": cannot be written");
    }
    if (w > 65536 || h > 65536) return fail(std::string(argv[2]) + ": too large for PCX");
    kit::pic::Bytes out = kit::pic::encodepcx(pixels.data(), w, w, h, 0, 0);
    return kit::pic::writefile(argv[3], out) ? 0 : fail(std::string(argv[3]) + ": cannot be written");
  }
  return usage();
}
