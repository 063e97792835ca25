#include <time.h>

#include <cstdlib>
#include <cstring>

#include "dialog.h"

namespace netpull {

void HeadlessView::settext(int id, const char* text) {
  if (id == IDC_COUNT) {
    // One line per percent, not per chunk, so a large file does not flood the log.
    std::uint64_t received = std::strtoull(text, nullptr, 10);
    int percent = size == 0 ? 100 : int(received * 100 / size);
    if (percent == lastpercent) return;
    lastpercent = percent;
  }
  std::fprintf(stderr, "FTP Progress: %s\n", text);
}

void HeadlessView::message(const char* text) { std::fprintf(stderr, "netpull: %s\n", text); }

// Headless, the timer is virtual: ticks follow one another at once and each
// read waits for its chunk (up to the receive time-out).
int runheadless(Download& d, const Netpull& fields) {
  HeadlessView view;
  dialogstart(d, view, fields);
  while (!d.ended) dialogtick(d, view, fields, false, 0);
  dialogend(d);
  return d.result;
}

bool headless() {
  const char* flag = std::getenv("NETPULL_HEADLESS");
  if (flag != nullptr && std::strcmp(flag, "1") == 0) return true;
  const char* display = std::getenv("DISPLAY");
  return display == nullptr || *display == '\0';
}

}  // namespace netpull
