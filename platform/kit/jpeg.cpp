// JPEG display (baseline and progressive JFIF) through libjpeg-turbo. Decoder
// errors come back through longjmp and are returned as the library's message
// code, always a positive number.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "kit/picture.h"

namespace kit::pic {

long jpegmemorylimit = 128L << 20;

namespace {

constexpr int kMaxScans = 500;           // progressive files with more scans are refused
constexpr int kMaxWarnings = 1000;       // corrupt-data warnings tolerated before giving up
constexpr int kScanLimitCode = 1000;     // our own code for a file past those limits

struct Failure {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  int warnings = 0;
};

struct Progress {
  jpeg_progress_mgr mgr;
  Failure* failure;
};

void onerror(j_common_ptr cinfo) {
  Failure* f = reinterpret_cast<Failure*>(cinfo->err);
  std::longjmp(f->jump, 1);
}

void onmessage(j_common_ptr cinfo, int level) {
  Failure* f = reinterpret_cast<Failure*>(cinfo->err);
  if (level < 0 && ++f->warnings > kMaxWarnings) {
    cinfo->err->msg_code = kScanLimitCode;
    std::longjmp(f->jump, 1);
  }
}

void quiet(j_common_ptr) {}

void onprogress(j_common_ptr cinfo) {
  Progress* p = reinterpret_cast<Progress*>(cinfo->progress);
  if (cinfo->is_decompressor) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
      cinfo->err->msg_code = kScanLimitCode;
      std::longjmp(p->failure->jump, 1);
    }
  }
}

int codeof(j_common_ptr cinfo) {
  int code = cinfo->err->msg_code;
  return code > 1 ? code : 2;  // 0 and 1 mean other things to callers
}

// Shared set-up; the caller has done setjmp.
void begin(jpeg_decompress_struct& d, Failure& f, Progress& p, const std::uint8_t* data, std::size_t size) {
  d.err = jpeg_std_error(&f.mgr);
  f.mgr.error_exit = onerror;
  f.mgr.emit_message = onmessage;
  f.mgr.output_message = quiet;
  jpeg_create_decompress(&d);
  d.mem->max_memory_to_use = jpegmemorylimit;
  p.mgr.progress_monitor = onprogress;
  p.failure = &f;
  d.progress = &p.mgr;
  jpeg_mem_src(&d, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d, TRUE);
}

}  // namespace

int jpegsize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
  if (size == 0) return 2;
  jpeg_decompress_struct d{};
  Failure f;
  Progress p{};
  if (setjmp(f.jump)) {
    int code = codeof(reinterpret_cast<j_common_ptr>(&d));
    jpeg_destroy_decompress(&d);
    return code;
  }
  begin(d, f, p, data, size);
  width = static_cast<int>(d.image_width);
  height = static_cast<int>(d.image_height);
  jpeg_destroy_decompress(&d);
  return 0;
}

int decodejpeg(const std::uint8_t* data, std::size_t size, Canvas& c, Placement at) {
  if (size == 0) return 2;
  jpeg_decompress_struct d{};
  Failure f;
  Progress p{};
  if (setjmp(f.jump)) {
    int code = codeof(reinterpret_cast<j_common_ptr>(&d));
    jpeg_destroy_decompress(&d);
    return code;
  }
  begin(d, f, p, data, size);
  // Four-component files (CMYK, YCCK) come out as CMYK and are turned into
  // RGB here; Adobe's files store the inks inverted.
  const bool cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
  const bool inverted = d.saw_Adobe_marker;
  d.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&d);
  const int width = static_cast<int>(d.output_width);
  const int comps = cmyk ? 4 : 3;
  // Row buffers come from the library's pool so that a longjmp out of the
  // decoder leaves nothing to free but the decompressor itself.
  JSAMPARRAY rgb = (*d.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE,
                                          static_cast<JDIMENSION>(width) * comps, 1);
  Pixel* row = static_cast<Pixel*>((*d.mem->alloc_large)(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE,
                                                         static_cast<std::size_t>(width) * sizeof(Pixel)));
  int x0 = at.atposition ? at.x : 0;
  int y0 = at.atposition ? at.y : 0;
  const Columns cols = visible(c, x0, width);
  while (d.output_scanline < d.output_height) {
    long y = static_cast<long>(y0) + d.output_scanline;
    if (y >= c.height) break;  // the rest falls below the canvas
    jpeg_read_scanlines(&d, rgb, 1);
    if (y < 0) continue;
    const JSAMPLE* s = rgb[0];
    if (cmyk) {
      for (int x = cols.first; x < cols.last; ++x) {
        int light[4];  // 255 where there is no ink
        for (int i = 0; i < 4; ++i) light[i] = inverted ? s[4 * x + i] : 255 - s[4 * x + i];
        row[x] = rgb565(light[0] * light[3] / 255, light[1] * light[3] / 255, light[2] * light[3] / 255);
      }
    } else {
      for (int x = cols.first; x < cols.last; ++x) row[x] = rgb565(s[3 * x], s[3 * x + 1], s[3 * x + 2]);
    }
    drawrow(c, x0, static_cast<int>(y), row, width);
  }
  jpeg_abort_decompress(&d);
  jpeg_destroy_decompress(&d);
  return 0;
}

}  // namespace kit::pic

namespace kit {

int showjpeg(const char* path, int flags) {
  pic::Bytes data;
  if (!pic::readfile(path, data)) return 1;
  pic::Canvas c = pic::activecanvas();
  return pic::decodejpeg(data.data(), data.size(), c, pic::placement(flags));
}

}  // namespace kit
