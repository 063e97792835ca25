#pragma once
// The real window's two ways of putting the frame on screen (sdl.cpp).

struct SDL_Window;

namespace win {

enum class PresentPath {
  automatic,  // the surface without graphics hardware, else the faster of the two
  surface,    // our own scaling into the window surface
  renderer,   // our own 32-bit texture, scaled by the renderer
};

// The real window with the given path (call before createwindow); the
// environment's QLB_PRESENT=surface or renderer decides an automatic one.
void usesdl(PresentPath path);
// The path the open window uses; automatic when no window is open.
PresentPath sdlpresentpath();
// Puts what changed in the display frame on screen at once, without the
// wait for the next 1/60 s slot (benchmarks).
void sdldraw();

namespace detail {
// Whether the window's display can draw with the graphics hardware (x11.cpp).
bool hardwareacceleration(SDL_Window* window);
// Asks the window manager to show the (not yet mapped) window full screen
// from its first map, as the desktop's standard asks of a client. False on
// systems other than X (x11.cpp).
bool x11fullscreenatmap(SDL_Window* window);
// The window's X connection; none (display nullptr) on other systems.
struct XConnection {
  void* display = nullptr;
  int fd = -1;
};
XConnection x11connection(SDL_Window* window);
// No event read from the connection waits to be handled.
bool x11idle(const XConnection& c);
// Nothing waits in the connection: no event read and not handled, no bytes
// come in. False when it cannot be told.
bool x11quiet(const XConnection& c);
}  // namespace detail

}  // namespace win
