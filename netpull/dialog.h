#pragma once
// The two forms of the download dialog: a modal FLTK window "FTP Progress",
// and a headless form (no display, or NETPULL_HEADLESS=1) that prints the
// dialog's texts and message boxes to standard error.
#include "download.h"

namespace netpull {

// True when the dialog must run without a window.
bool headless();
// A message box with OK, in whichever form applies.
void showmessage(const char* text);
// Runs the dialog from start to end; returns IDOK or IDCANCEL.
int rundialog(Download& d, const Netpull& fields);
int runheadless(Download& d, const Netpull& fields);
int runwindow(Download& d, const Netpull& fields);

// The headless form's view, usable by tests that drive the dialog by hand.
struct HeadlessView : DialogView {
  int lastpercent = -1;
  std::uint64_t size = 0;
  void settext(int id, const char* text) override;
  void setrange(std::uint64_t s) override { size = s; }
  void setpos(std::uint64_t) override {}
  void message(const char* text) override;
};

}  // namespace netpull
