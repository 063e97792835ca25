#include "print/print.h"

#include <cups/cups.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace print {

namespace {

// cairo and CUPS are loaded the first time something is printed, not when
// the program starts: with the twenty-odd libraries under them (TLS,
// Kerberos, service discovery) they were a fifth of the time to the first
// frame, for a feature most runs never use.
#define QLB_CAIRO_CALLS(X) \
  X(cairo_create) X(cairo_destroy) X(cairo_fill) X(cairo_get_source) X(cairo_image_surface_create) \
  X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride) X(cairo_pattern_set_extend) \
  X(cairo_pdf_surface_create_for_stream) X(cairo_rectangle) X(cairo_restore) X(cairo_save) X(cairo_scale) \
  X(cairo_set_source_surface) X(cairo_show_page) X(cairo_surface_destroy) X(cairo_surface_finish) \
  X(cairo_surface_flush) X(cairo_surface_mark_dirty) X(cairo_surface_status) X(cairo_translate)
#define QLB_CUPS_CALLS(X) \
  X(cupsCancelDestJob) X(cupsCheckDestSupported) X(cupsCopyDestInfo) X(cupsCreateDestJob) X(cupsEncryption) \
  X(cupsFinishDestDocument) X(cupsFreeDestInfo) X(cupsFreeDests) X(cupsGetDestMediaDefault) \
  X(cupsGetNamedDest) X(cupsServer) X(cupsStartDestDocument) X(cupsWriteRequestData) X(httpClose) \
  X(httpConnect2) X(httpSetTimeout) X(ippPort)

// A table of the library's calls, each typed as its header declares it;
// find() fills every one from the opened library, true when none is missing.
#define QLB_FIELD(f) decltype(&::f) f = nullptr;
#define QLB_FIND(f) &&(f = reinterpret_cast<decltype(&::f)>(dlsym(handle, #f))) != nullptr
struct CairoCalls {
  QLB_CAIRO_CALLS(QLB_FIELD)
  bool find(void* handle) { return true QLB_CAIRO_CALLS(QLB_FIND); }
};
struct CupsCalls {
  QLB_CUPS_CALLS(QLB_FIELD)
  bool find(void* handle) { return true QLB_CUPS_CALLS(QLB_FIND); }
};
CairoCalls cairo;
CupsCalls cups;

// Opens the library and finds every call in it; false (and the table left
// empty) when any is missing.
template <typename Calls>
bool opencalls(const char* library, Calls& calls) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  if (calls.find(handle)) return true;
  calls = Calls{};
  dlclose(handle);
  return false;
}

// Each library is tried once, at the first print.
bool havecairo() {
  static const bool loaded = opencalls("libcairo.so.2", cairo);
  return loaded;
}

bool havecups() {
  static const bool loaded = opencalls("libcups.so.2", cups);
  return loaded;
}

using Clock = std::chrono::steady_clock;

struct Job {
  // The spooler's side; all null while capturing or when nothing is open.
  http_t* http = nullptr;
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  int jobid = 0;
  // The document.
  std::vector<unsigned char> pdf;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  Paper paper;
  bool open = false;
};

Job job;
std::string capture;
Paper last;
Clock::time_point deadline;

constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

// Every wait on the spooler asks this; past the print's deadline it gives up.
int keepwaiting(http_t*, void*) { return Clock::now() < deadline ? 1 : 0; }

cairo_status_t writepdf(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void closespooler() {
  if (job.info) cups.cupsFreeDestInfo(job.info);
  if (job.dest) cups.cupsFreeDests(1, job.dest);
  if (job.http) cups.httpClose(job.http);
  job.info = nullptr;
  job.dest = nullptr;
  job.http = nullptr;
  job.jobid = 0;
}

void closedocument() {
  if (job.cr) cairo.cairo_destroy(job.cr);
  if (job.surface) cairo.cairo_surface_destroy(job.surface);
  job.cr = nullptr;
  job.surface = nullptr;
}

void opendocument() {
  job.pdf.clear();
  job.surface = cairo.cairo_pdf_surface_create_for_stream(writepdf, &job.pdf, job.paper.width, job.paper.height);
  job.cr = cairo.cairo_create(job.surface);
  job.open = true;
  last = job.paper;
}

// The destination's default paper and its printable area; US Letter with
// quarter-inch margins when it tells none.
Paper paperof(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
  Paper p{612, 792, 18, 18};
  cups_size_t size{};
  if (cups.cupsGetDestMediaDefault(http, dest, info, 0, &size) && size.width > 0 && size.length > 0) {
    p.width = size.width * kPointsPerHundredthMm;
    p.height = size.length * kPointsPerHundredthMm;
    p.left = size.left * kPointsPerHundredthMm;
    p.top = size.top * kPointsPerHundredthMm;
  }
  return p;
}

int startspooler() {
  deadline = Clock::now() + std::chrono::milliseconds(kPrintTimeoutMs);
  job.http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1, kPrintTimeoutMs, nullptr);
  if (!job.http) return -1;  // no spooler: no default printer either
  cups.httpSetTimeout(job.http, 0.25, keepwaiting, nullptr);
  job.dest = cups.cupsGetNamedDest(job.http, nullptr, nullptr);
  if (!job.dest) return -1;
  job.info = cups.cupsCopyDestInfo(job.http, job.dest);
  if (!job.info) return -4;
  if (!cups.cupsCheckDestSupported(job.http, job.dest, job.info, "document-format", CUPS_FORMAT_PDF) &&
      !cups.cupsCheckDestSupported(job.http, job.dest, job.info, "document-format", CUPS_FORMAT_AUTO))
    return -3;
  job.paper = paperof(job.http, job.dest, job.info);
  ipp_status_t st = cups.cupsCreateDestJob(job.http, job.dest, job.info, &job.jobid, "", 0, nullptr);
  if (st > IPP_STATUS_OK_CONFLICTING || job.jobid <= 0) return -2;
  return 0;
}

