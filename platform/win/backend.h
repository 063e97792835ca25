#pragma once
// What a backend of the window layer provides, and the state every backend
// shares: the message queue, the window procedure and the display frame.

#include "win/win.h"

#include <cstdint>
#include <deque>

namespace win::detail {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool create(const char* title) = 0;  // make the window (not yet shown)
  virtual bool show() = 0;
  virtual void destroy() = 0;
  // Brings new input into the queue. loop is true for the message loop's own
  // unfiltered look, which may run script commands between passes.
  virtual void pump(bool loop) = 0;
  // The message loop found the queue empty.
  virtual void idle() = 0;
  // Waits for input for at most ms; wake() from any thread ends it early.
  // A real clock may wait up to `longest` instead (see waitmessage).
  virtual void waitfor(std::uint32_t ms, std::uint32_t longest) = 0;
  virtual void wake() {}
  virtual std::uint32_t ticks() = 0;
  virtual void sleep(std::uint32_t ms) = 0;
  virtual int messagebox(const char* text, const char* caption, int style) = 0;
  virtual bool keydown(int scancode) = 0;  // 1-127; 0 any key
  virtual bool buttondown(int button) = 0;
  virtual void pointer(int& x, int& y) = 0;
  virtual void confine(int minx, int maxx, int miny, int maxy) = 0;
  virtual void move(int x, int y) = 0;
  virtual void showcursor(bool show) = 0;
  // Waits for the next 1/60 s slot, then puts the shared frame on screen.
  virtual void present() = 0;
  // Puts the frame on screen again as it is (the window was uncovered).
  virtual void redraw() = 0;
};

Backend& backend();
void setbackend(Backend* b);  // owned by the caller; nullptr: the default scripted one

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Shared {
  std::deque<Message> queue;
  WindowProcedure procedure = nullptr;
  bool windowexists = false;
  std::uint16_t frame[kWidth * kHeight] = {};
  std::uint32_t presents = 0;
};
Shared& shared();

void post(const Message& m);  // append to the queue

// The next 1/60 s slot at or after now and after the last one used.
std::uint64_t slottime(std::uint64_t slot);           // ms at which a slot starts
std::uint64_t nextslot(std::uint64_t now, std::uint64_t last);

}  // namespace win::detail
