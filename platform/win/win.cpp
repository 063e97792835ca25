/*
 * Routes each window-layer call to the current backend and keeps, in one Shared object, what both
 * backends share: the window procedure, the message queue, whether a window exists, the display
 * frame and the present count. post() appends to the queue; peekmessage, getmessage and
 * peekmessagetype pump the backend first, then read it in order. The procedure gets WM_CREATE, the
 * activation pair and WM_DESTROY around the backend's create, show and destroy. The display copies
 * page rectangles into the frame and asks the backend to present, and slottime and nextslot split
 * time into 1/60 s slots.
 */
#include "win/win.h"

#include "kit/kit.h"
#include "win/backend.h"
#include "win/scripted.h"

#include <algorithm>

namespace win::detail {

namespace {
// Null until setbackend() or the first backend() call, which falls back to the scripted backend.
Backend* current = nullptr;
}

Shared& shared() {
  static Shared s;
  return s;
}

Backend& backend() {
  if (!current) current = &scriptedbackend();
  return *current;
}

void setbackend(Backend* b) { current = b; }

void post(const Message& m) { shared().queue.push_back(m); }

// The slot's start in milliseconds, rounded up: slot 1 is (1000 + 59) / 60 = 17, slot 2 is 34.
std::uint64_t slottime(std::uint64_t slot) { return (slot * 1000 + 59) / 60; }

// The first slot starting at or after now, but always later than last: now 18 gives 1080 / 1000 =
// 1, slottime(1) = 17 < 18, so slot 2; now 17 gives slot 1, or 2 when last is 1.
std::uint64_t nextslot(std::uint64_t now, std::uint64_t last) {
  std::uint64_t slot = now * 60 / 1000;
  while (slottime(slot) < now) ++slot;
  return std::max(slot, last + 1);
}

namespace {
bool passes(const Message& m, int filter) {
  switch (filter) {
    case PM_BUTTONS:
      // Relies on the enum order: the four button messages sit together, WM_MOUSEMOVE just before
      // them.
      return m.type >= WM_LBUTTONDOWN && m.type <= WM_RBUTTONUP;
    case PM_KEYS:
      return m.type == WM_KEYDOWN || m.type == WM_KEYUP;
    default:
      return true;
  }
}

// Puts a rectangle of a page on the display and presents it.
class WindowDisplay : public kit::Display {
 public:
  bool show(const kit::Pixel* pixels, int stride, int minx, int maxx, int miny, int maxy, int x,
            int y) override {
    if (!pixels || maxx < minx || maxy < miny) return true;
    Shared& s = shared();
    // y is the display row of the rectangle's last row, so a full 600-row page shown at y 599
    // starts at row 0.
    int top = y - (maxy - miny);  // display row of the rectangle's first row
    // Cut the rectangle to the display, then copy whole rows.
    int skipx = std::max(0, -x), skipy = std::max(0, -top);
    int width = std::min(maxx - minx + 1 - skipx, kWidth - std::max(x, 0));
    int height = std::min(maxy - miny + 1 - skipy, kHeight - std::max(top, 0));
    for (int r = 0; r < height && width > 0; ++r) {
      const kit::Pixel* from = pixels + static_cast<long>(miny + skipy + r) * stride + minx + skipx;
      std::copy(from, from + width, s.frame + (top + skipy + r) * kWidth + x + skipx);
    }
    // Counted and presented whenever the rectangle is non-empty, even when clipping leaves nothing
    // to copy.
    ++s.presents;
    backend().present();
    return true;
  }
  bool restore() override { return true; }
};
}  // namespace

}  // namespace win::detail

