/*
 * Renders character codes 32-126 and 160-255 of a scalable font through FreeType into a one-bit
 * bitmap font file. The file has a 2056-byte header: "FGF1", the cell height and ascent in bytes 4
 * and 5, then 256 eight-byte slots holding each code's advance (bytes 0-1) and the offset of its
 * bitmap (bytes 4-7). The glyph bitmaps follow the header in code order. render rasterises every
 * wanted code into a Cell first, because the shared ascent and height are only known once all
 * glyphs have been seen, and then lays each Cell into a block of `height` rows padded to whole
 * bytes. make wraps render and writes the file through fs::writeatomic.
 */
#include "fgfmake.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "fs/atomicwrite.h"

namespace fgfmake {

namespace {

// One rasterised glyph, held until every glyph has been measured.
struct Cell {
  int advance = 0;
  int top = 0;                  // rows above the reference line (FreeType's bitmap_top)
  int left = 0;                 // first column of the bitmap in the cell
  int rows = 0, cols = 0;
  std::vector<std::uint8_t> on;  // rows x cols, 1 = set
};

// The character codes the file carries: printable ASCII and Latin-1.
bool wanted(int code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }

// Little-endian, low byte first.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
// Little-endian, written as two 16-bit halves, low half first.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// Owns the FreeType handles so that every early return in render releases them; the face is freed
// before the library it was made from.
struct Library {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

}  // namespace

std::vector<std::uint8_t> render(const std::string& fontfile, const Options& opt, std::string& error) {
  // Out-of-range sizes are refused before FreeType is started, so nothing needs releasing.
  if (opt.pixelsize < 4 || opt.pixelsize > 200) {
    error = "pixel height must be 4 to 200";
    return {};
  }
  Library ft;
  if (FT_Init_FreeType(&ft.lib) != 0) {
    error = "cannot start FreeType";
    return {};
  }
  if (FT_New_Face(ft.lib, fontfile.c_str(), 0, &ft.face) != 0) {
    error = "cannot read font " + fontfile;
    return {};
  }
  // With the Unicode map selected, a Latin-1 code is its own code point, so the loop below can
  // look up codes 0-255 directly.
  if (FT_Select_Charmap(ft.face, FT_ENCODING_UNICODE) != 0 ||
      FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(opt.pixelsize)) != 0) {
    error = "font has no Unicode map or cannot be scaled: " + fontfile;
    return {};
  }

  std::vector<Cell> cells(256);
  // ascent starts at 1 so the height is at least 1 even when every found glyph has no rows, such
  // as a font with only a space.
  int ascent = 1, descent = 0, found = 0;
  for (int code = 0; code < 256; ++code) {
    if (!wanted(code)) continue;
    const FT_UInt index = FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(code));  // Latin-1 = Unicode here
    // Glyph index 0 means the font lacks the character; the code keeps advance 0 and gets no slot.
    if (index == 0) continue;
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(ft.face->glyph, FT_RENDER_MODE_NORMAL) != 0)
      continue;
    const FT_GlyphSlot g = ft.face->glyph;
    Cell& c = cells[code];
    c.rows = static_cast<int>(g->bitmap.rows);
    c.cols = static_cast<int>(g->bitmap.width);
    c.top = g->bitmap_top;
    // A negative bitmap_left is clamped to 0, which moves the glyph right rather than losing its
    // left columns.
    c.left = std::max(0, static_cast<int>(g->bitmap_left));
    // The advance is 26.6 fixed point, and adding 32 rounds it to the nearest pixel: 656 (10.25
    // px) gives 10, 672 (10.5 px) gives 11. The minimum of 1 keeps even a blank glyph counted as
    // present.
    c.advance = std::max(1, static_cast<int>((g->advance.x + 32) >> 6));
    c.advance = std::max(c.advance, c.left + c.cols);  // overhangs widen the cell rather than being cut
    c.on.assign(static_cast<std::size_t>(c.rows) * c.cols, 0);
    for (int r = 0; r < c.rows; ++r)
      for (int col = 0; col < c.cols; ++col) {
        // Rows are addressed through pitch, which can be larger than the bitmap width.
        const unsigned char v = g->bitmap.buffer[r * g->bitmap.pitch + col];
        c.on[r * c.cols + col] = v >= opt.threshold;
      }
    // Glyphs with no rows, such as the space, widen nothing vertically.
    if (c.rows > 0) {
      ascent = std::max(ascent, c.top);
      descent = std::max(descent, c.rows - c.top);
    }
    ++found;
  }
  if (found == 0) {
    error = "font has none of the characters 32-126 or 160-255: " + fontfile;
    return {};
  }
  const int height = ascent + descent;
  if (height > 255 || ascent > 255) {
    error = "glyphs too tall for the format (over 255 rows)";
    return {};
  }

  std::vector<std::uint8_t> out(2056, 0);
  out[0] = 'F', out[1] = 'G', out[2] = 'F', out[3] = '1';
  out[4] = static_cast<std::uint8_t>(height);
  out[5] = static_cast<std::uint8_t>(ascent);
  for (int code = 0; code < 256; ++code) {
    const Cell& c = cells[code];
    // Codes that were never rendered keep an all-zero slot and add no bitmap.
    if (c.advance == 0) continue;
    // Each bitmap starts at the current end of the output, so bitmaps lie in code order.
    const std::size_t offset = out.size();
    put16(out, 8 + code * 8, static_cast<std::uint32_t>(c.advance));
    put32(out, 8 + code * 8 + 4, static_cast<std::uint32_t>(offset));
    // Bytes per row; for example, an advance of 10 needs 2 bytes.
    const int stride = (c.advance + 7) / 8;
    out.resize(offset + static_cast<std::size_t>(stride) * height, 0);
    // Bitmap row r lands on cell row ascent - top + r.
    for (int r = 0; r < c.rows; ++r) {
      const int row = ascent - c.top + r;
      if (row < 0 || row >= height) continue;
      for (int col = 0; col < c.cols; ++col) {
        const int x = c.left + col;
        // Bits run from the most significant bit: x = 10 sets bit 0x80 >> 2 = 0x20 of the row's
        // second byte.
        if (c.on[r * c.cols + col] && x < c.advance) out[offset + row * stride + x / 8] |= 0x80 >> (x % 8);
      }
    }
  }
  return out;
}

// When render fails, error has already been set there and nothing is written.
bool make(const std::string& fontfile, const Options& opt, const std::string& outfile, std::string& error) {
  const std::vector<std::uint8_t> bytes = render(fontfile, opt, error);
  if (bytes.empty()) return false;
  // writeatomic returns a nonzero error number on failure, which strerror turns into text.
  if (int e = fs::writeatomic(outfile, bytes.data(), bytes.size())) {
    error = "cannot write " + outfile + ": " + std::strerror(e);
    return false;
  }
  return true;
}

}  // namespace fgfmake
