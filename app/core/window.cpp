#include "core/window.h"

#include <cstring>

#include "base/trouble.h"
#include "core/startup.h"
#include "kit/kit.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"

PaintingHooks paintinghooks;

namespace {

constexpr int kIdleWait = 10;  // ms a pass that showed nothing but moved a state on waits for input
// A pass that changed nothing sleeps until input comes, an event handler can
// fire or a sound ends (the sound device wakes the loop); this is only a bound.
constexpr int kStillWait = 1000;

bool paintingscreen() { return topstate() == STATE_DRAWING || topstate() == STATE_STAMPS; }

void buttondown(int button, int x, int y) {
  // A press that comes with a jump of the pointer (touch screen, pen, remote
  // desktop, a quick flick and click) is judged where it happened: the
  // pointer and the hotspot under it are brought up to date first, as the
  // poll would. A pointer that rested where it was polled changes nothing.
  if (x != pointer.pointerx || y != pointer.pointery) pollpointerat(x, y);
  if (paintingscreen()) {
    input.paintbutton = button;
    input.paintheld = 1;
  }
  input.clickx = pointer.pointerx + pointer.offsetx;
  input.clicky = pointer.pointery + pointer.offsety;
  input.clickkind = button + 1;
  if (button == 0) input.leftheld = 1;
  else input.rightheld = 1;
  input.clickedhotspot = input.currenthotspot;
}

// A released button completes a shape being dragged on a painting screen.
void releaserule() {
  if (paintingscreen() && input.shapeunderway == 1) {
    states.refreshneeded = 1;
    input.shapeunderway = 0;
    if (paintinghooks.shapedone) paintinghooks.shapedone();
    input.strokestarted = 0;
  }
}

bool isshift(int scancode) { return scancode == win::SC_LSHIFT || scancode == win::SC_CAPSLOCK; }

void keydownmessage(int scancode) {
  if (scancode == win::SC_F1) {
    input.helprequest = 1;
  } else if (scancode == win::SC_F1 + 1) {
    input.optionsrequest = 1;
  } else if ((scancode >= win::SC_F1 + 2 && scancode <= win::SC_F1 + 9) || scancode == win::SC_F11 ||
             scancode == win::SC_F12) {
    // F3 to F12 are not the program's keys.
  } else {
    keyhandler(scancode);
    if (paintingscreen() && paintinghooks.typedkey) paintinghooks.typedkey(scancode);
  }
}

}  // namespace

void focusreset() {
  input.currenthotspot = 0;
  input.clickedhotspot = 0;
  input.rightheld = 0;
  input.leftheld = 0;
  input.clickkind = 0;
  keyboard.shiftheld = 0;
  if (topstate() == STATE_SPEECHWAIT) {
    // A running speech wait has pointed every hotspot at itself; the screen
    // beneath gets its own back, or its clicks would lead to the wait.
    if (staterecord(STATE_SPEECHWAIT).phase != 0) restorehotspots();
    decrementprogramstate();
    staterecord(STATE_SPEECHWAIT).phase = 0;
    states.skippass = 0;
  }
  // A screen not yet built (phase 0) is left to build itself on the next
  // pass: marked running, it would stay without its buttons. One told to
  // leave by the answer to its question (phase 2) leaves all the same: the
  // answer was given.
  const int phase = staterecord(topstate()).phase;
  if (phase != 0 && phase != 2) staterecord(topstate()).phase = 1;
  win::redrawwindow();
}

void windowprocedure(const win::Message& m) {
  switch (m.type) {
    case win::WM_CREATE:
      input.appactive = 1;
      kit::setdisplay(win::display());  // page copies to the display reach this window
      break;
    case win::WM_DESTROY:
      shutdown();
      win::postquitmessage(0);
      break;
    case win::WM_ACTIVATEAPP:
      input.appactive = m.wparam ? 1 : 0;
      break;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
      focusreset();
      break;
    case win::WM_KEYDOWN:
      ++keyboard.keydowns;
      keyboard.lastkeydown = m.wparam;
      if (isshift(m.wparam)) keyboard.shiftheld = 1;
      keyboard.lastkeyshifted = keyboard.shiftheld;
      keydownmessage(m.wparam);
      break;
    case win::WM_KEYUP:
      if (isshift(m.wparam)) keyboard.shiftheld = 0;
      break;
    case win::WM_LBUTTONDOWN:
      buttondown(0, m.x, m.y);
      break;
    case win::WM_RBUTTONDOWN:
      buttondown(1, m.x, m.y);
      break;
    case win::WM_LBUTTONUP:
      input.paintheld = 0;
      input.leftheld = 0;
      releaserule();
      break;
    case win::WM_RBUTTONUP:
      input.paintheld = 0;
      input.rightheld = 0;
      releaserule();
      break;
    default:
      break;
  }
}

int messageloop() {
  for (;;) {
    win::Message m;
    if (win::peekmessage(m)) {
      win::getmessage(m);
      if (m.type == win::WM_QUIT) return m.wparam;
      win::dispatchmessage(m);
      // A screen taking typed text reads one character a pass: a key-down
      // gets its pass before the next message, so fast typing loses nothing.
      if (m.type != win::WM_KEYDOWN || !keyboard.texttyping || keyboard.typingstate != topstate() ||
          input.appactive != 1)
        continue;
    }
    if (input.appactive == 1) {
      static ProgramStates before;
      before = states;
      std::uint32_t presents = win::presentcount();
      maindriver();
      // A pass that put nothing on screen leaves the processor to others
      // until input comes, never past the moment the next event handler is
      // due, so that no animation is late: a few milliseconds while the
      // screens' states still move on, else as long as nothing is due.
      // A still pass also sleeps through the firings of handlers that
      // would change nothing (see msuntilchange); a replay's virtual clock
      // still looks in at each of them.
      const bool still = std::memcmp(&before, &states, sizeof states) == 0;
      if (win::presentcount() == presents && still) {
        static QuietHandlers skipped;
        const int change = msuntilchange(kStillWait, win::ticks(), skipped);
        win::waitmessage(static_cast<std::uint32_t>(msuntilfiring(kStillWait)), static_cast<std::uint32_t>(change));
        skipquietfirings(skipped, win::ticks());
      } else if (win::presentcount() == presents) {
        win::waitmessage(static_cast<std::uint32_t>(msuntilfiring(kIdleWait)));
      }
    } else {
      win::waitmessage(kStillWait);
    }
  }
}

// A start-up that ends on a failure ends with status 1, so that whatever
// started the program (a menu, a script, `make run`) sees it failed.
int WinMain() {
  if (!win::createwindow("Quillbee 1.0l", windowprocedure)) return 1;
  if (!win::showwindow()) return 1;
  if (!initialize()) return 1;
  return messageloop();
}
