// ZSoft PCX: display of 8-bit (256-colour palette at the end of the file),
// 24-bit (three 8-bit planes, a fourth plane ignored) and the small 1-, 2- and
// 4-bit layouts with the header's 16-colour palette; save as 24-bit version 5.

#include <algorithm>
#include <cstring>

#include "kit/picture.h"

namespace kit::pic {
namespace {

constexpr std::size_t kHeader = 128;
constexpr std::size_t kPaletteTail = 769;  // marker byte 12 and 768 palette bytes

unsigned u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

struct PcxHeader {
  int xmin, ymin, width, height;
  int bpp, planes, bytesperline;
  bool rle;
};

// 0 or the error code: 2 not a PCX / header unreadable, 3 a layout not drawn.
int readheader(const std::uint8_t* d, std::size_t n, PcxHeader& h) {
  if (n < kHeader || d[0] != 10) return 2;
  unsigned xmin = u16(d + 4), ymin = u16(d + 6), xmax = u16(d + 8), ymax = u16(d + 10);
  if (xmax < xmin || ymax < ymin) return 3;
  h.xmin = static_cast<int>(xmin);
  h.ymin = static_cast<int>(ymin);
  h.width = static_cast<int>(xmax - xmin + 1);
  h.height = static_cast<int>(ymax - ymin + 1);
  h.bpp = d[3];
  h.planes = d[65];
  h.bytesperline = static_cast<int>(u16(d + 66));
  h.rle = d[2] == 1;
  if (d[2] > 1) return 3;
  bool ok = (h.bpp == 8 && (h.planes == 1 || h.planes == 3 || h.planes == 4)) ||
            (h.bpp == 1 && h.planes >= 1 && h.planes <= 4) ||
            ((h.bpp == 2 || h.bpp == 4) && h.planes == 1);
  if (!ok) return 3;
  long need = (static_cast<long>(h.width) * h.bpp + 7) / 8;
  if (h.bytesperline < need) return 3;
  return 0;
}

// Run-length decoder over [pos, end): runs may cross scan lines.
struct RleReader {
  const std::uint8_t* p;
  const std::uint8_t* end;
  bool rle;
  int runleft = 0;
  std::uint8_t runvalue = 0;

  // Fills out[0..count); false when the data ends first.
  bool fill(std::uint8_t* out, int count) {
    int i = 0;
    while (i < count) {
      if (runleft > 0) {
        int take = std::min(runleft, count - i);
        // Most runs in a photograph are a few bytes: a call to memset costs more.
        if (take <= 8) {
          for (int k = 0; k < take; ++k) out[i + k] = runvalue;
        } else {
          std::memset(out + i, runvalue, static_cast<std::size_t>(take));
        }
        i += take;
        runleft -= take;
        continue;
      }
      // Literal bytes up to the next run marker, without a check per byte
      // beyond the two ends.
      const std::uint8_t* stop = p + std::min<std::ptrdiff_t>(end - p, count - i);
      if (!rle) {
        std::memcpy(out + i, p, static_cast<std::size_t>(stop - p));
        i += static_cast<int>(stop - p);
        p = stop;
        if (i < count) return false;
        continue;
      }
      while (p < stop && *p < 0xC0) out[i++] = *p++;
      if (i >= count) break;
      if (p >= end) return false;
      std::uint8_t b = *p++;
      if (p >= end) return false;
      runleft = b & 0x3F;
      runvalue = *p++;
    }
    return true;
  }
};

// Run-length encodes one plane of a scan line at out; returns the end.
std::uint8_t* encodeplane(const std::uint8_t* line, int count, std::uint8_t* out) {
  const std::uint8_t* p = line;
  const std::uint8_t* const end = line + count;
  while (p < end) {
    const std::uint8_t v = *p;
    const std::uint8_t* q = p + 1;
    // A byte unlike the next and below the marker range goes as it is.
    if (q == end || *q != v) {
      if (v >= 0xC0) *out++ = 0xC1;
      *out++ = v;
      p = q;
      continue;
    }
    const std::uint8_t* limit = p + std::min<std::ptrdiff_t>(end - p, 63);
    while (q < limit && *q == v) ++q;
    *out++ = static_cast<std::uint8_t>(0xC0 | (q - p));
    *out++ = v;
    p = q;
  }
  return out;
}

void put16(std::uint8_t* p, unsigned v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

int pcxsize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
  PcxHeader h;
  if (int e = readheader(data, size, h)) return e;
  width = h.width;
  height = h.height;
  return 0;
}

int decodepcx(const std::uint8_t* data, std::size_t size, Canvas& c, Placement at) {
  PcxHeader h;
  if (int e = readheader(data, size, h)) return e;

  // Colours of index layouts: the 256-colour palette at the end of an 8-bit
  // file, otherwise the header's 16 entries.
  Pixel palette[256] = {};
  const std::uint8_t* end = data + size;
  bool indexed = h.planes == 1 || h.bpp < 8;
  if (h.bpp == 8 && h.planes == 1) {
    if (size < kHeader + kPaletteTail) return 2;
    const std::uint8_t* pal = data + size - 768;
    for (int i = 0; i < 256; ++i) palette[i] = rgb565(pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]);
    end = data + size - kPaletteTail;
  } else if (indexed) {
    const std::uint8_t* pal = data + 16;
    for (int i = 0; i < 16; ++i) palette[i] = rgb565(pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]);
    // Two-colour files that leave the header palette empty are black on white.
    if (h.bpp == 1 && h.planes == 1 && palette[0] == palette[1]) {
      palette[0] = 0;
      palette[1] = rgb565(255, 255, 255);
    }
  }

