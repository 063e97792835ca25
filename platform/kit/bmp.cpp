// Windows BMP display: uncompressed 1-, 4-, 8- and 24-bit images, bottom-up
// (positive height) or top-down (negative height), with the core (12-byte)
// or any later info header.

#include <cstdint>
#include <cstring>

#include "kit/picture.h"

namespace kit::pic {
namespace {

constexpr long kMaxSide = 1 << 16;  // larger images are refused as "no memory"

std::uint32_t u32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
unsigned u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

struct BmpHeader {
  long width, height;  // height > 0
  bool topdown;
  int bpp;
  std::uint32_t offbits;
  std::size_t palette;   // where the colour table starts
  int palentry;          // 3 (core header) or 4 bytes
  std::uint32_t colours; // entries the table claims
};

// 0 or: 2 not a BMP / header unreadable, 3 a layout not drawn, 4 compressed,
// 5 too large to hold.
int readheader(const std::uint8_t* d, std::size_t n, BmpHeader& h) {
  if (n < 18 || d[0] != 'B' || d[1] != 'M') return 2;
  h.offbits = u32(d + 10);
  std::uint32_t hsize = u32(d + 14);
  std::uint32_t compression = 0;
  h.colours = 0;
  if (hsize == 12) {
    if (n < 26) return 2;
    h.width = u16(d + 18);
    h.height = u16(d + 20);
    h.bpp = static_cast<int>(u16(d + 24));
    h.palentry = 3;
  } else if (hsize >= 40 && hsize <= n - 14) {
    h.width = static_cast<std::int32_t>(u32(d + 18));
    h.height = static_cast<std::int32_t>(u32(d + 22));
    h.bpp = static_cast<int>(u16(d + 28));
    compression = u32(d + 30);
    h.colours = u32(d + 46);
    h.palentry = 4;
  } else {
    return 2;
  }
  h.palette = 14 + static_cast<std::size_t>(hsize);
  if (h.bpp == 16 || h.bpp == 32) return 3;
  if (compression != 0) return 4;
  if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 24) return 3;
  h.topdown = h.height < 0;
  if (h.topdown) h.height = -h.height;
  if (h.width <= 0 || h.height <= 0) return 3;
  if (h.width > kMaxSide || h.height > kMaxSide) return 5;
  return 0;
}

}  // namespace

int bmpsize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
  BmpHeader h;
  if (int e = readheader(data, size, h)) return e;
  width = static_cast<int>(h.width);
  height = static_cast<int>(h.height);
  return 0;
}

int decodebmp(const std::uint8_t* data, std::size_t size, Canvas& c, Placement at) {
  BmpHeader h;
  if (int e = readheader(data, size, h)) return e;

  Pixel palette[256] = {};
  if (h.bpp <= 8) {
    std::size_t count = h.colours ? h.colours : (1u << h.bpp);
    if (count > 256) count = 256;
    // The table ends where the pixels begin and never past the file.
    std::size_t limit = h.offbits > h.palette ? h.offbits : size;
    if (limit > size) limit = size;
    std::size_t room = limit > h.palette ? (limit - h.palette) / h.palentry : 0;
    if (count > room) count = room;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* e = data + h.palette + i * h.palentry;
      palette[i] = rgb565(e[2], e[1], e[0]);
    }
  }

  const std::size_t stride = static_cast<std::size_t>((h.width * h.bpp + 31) / 32) * 4;
  const std::size_t used = static_cast<std::size_t>((h.width * h.bpp + 7) / 8);
  int x0 = at.atposition ? at.x : 0;
  int y0 = at.atposition ? at.y : 0;
  std::vector<Pixel> row(static_cast<std::size_t>(h.width));
  const Columns cols = visible(c, x0, static_cast<int>(h.width));

  for (long i = 0; i < h.height; ++i) {
    long y = h.topdown ? i : h.height - 1 - i;  // file row i lands on picture row y
    std::size_t start = h.offbits + static_cast<std::size_t>(i) * stride;
    // The last row may omit its padding; anything shorter is damage.
    if (h.offbits > size || start > size || size - start < used) return 2;
    long py = y0 + y;
    if (py < 0 || py >= c.height) continue;
    const std::uint8_t* s = data + start;
    for (long x = cols.first; x < cols.last; ++x) {
      switch (h.bpp) {
        case 1: row[x] = palette[(s[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: row[x] = palette[(s[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
        case 8: row[x] = palette[s[x]]; break;
        default: row[x] = rgb565(s[3 * x + 2], s[3 * x + 1], s[3 * x]); break;
      }
    }
    drawrow(c, x0, static_cast<int>(py), row.data(), static_cast<int>(h.width));
  }
  return 0;
}

}  // namespace kit::pic

namespace kit {

int showbmp(const char* path, int flags) {
  pic::Bytes data;
  if (!pic::readfile(path, data)) return 1;
  pic::Canvas c = pic::activecanvas();
  return pic::decodebmp(data.data(), data.size(), c, pic::placement(flags));
}

}  // namespace kit