void submit() {
  if (!job.http || job.jobid <= 0) return;
  deadline = Clock::now() + std::chrono::milliseconds(kPrintTimeoutMs);
  http_status_t st = cups.cupsStartDestDocument(job.http, job.dest, job.info, job.jobid, "", CUPS_FORMAT_PDF, 0, nullptr, 1);
  bool sent = st == HTTP_STATUS_CONTINUE &&
              cups.cupsWriteRequestData(job.http, reinterpret_cast<const char*>(job.pdf.data()), job.pdf.size()) ==
                  HTTP_STATUS_CONTINUE;
  ipp_status_t done = cups.cupsFinishDestDocument(job.http, job.dest, job.info);
  if (!sent || done > IPP_STATUS_OK_CONFLICTING) cups.cupsCancelDestJob(job.http, job.dest, job.jobid);
}

void writecapture() {
  for (int n = 1; n < 1000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/print%03d.pdf", n);
    std::string path = capture + name;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      std::fclose(f);
      continue;
    }
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(job.pdf.data(), 1, job.pdf.size(), f);
      std::fclose(f);
    }
    return;
  }
}

}  // namespace

void capturedir(const char* dir) { capture = dir ? dir : ""; }

Paper lastpaper() { return last; }

int start() {
  end();
  if (!havecairo()) return -2;  // nothing to draw the document with
  if (!capture.empty()) {
    job.paper = Paper{612, 792, 18, 18};
    opendocument();
    return 0;
  }
  if (!havecups()) return -1;  // no spooler to talk to: no default printer either
  const int code = startspooler();
  if (code != 0) {
    closespooler();
    return code;
  }
  opendocument();
  return 0;
}

void rect(const std::uint16_t* page, int stride, int sminx, int smaxx, int sminy, int smaxy, int tminx, int tmaxx,
          int tminy, int tmaxy, int unit) {
  if (!job.open || !job.cr || !page || unit != 2) return;
  if (sminx < 0 || sminy < 0 || sminx > smaxx || sminy > smaxy || smaxx >= stride || tminx >= tmaxx ||
      tminy >= tmaxy)
    return;
  const int w = smaxx - sminx + 1, h = smaxy - sminy + 1;
  cairo_surface_t* img = cairo.cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo.cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo.cairo_surface_destroy(img);
    return;
  }
  cairo.cairo_surface_flush(img);
  unsigned char* data = cairo.cairo_image_surface_get_data(img);
  const int rowbytes = cairo.cairo_image_surface_get_stride(img);
  for (int y = 0; y < h; ++y) {
    const std::uint16_t* src = page + static_cast<std::size_t>(sminy + y) * stride + sminx;
    auto* dst = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * rowbytes);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = src[x];
      const std::uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
      dst[x] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
    }
  }
  cairo.cairo_surface_mark_dirty(img);
  // Hundredths of an inch from the printable area's top-left corner.
  const double x = job.paper.left + tminx * 0.72, y = job.paper.top + tminy * 0.72;
  const double tw = (tmaxx - tminx) * 0.72, th = (tmaxy - tminy) * 0.72;
  cairo.cairo_save(job.cr);
  cairo.cairo_translate(job.cr, x, y);
  cairo.cairo_scale(job.cr, tw / w, th / h);
  cairo.cairo_set_source_surface(job.cr, img, 0, 0);
  cairo.cairo_pattern_set_extend(cairo.cairo_get_source(job.cr), CAIRO_EXTEND_PAD);
  cairo.cairo_rectangle(job.cr, 0, 0, w, h);
  cairo.cairo_fill(job.cr);
  cairo.cairo_restore(job.cr);
  cairo.cairo_surface_destroy(img);
}

void endpage() {
  if (job.open && job.cr) cairo.cairo_show_page(job.cr);
}

void end() {
  if (!job.open) return;
  job.open = false;
  if (job.cr) cairo.cairo_destroy(job.cr);
  job.cr = nullptr;
  if (job.surface) cairo.cairo_surface_finish(job.surface);
  if (!capture.empty()) writecapture();
  else submit();
  closedocument();
  closespooler();
  job.pdf.clear();
}

}  // namespace print
