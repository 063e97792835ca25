#pragma once
// The picture codecs under the kit's picture-file and resource-file
// operations. They work on bytes in memory and draw into a Canvas (a page or
// any pixel array); every read is checked against the end of the input and
// every write against the canvas, so damaged files cannot reach outside either.
//
// Decoder results: 0 drawn; 2 not of the kind (or header unreadable, or the
// data ends early: what was decoded stays drawn); 3 a layout not drawn;
// 4 compressed BMP or no memory for a PCX; 5 no memory for a BMP;
// JPEG: the JPEG library's own message code.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit::pic {

using Bytes = std::vector<std::uint8_t>;

struct Canvas {
  Pixel* pixels = nullptr;  // nullptr: drawing is dropped
  int stride = 0;           // pixels per row
  int width = 0;
  int height = 0;
};

// Where a picture goes: its upper-left corner at (x, y) when `atposition`,
// otherwise where the file says (PCX header; BMP and JPEG at (0, 0)).
struct Placement {
  bool atposition = false;
  int x = 0;
  int y = 0;
};

inline Pixel rgb565(int r, int g, int b) {
  return static_cast<Pixel>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}

// One decoded row (rgb565) onto the canvas at (x, y), cut to the canvas.
void drawrow(Canvas& c, int x, int y, const Pixel* row, int width);

// The columns [first, last) of a row of `width` pixels placed at x that fall
// on the canvas; decoders convert only those.
struct Columns {
  int first = 0, last = 0;
};
inline Columns visible(const Canvas& c, int x, int width) {
  long first = x < 0 ? -static_cast<long>(x) : 0;
  long last = static_cast<long>(c.width) - x;
  if (last > width) last = width;
  if (first > last) first = last;
  if (last < 0) first = last = 0;
  return {static_cast<int>(first), static_cast<int>(last)};
}

// Kinds by content: 1 PCX, 8 BMP, 9 JPEG, 0 none of them.
int kindof(const std::uint8_t* data, std::size_t size);

// Size of a picture of a known kind; 0 or the decoder's error code.
int pcxsize(const std::uint8_t* data, std::size_t size, int& width, int& height);
int bmpsize(const std::uint8_t* data, std::size_t size, int& width, int& height);
int jpegsize(const std::uint8_t* data, std::size_t size, int& width, int& height);

int decodepcx(const std::uint8_t* data, std::size_t size, Canvas& c, Placement at);
int decodebmp(const std::uint8_t* data, std::size_t size, Canvas& c, Placement at);
int decodejpeg(const std::uint8_t* data, std::size_t size, Canvas& c, Placement at);
// Working memory the JPEG library may take for one picture (a progressive
// picture holds all its coefficients); larger pictures fail with its code.
extern long jpegmemorylimit;

// A 24-bit ZSoft PCX version 5 (three RLE planes, no palette) of a width x
// height block (rows top first, `stride` pixels apart) that the header places
// at (xmin, ymin).
Bytes encodepcx(const Pixel* pixels, int stride, int width, int height, int xmin, int ymin);

// Files: read whole (names without regard to case); false when the file
// cannot be opened or read. Files above kMaxFile are refused.
constexpr std::size_t kMaxFile = 256u << 20;
bool readfile(const char* path, Bytes& out);
// Whole or not at all (fs::writeatomic), without waiting for the disk: the
// callers write working pages.
bool writefile(const char* path, const Bytes& data);

// Opens a resource file already open for reading (taken over; closed on
// failure); as rscopen.
int rscopenfile(std::FILE* f);

// The active page as a canvas (pixels nullptr when no page is active).
Canvas activecanvas();
Placement placement(int flags);

}  // namespace kit::pic