namespace win {
using namespace detail;

int messagebox(const char* text, const char* caption, int style) {
  return backend().messagebox(text ? text : "", caption ? caption : "", style);
}
std::uint32_t ticks() { return backend().ticks(); }
void sleep(std::uint32_t ms) { backend().sleep(ms); }

bool createwindow(const char* title, WindowProcedure procedure) {
  Shared& s = shared();
  s.procedure = procedure;
  if (!backend().create(title)) return false;
  s.windowexists = true;
  if (s.procedure) s.procedure(Message{WM_CREATE, 0, 0, 0});
  return true;
}

bool showwindow() {
  if (!shared().windowexists || !backend().show()) return false;
  // A newly shown top window becomes the active one at once.
  Shared& s = shared();
  if (s.procedure) {
    s.procedure(Message{WM_ACTIVATEAPP, 1, 0, 0});
    s.procedure(Message{WM_SETFOCUS, 0, 0, 0});
  }
  return true;
}

void destroywindow() {
  Shared& s = shared();
  // Cleared before WM_DESTROY, so a repeated call returns here and dispatchmessage delivers
  // nothing further to the procedure.
  if (!s.windowexists) return;
  s.windowexists = false;
  if (s.procedure) s.procedure(Message{WM_DESTROY, 0, 0, 0});
  backend().destroy();
}

bool peekmessage(Message& m, int filter) {
  Shared& s = shared();
  backend().pump(filter == PM_ANY);
  for (const Message& q : s.queue) {
    if (passes(q, filter)) {
      m = q;
      return true;
    }
  }
  // A filtered look never idles, so it never lets time pass.
  if (filter != PM_ANY) return false;
  // Time passes while the queue is empty; what arrives meanwhile is seen by
  // this look, so a pass never starts with input waiting undispatched.
  backend().idle();
  for (const Message& q : s.queue) {
    m = q;
    return true;
  }
  return false;
}

bool peekmessagetype(int type) {
  backend().pump(false);
  for (const Message& q : shared().queue)
    if (q.type == type) return true;
  return false;
}

bool getmessage(Message& m) {
  Shared& s = shared();
  // The backend is pumped only when nothing waits, so queued messages are handed out before newer
  // input is read.
  if (s.queue.empty()) backend().pump(false);
  if (s.queue.empty()) return false;
  m = s.queue.front();
  s.queue.pop_front();
  return true;
}

void dispatchmessage(const Message& m) {
  if (m.type == WM_CLOSE) {
    destroywindow();
    return;
  }
  Shared& s = shared();
  if (s.procedure && s.windowexists) s.procedure(m);
}

void redrawwindow() {
  if (shared().windowexists) backend().redraw();
}

void postquitmessage(int code) { post(Message{WM_QUIT, code, 0, 0}); }

void waitmessage(std::uint32_t ms) { waitmessage(ms, ms); }

void waitmessage(std::uint32_t ms, std::uint32_t longest) {
  // Anything already queued means no wait at all.
  if (!shared().queue.empty()) return;
  backend().waitfor(ms, longest);
}

void wake() { backend().wake(); }

bool keydown(int scancode) {
  // 0 passes through to the backend as the any-key question.
  if (scancode < 0 || scancode >= SCANCODES) return false;
  return backend().keydown(scancode);
}

int scancodeof(char c) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
  static const int lettercodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  // Upper case folds to lower case; lettercodes is indexed by the offset from 'a'. Digits: '1'
  // gives 2, '9' gives 10, '0' gives 11.
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') return lettercodes[c - letters[0]];
  if (c >= '1' && c <= '9') return c - '1' + 2;
  if (c == '0') return 11;
  return 0;
}

void pointerposition(int& x, int& y) { backend().pointer(x, y); }
bool buttondown(int button) { return backend().buttondown(button); }
void confinepointer(int minx, int maxx, int miny, int maxy) { backend().confine(minx, maxx, miny, maxy); }
void movepointer(int x, int y) { backend().move(x, y); }
void showcursor(bool show) { backend().showcursor(show); }

kit::Display* display() {
  static WindowDisplay d;
  return &d;
}
std::uint32_t presentcount() { return shared().presents; }
const std::uint16_t* frame() { return shared().frame; }

}  // namespace win