  int x0 = at.atposition ? at.x : h.xmin;
  int y0 = at.atposition ? at.y : h.ymin;
  std::size_t linebytes = static_cast<std::size_t>(h.bytesperline) * h.planes;
  Bytes line(linebytes);
  std::vector<Pixel> row(static_cast<std::size_t>(h.width));
  RleReader in{data + kHeader, end, h.rle};

  const Columns cols = visible(c, x0, h.width);
  for (int y = 0; y < h.height; ++y) {
    if (!in.fill(line.data(), static_cast<int>(linebytes))) return 2;
    if (static_cast<long>(y0) + y >= c.height) break;  // the rest falls below the canvas
    if (static_cast<long>(y0) + y < 0) continue;
    const std::uint8_t* l = line.data();
    const int bpl = h.bytesperline;
    if (!indexed) {
      const std::uint8_t *red = l, *green = l + bpl, *blue = l + 2 * bpl;
      for (int x = cols.first; x < cols.last; ++x) row[x] = rgb565(red[x], green[x], blue[x]);
      drawrow(c, x0, y0 + y, row.data(), h.width);
      continue;
    }
    for (int x = cols.first; x < cols.last; ++x) {
      if (!indexed) {
        row[x] = rgb565(l[x], l[bpl + x], l[2 * bpl + x]);
      } else if (h.bpp == 8) {
        row[x] = palette[l[x]];
      } else if (h.bpp == 1) {
        int index = 0;
        for (int p = 0; p < h.planes; ++p) index |= ((l[p * bpl + x / 8] >> (7 - x % 8)) & 1) << p;
        row[x] = palette[index];
      } else {
        int perbyte = 8 / h.bpp;
        int shift = (perbyte - 1 - x % perbyte) * h.bpp;
        row[x] = palette[(l[x / perbyte] >> shift) & ((1 << h.bpp) - 1)];
      }
    }
    drawrow(c, x0, y0 + y, row.data(), h.width);
  }
  return 0;
}

Bytes encodepcx(const Pixel* pixels, int stride, int width, int height, int xmin, int ymin) {
  Bytes out(kHeader, 0);
  if (width <= 0 || height <= 0) return Bytes();
  int bpl = width + (width & 1);  // scan lines are an even number of bytes
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  put16(&out[4], static_cast<unsigned>(xmin));
  put16(&out[6], static_cast<unsigned>(ymin));
  put16(&out[8], static_cast<unsigned>(xmin + width - 1));
  put16(&out[10], static_cast<unsigned>(ymin + height - 1));
  put16(&out[12], 96);
  put16(&out[14], 96);
  out[65] = 3;
  put16(&out[66], static_cast<unsigned>(bpl));
  put16(&out[68], 1);
  Bytes plane(static_cast<std::size_t>(bpl) * 3, 0);
  // One scan line at a time into a line-sized buffer (worst case: every byte
  // a run of one marked byte), appended to the file's bytes.
  Bytes encoded(plane.size() * 2);
  out.reserve(kHeader + plane.size() * static_cast<std::size_t>(height));
  // Components widened c * 255 / 31 (red, blue) and c * 255 / 63 (green).
  std::uint8_t widen5[32], widen6[64];
  for (int c = 0; c < 32; ++c) widen5[c] = static_cast<std::uint8_t>(c * 255 / 31);
  for (int c = 0; c < 64; ++c) widen6[c] = static_cast<std::uint8_t>(c * 255 / 63);
  for (int y = 0; y < height; ++y) {
    const Pixel* src = pixels + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      unsigned v = src[x];
      plane[x] = widen5[(v >> 11) & 31];
      plane[bpl + x] = widen6[(v >> 5) & 63];
      plane[2 * bpl + x] = widen5[v & 31];
    }
    std::uint8_t* at = encoded.data();
    for (int p = 0; p < 3; ++p) at = encodeplane(&plane[static_cast<std::size_t>(p) * bpl], bpl, at);
    out.insert(out.end(), encoded.data(), at);
  }
  return out;
}

}  // namespace kit::pic

namespace kit {

int showpcx(const char* path, int flags) {
  pic::Bytes data;
  if (!pic::readfile(path, data)) return 1;
  pic::Canvas c = pic::activecanvas();
  return pic::decodepcx(data.data(), data.size(), c, pic::placement(flags));
}

int pcxhead(const char* path, int& width, int& height) {
  pic::Bytes data;
  if (!pic::readfile(path, data)) return 1;
  return pic::pcxsize(data.data(), data.size(), width, height);
}

int savepcx(const char* path, int minx, int maxx, int miny, int maxy) {
  int page = activepage();
  Pixel* pixels = page >= 0 ? pagepixels(page) : nullptr;
  if (!pixels) return 1;
  int w = pagewidth(page), h = pageheight(page);
  minx = std::max(minx, 0);
  miny = std::max(miny, 0);
  maxx = std::min(maxx, w - 1);
  maxy = std::min(maxy, h - 1);
  if (minx > maxx || miny > maxy) return 1;
  pic::Bytes out = pic::encodepcx(pixels + static_cast<std::size_t>(miny) * w + minx, w, maxx - minx + 1,
                                  maxy - miny + 1, minx, miny);
  return pic::writefile(path, out) ? 0 : 1;
}

}  // namespace kit
