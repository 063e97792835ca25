/*
 * Turns RGB565 pixels into an 8-bit RGB PNG. libpng writes into a memory buffer through append,
 * and the file is written in one piece with fs::writeatomic only once encoding has finished. Any
 * libpng error longjmps back to the setjmp point, which clears ok so that no file is written.
 */
#include "pngout.h"

#include <png.h>

#include <vector>

#include "fs/atomicwrite.h"

namespace qlbpic {

namespace {

// libpng writes into memory; the file is then written whole.
void append(png_structp png, png_bytep data, png_size_t size) {
  // The io pointer is the bytes vector given to png_set_write_fn.
  auto* out = static_cast<std::vector<png_byte>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// Nothing to flush, since the data stays in memory until the end.
void flush(png_structp) {}

}  // namespace

bool writepng(const std::string& path, const std::uint16_t* pixels, int stride, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<png_byte> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  // volatile keeps ok's value reliable after a longjmp back into this frame.
  volatile bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_set_write_fn(png, &bytes, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      const std::uint16_t* src = pixels + static_cast<std::size_t>(y) * stride;
      for (int x = 0; x < width; ++x) {
        unsigned v = src[x];
        // Each component is widened to 0-255 by v * 255 / max: red 31 gives 255 and red 16 gives
        // 131; green uses a maximum of 63.
        row[3 * x] = static_cast<png_byte>(((v >> 11) & 31) * 255 / 31);
        row[3 * x + 1] = static_cast<png_byte>(((v >> 5) & 63) * 255 / 63);
        row[3 * x + 2] = static_cast<png_byte>((v & 31) * 255 / 31);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // The file is written only when encoding succeeded, so a failure leaves the path untouched.
  return ok && fs::writeatomic(path, bytes.data(), bytes.size()) == 0;
}

}  // namespace qlbpic
