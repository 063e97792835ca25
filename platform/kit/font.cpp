// Bitmap fonts in the .fgf format (docs/fgf.md): loading with full checks,
// selection, metrics and drawing.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "fs/winfs.h"
#include "kit/kitstate.h"

namespace kit {

namespace {

// Fonts are numbered 1 to kMaxFonts; number 0 means no font, both as the result of a failed load
// and as the current font.
constexpr int kMaxFonts = 256;
// An 8-byte header ("FGF1", height in byte 4, ascent in byte 5) is followed by one 8-byte entry
// per code: width as little-endian 16 bits in bytes 0-1, bitmap offset as 32 bits in bytes 4-7;
// 2056 bytes in all.
constexpr std::size_t kHeaderSize = 8 + 256 * 8;
// Far above any font the format can sensibly hold; larger files are refused
// before they are read.
constexpr long kMaxFileSize = 16L << 20;
constexpr unsigned char kControl = 127;

struct Font {
  int height = 0;
  int ascent = 0;
  // Width 0 marks a code without a glyph: it adds nothing to a width, and its offset is neither
  // checked nor read.
  std::array<int, 256> width{};
  // Byte position in data of the glyph's bitmap: height rows of (width + 7) / 8 bytes, with the
  // top bit of each byte as the leftmost pixel.
  std::array<std::uint32_t, 256> offset{};
  std::vector<std::uint8_t> data;  // the whole file
};

struct FontState {
  std::array<std::unique_ptr<Font>, kMaxFonts + 1> fonts;  // 1-256; 0 unused
  int current = 0;
};

FontState& fonts() {
  static FontState s;
  return s;
}

std::uint32_t le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p) {
  // The top byte is widened to unsigned first, so a value of 128 or more shifted left by 24 does
  // not overflow int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Checks the file and fills the font; false when anything is wrong.
bool parse(Font& f) {
  const std::vector<std::uint8_t>& d = f.data;
  if (d.size() < kHeaderSize || std::memcmp(d.data(), "FGF1", 4) != 0) return false;
  f.height = d[4];
  f.ascent = d[5];
  if (f.height < 1 || f.ascent < 1 || f.ascent > f.height) return false;
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t* e = d.data() + 8 + c * 8;
    f.width[c] = static_cast<int>(le16(e));
    f.offset[c] = le32(e + 4);
    if (f.width[c] == 0) continue;
    // Worked in 64 bits so an offset near 2^32 plus the bitmap size cannot wrap. Example: width 3
    // and height 4 need 1 * 4 = 4 bytes, so the offset must be at most size - 4.
    const std::uint64_t bytes = static_cast<std::uint64_t>((f.width[c] + 7) / 8) * f.height;
    // Once every glyph passes, drawtext reads bitmaps with no bounds checks of its own.
    if (static_cast<std::uint64_t>(f.offset[c]) + bytes > d.size()) return false;
  }
  return true;
}

// Takes the lowest free number. A bad file or a full table gives 0, and the font is freed along
// with the pointer.
int install(std::unique_ptr<Font> f) {
  if (!parse(*f)) return 0;
  FontState& s = fonts();
  for (int n = 1; n <= kMaxFonts; ++n) {
    if (s.fonts[n]) continue;
    s.fonts[n] = std::move(f);
    return n;
  }
  return 0;
}

Font* currentfont() { return fonts().fonts[fonts().current].get(); }

// Calls each(code) for every character that is drawn, skipping the
// two-character control sequences that start with 127.
template <typename F>
void eachchar(const char* text, F each) {
  if (!text) return;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == kControl) {
      // A 127 at the very end ends the loop instead of stepping past the terminator.
      if (!p[1]) break;
      ++p;
      continue;
    }
    each(*p);
  }
}

void drawtext(const char* text, bool clipped) {
  Font* f = currentfont();
  Page* p = current();
  KitState& s = state();
  if (!f || !text) return;
  long long x = s.x;
  // Without a page the box is empty (minimum above maximum), so nothing is drawn but the position
  // still advances.
  const Box b = p ? (clipped ? clipbox(*p) : pagebox(*p)) : Box{0, -1, 0, -1};
  // y is the reference line: with ascent 3 and y = 5, glyph rows 0-3 land on page rows 3-6, so row
  // 2 sits on the line and row 3 below it.
  const long long top = static_cast<long long>(s.y) - f->ascent + 1;
  eachchar(text, [&](unsigned char c) {
    const int w = f->width[c];
    if (w == 0) return;
    if (!b.empty() && x <= b.maxx && x + w - 1 >= b.minx) {
      const int stride = (w + 7) / 8;
      const std::uint8_t* bits = f->data.data() + f->offset[c];
      for (int r = 0; r < f->height; ++r) {
        const long long y = top + r;
        if (y < b.miny || y > b.maxy) continue;
        Pixel* line = p->pixels.get() + static_cast<std::size_t>(y) * p->width;
        const std::uint8_t* rowbits = bits + static_cast<std::size_t>(r) * stride;
        const long long c0 = std::max<long long>(0, b.minx - x), c1 = std::min<long long>(w - 1, b.maxx - x);
        for (long long col = c0; col <= c1; ++col)
          if (rowbits[col >> 3] & (0x80 >> (col & 7))) line[x + col] = s.colour;
      }
    }
    x += w;
  });
  // The position moves on by the text's width (kept inside int).
  s.x = static_cast<int>(std::clamp<long long>(x, -(1LL << 30), 1LL << 30));
}

}  // namespace

void fontreset() {
  for (auto& f : fonts().fonts) f.reset();
  fonts().current = 0;
}

int fontload(const char* path) {
  if (!path) return 0;
  std::FILE* fp = fs::open(path, "rb");  // names without regard to case
  if (!fp) return 0;
  auto f = std::make_unique<Font>();
  bool ok = std::fseek(fp, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(fp) : -1;
  ok = ok && size >= static_cast<long>(kHeaderSize) && size <= kMaxFileSize && std::fseek(fp, 0, SEEK_SET) == 0;
  if (ok) {
    f->data.resize(static_cast<std::size_t>(size));
    ok = std::fread(f->data.data(), 1, f->data.size(), fp) == f->data.size();
  }
  std::fclose(fp);
  return ok ? install(std::move(f)) : 0;
}

int fontloadbytes(const void* data, std::size_t size) {
  if (!data || size > static_cast<std::size_t>(kMaxFileSize)) return 0;
  auto f = std::make_unique<Font>();
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  f->data.assign(bytes, bytes + size);
  return install(std::move(f));
}

void fontfree(int font) {
  // Freeing the current font also deselects it, so later text calls find no font.
  if (font < 1 || font > kMaxFonts) return;
  fonts().fonts[font].reset();
  if (fonts().current == font) fonts().current = 0;
}

void fontfreeall() { fontreset(); }

void fontselect(int font) {
  if (font >= 1 && font <= kMaxFonts && fonts().fonts[font]) fonts().current = font;
}

int fontcurrent() { return fonts().current; }

int textwidth(const char* text) {
  Font* f = currentfont();
  if (!f) return 0;
  long long w = 0;
  eachchar(text, [&](unsigned char c) { w += f->width[c]; });
  return static_cast<int>(std::min<long long>(w, 1LL << 30));
}

int textheight() {
  Font* f = currentfont();
  return f ? f->height : 0;
}

void drawtextclipped(const char* text) { drawtext(text, true); }
void drawtextfree(const char* text) { drawtext(text, false); }

}  // namespace kit
