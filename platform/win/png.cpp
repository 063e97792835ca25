/*
 * Writes RGB565 pixels (stride counted in pixels) to a file as an 8-bit RGB PNG, one converted row
 * at a time; a bad argument, open or libpng failure gives false.
 */
#include "win/scripted.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace win {

bool writepng(const char* path, const std::uint16_t* pixels, int width, int height, int stride) {
  if (!path || !pixels || width <= 0 || height <= 0 || stride < width) return false;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  bool ok = false;
  // libpng reports an error by jumping back to this setjmp with a nonzero value, skipping the
  // rest; the structs are still destroyed and the file closed, and a failed close also gives
  // false.
  if (png && info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      const std::uint16_t* src = pixels + static_cast<long>(y) * stride;
      for (int x = 0; x < width; ++x) {
        unsigned v = src[x];
        unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // Each channel is widened by repeating its top bits below it: red 31 gives 248 | 7 = 255,
        // red 16 gives 128 | 4 = 132, and green 63 gives 252 | 3 = 255.
        row[x * 3] = static_cast<png_byte>((r << 3) | (r >> 2));
        row[x * 3 + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
        row[x * 3 + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(f) == 0 && ok;
}

}  // namespace win
