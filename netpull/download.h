#pragma once
// The download dialog's logic, shared by the FLTK window and the headless
// form: start (session, connection, look-up, open, destination), one chunk per
// timer tick, Cancel, and the end.
#include <cstdint>
#include <cstdio>
#include <string>

#include "ftp.h"
#include "params.h"

namespace netpull {

// Control ids of the dialog.
constexpr int IDC_PROGRESS = 1000;
constexpr int IDC_COUNT = 1001;
constexpr int IDC_TITLE = 1002;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr std::uint32_t CHUNK = 1024;   // bytes read per tick
constexpr double TICK_SECONDS = 0.010;  // the timer's interval

// What the dialog shows; the FLTK window and the headless form implement it.
struct DialogView {
  virtual ~DialogView() = default;
  virtual void settext(int id, const char* text) = 0;
  virtual void setrange(std::uint64_t size) = 0;
  virtual void setpos(std::uint64_t received) = 0;
  virtual void message(const char* text) = 0;  // a message box with OK
};

struct Download {
  ftp::Handle* session = nullptr;
  ftp::Handle* connection = nullptr;
  ftp::Handle* remote = nullptr;
  std::FILE* destination = nullptr;
  std::uint64_t filesize = 0;  // as the server's listing gives it
  std::uint64_t received = 0;
  bool timer = false;          // the tick timer runs
  bool ended = false;
  int result = 0;              // IDOK or IDCANCEL once ended
  std::uint32_t connecttimeout = 15000, receivetimeout = 30000;  // milliseconds
  double idlesince = 0;        // seconds (caller's clock) of the last chunk, for nowait ticks
};

// Runs the dialog's start; on failure the dialog has ended with Cancel.
void dialogstart(Download& d, DialogView& view, const Netpull& fields);
// One timer tick. With nowait the read does not block (the window keeps
// answering); `now` is the caller's clock in seconds, used for the idle time-out.
void dialogtick(Download& d, DialogView& view, const Netpull& fields, bool nowait, double now);
// Cancel button, Escape or the close box.
void dialogcancel(Download& d, const Netpull& fields);
// The dialog has gone: close the session and everything left under it.
void dialogend(Download& d);

}  // namespace netpull
