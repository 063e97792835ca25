#pragma once
// The window-system layer: window, message queue, keys by scan code, pointer,
// clock, sleep and message boxes. Two backends: SDL2 for the real program and
// a scripted one with a virtual clock for replays and tests. Everything the
// program asks of the desktop goes through here. Until a backend is chosen,
// the scripted backend with an empty script serves (tests need no window).

#include <cstdint>

namespace kit {
class Display;
}

namespace win {

// Message boxes: style = buttons | icon; the answer is IDOK or IDCANCEL.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
int messagebox(const char* text, const char* caption, int style);

// Milliseconds since some start; wraps at 2^32. Virtual in the scripted backend.
std::uint32_t ticks();
void sleep(std::uint32_t ms);

// ---- backends ----
// The real window (call before createwindow). The scripted backend is chosen
// with usescript() (win/scripted.h).
void usesdl();

// ---- messages ----
enum MessageType {
  WM_NONE = 0,
  WM_CREATE,
  WM_DESTROY,
  WM_ACTIVATEAPP,   // wparam: 1 activated, 0 deactivated
  WM_SETFOCUS,
  WM_KILLFOCUS,
  WM_KEYDOWN,       // wparam: PC scan code
  WM_KEYUP,         // wparam: PC scan code
  WM_MOUSEMOVE,     // x, y: page position
  WM_LBUTTONDOWN,   // x, y: page position
  WM_LBUTTONUP,
  WM_RBUTTONDOWN,
  WM_RBUTTONUP,
  WM_CLOSE,         // the system's close (window closed, Alt+F4)
  WM_QUIT,          // wparam: exit code
};

struct Message {
  int type = WM_NONE;
  int wparam = 0;
  int x = 0;
  int y = 0;
};

// Look filters for peekmessage.
constexpr int PM_ANY = 0;
constexpr int PM_BUTTONS = 1;  // mouse button messages only
constexpr int PM_KEYS = 2;     // key messages only

using WindowProcedure = void (*)(const Message&);

// Creates the full-screen 800 x 600 window with its title; the procedure gets
// WM_CREATE before this returns. False when the window cannot be made.
bool createwindow(const char* title, WindowProcedure procedure);
// Shows the window; the procedure gets WM_ACTIVATEAPP (1) and WM_SETFOCUS
// before this returns, as the system activates a newly shown top window.
bool showwindow();
// Destroys the window; the procedure gets WM_DESTROY first.
void destroywindow();

// Looks at the first message that passes the filter without removing it.
// An unfiltered look that finds the queue empty advances the virtual clock.
bool peekmessage(Message& m, int filter = PM_ANY);
// Looks at the oldest waiting message of one type, without removing it.
bool peekmessagetype(int type);
// Removes the first message; false when the queue is empty.
bool getmessage(Message& m);
// Hands a message to the window procedure. WM_CLOSE becomes destroywindow(),
// as the default procedure does.
void dispatchmessage(const Message& m);
void postquitmessage(int code);
// Waits until a message arrives, at most ms milliseconds.
void waitmessage(std::uint32_t ms);
// The same where the caller knows that nothing can change for `longest`
// ms but for firings it will make up for itself: the real window sleeps
// that long, a virtual clock (a replay) keeps to ms, so that its timeline
// does not depend on what the real loop sleeps through.
void waitmessage(std::uint32_t ms, std::uint32_t longest);
// Ends a waitmessage early; may be called from any thread (the sound
// device's, when a sound ends).
void wake();
// Draws the whole window again from the display's picture.
void redrawwindow();

// ---- keys by PC scan code ----
constexpr int SC_ESCAPE = 1;
constexpr int SC_BACKSPACE = 14;
constexpr int SC_TAB = 15;
constexpr int SC_ENTER = 28;
constexpr int SC_CTRL = 29;
constexpr int SC_LSHIFT = 42;
constexpr int SC_RSHIFT = 54;
constexpr int SC_ALT = 56;
constexpr int SC_SPACE = 57;
constexpr int SC_CAPSLOCK = 58;
constexpr int SC_F1 = 59;   // F1-F10 are 59-68
constexpr int SC_F11 = 87;
constexpr int SC_F12 = 88;
constexpr int SC_UP = 72;
constexpr int SC_LEFT = 75;
constexpr int SC_RIGHT = 77;
constexpr int SC_DOWN = 80;
constexpr int SCANCODES = 128;
// Whether the key is down now; scan code 0: whether any key is down (mouse
// buttons not counted).
bool keydown(int scancode);
// The scan code of a letter 'a'-'z' or digit '0'-'9'; 0 for anything else.
int scancodeof(char c);

// ---- pointer, in page coordinates ----
void pointerposition(int& x, int& y);  // (-1, -1) outside the window
bool buttondown(int button);           // 0 left, 1 right
void confinepointer(int minx, int maxx, int miny, int maxy);
void movepointer(int x, int y);
void showcursor(bool show);

// ---- display: page 0 reaches the screen through this ----
kit::Display* display();
std::uint32_t presentcount();  // number of presents so far
// The picture on the display now, 800 x 600 RGB565.
const std::uint16_t* frame();

}  // namespace win
