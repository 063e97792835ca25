// The dialog as a modal FLTK window. Sizes are the dialog's units converted
// for an 8-point sans-serif font (1 unit = 1.5 pixels across, 1.625 down).
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Progress.H>
#include <FL/fl_ask.H>
#include <FL/x.H>
#include <time.h>

#include <cstdio>
#include <string>

#include "dialog.h"

namespace netpull {
namespace {

// Both round to the nearest pixel: dx(320) = (960 + 1) / 2 = 480 and dy(122) = (1586 + 4) / 8 =
// 198, the window size the window test expects.
int dx(int units) { return (units * 3 + 1) / 2; }
int dy(int units) { return (units * 13 + 4) / 8; }

// Monotonic seconds, so the time handed to each tick is not moved by changes to the wall clock.
double now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

constexpr int FONTSIZE = 11;  // 8 points at 96 dots per inch

// Texts from outside are shown as they are: FLTK reads "@" in a label as the
// start of a symbol's name, and "@@" as one "@".
std::string plain(const char* text) {
  // Each "@" is doubled, so "a@b" becomes "a@@b", which FLTK draws as "a@b".
  std::string out;
  for (const char* c = text; *c; ++c) {
    out += *c;
    if (*c == '@') out += '@';
  }
  return out;
}

struct WindowView : DialogView {
  Fl_Box* title = nullptr;
  Fl_Box* count = nullptr;
  Fl_Progress* bar = nullptr;
  void settext(int id, const char* text) override {
    // Only the title and count boxes take text; any other id is ignored.
    Fl_Box* box = id == IDC_TITLE ? title : id == IDC_COUNT ? count : nullptr;
    if (box) box->copy_label(plain(text).c_str());
  }
  void setrange(std::uint64_t size) override {
    bar->minimum(0);
    // An empty file would give a range of zero width, so the bar then runs from 0 to 1.
    bar->maximum(size == 0 ? 1.0f : float(size));
  }
  void setpos(std::uint64_t received) override { bar->value(float(received)); }
  void message(const char* text) override { showmessage(text); }
};

// The callback data shared by tick and cancel; it lives on runwindow's stack, which is why
// runwindow removes the timeout before it returns.
struct Running {
  Download* d;
  const Netpull* fields;
  WindowView* view;
};

void tick(void* data) {
  auto* r = static_cast<Running*>(data);
  dialogtick(*r->d, *r->view, *r->fields, true, now());
  // Re-armed only while the download runs, so the last tick leaves no timer behind.
  if (!r->d->ended) Fl::repeat_timeout(TICK_SECONDS, tick, data);
}

void cancel(Fl_Widget*, void* data) {
  auto* r = static_cast<Running*>(data);
  // The timer goes first so that no tick runs against the cancelled download.
  Fl::remove_timeout(tick, data);
  dialogcancel(*r->d, *r->fields);
}

// Connects to the X server only once; false when none can be reached, so callers fall back to
// stderr or the headless run.
bool opendisplay() {
  if (fl_display != nullptr) return true;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  fl_open_display(display);
  return true;
}

}  // namespace

void showmessage(const char* text) {
  if (headless() || !opendisplay()) {
    std::fprintf(stderr, "netpull: %s\n", text);
    return;
  }
  // fl_close labels the alert's button; "netpull" is the window name the window test searches for.
  fl_close = "OK";
  fl_message_title("netpull");
  fl_message_font(FL_HELVETICA, FONTSIZE + 1);
  fl_alert("%s", plain(text).c_str());
}

int runwindow(Download& d, const Netpull& fields) {
  Fl_Double_Window win(dx(320), dy(122), "FTP Progress");
  win.set_modal();
  WindowView view;
  // Widgets created between the window's construction and end() are added to it and deleted with
  // it.
  view.title = new Fl_Box(dx(41), dy(23), dx(238), dy(8));
  view.count = new Fl_Box(dx(41), dy(47), dx(238), dy(8));
  view.bar = new Fl_Progress(dx(41), dy(70), dx(238), dy(14));
  auto* button = new Fl_Button(dx(137), dy(94), dx(50), dy(14), "Cancel");
  for (Fl_Box* box : {view.title, view.count}) {
    box->labelfont(FL_HELVETICA);
    box->labelsize(FONTSIZE);
    box->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  }
  view.bar->box(FL_DOWN_BOX);
  view.bar->color(FL_BACKGROUND2_COLOR);
  view.bar->selection_color(fl_rgb_color(0, 0, 128));
  button->labelsize(FONTSIZE);
  win.end();
  Running running{&d, &fields, &view};
  win.callback(cancel, &running);  // the close box and Escape
  button->callback(cancel, &running);

  // dialogstart may already end the download; the window is then never shown and no timer is set.
  dialogstart(d, view, fields);
  if (!d.ended) {
    win.show();
    button->take_focus();
    Fl::add_timeout(TICK_SECONDS, tick, &running);
    while (!d.ended) Fl::wait(0.1);
    // Makes sure no timeout still points at running once this function returns.
    Fl::remove_timeout(tick, &running);
  }
  win.hide();
  // Lets the hide take effect before dialogend runs and the result is returned.
  Fl::check();
  dialogend(d);
  return d.result;
}

int rundialog(Download& d, const Netpull& fields) {
  // Without a reachable display, or when headless() says so, the same download runs with its
  // progress written to stderr.
  if (headless() || !opendisplay()) return runheadless(d, fields);
  return runwindow(d, fields);
}

}  // namespace netpull
