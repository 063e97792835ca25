#pragma once
// Encodes test pictures as JPEG in memory with libjpeg.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace jpegfixture {

struct Options {
  bool progressive = false;
  bool grey = false;  // one component: the red of each pixel
  int quality = 95;
};

// A width x height JPEG whose pixel (x, y) has the colour pixel(x, y) gives,
// as {r, g, b} in 0-255.
template <class PixelAt>
std::vector<std::uint8_t> encode(int width, int height, PixelAt pixel, Options o = {}) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = o.grey ? 1 : 3;
  c.in_color_space = o.grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, o.quality, TRUE);
  if (o.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  while (c.next_scanline < c.image_height) {
    int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < width; ++x) {
      std::array<int, 3> p = pixel(x, y);
      if (o.grey) {
        row[x] = static_cast<unsigned char>(p[0]);
      } else {
        for (int k = 0; k < 3; ++k) row[3 * x + k] = static_cast<unsigned char>(p[k]);
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<std::uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

}  // namespace jpegfixture
