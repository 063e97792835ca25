// What the real window asks of the X connection under SDL: whether the
// server offers direct rendering, without which there is no graphics
// hardware to draw with (a virtual X server has none), and whether anything
// has come in since the last look.
#include <poll.h>

#include <X11/Xatom.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include "win/sdl.h"

namespace win::detail {

bool hardwareacceleration(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;  // not known: measured
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    int opcode = 0, event = 0, error = 0;
    Display* d = info.info.x11.display;
    return XQueryExtension(d, "DRI3", &opcode, &event, &error) || XQueryExtension(d, "DRI2", &opcode, &event, &error);
  }
#endif
  return true;
}

bool x11fullscreenatmap(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    Display* d = info.info.x11.display;
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    // Added to the states SDL set at creation (above the others).
    XChangeProperty(d, info.info.x11.window, state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(&fullscreen), 1);
    return true;
  }
#endif
  return false;
}

XConnection x11connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return {};
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return {info.info.x11.display, ConnectionNumber(info.info.x11.display)};
#endif
  return {};
}

bool x11idle(const XConnection& c) {
  return c.display && XEventsQueued(static_cast<Display*>(c.display), QueuedAlready) == 0;
}

bool x11quiet(const XConnection& c) {
  if (!x11idle(c) || c.fd < 0) return false;
  pollfd p{c.fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 0;
}

}  // namespace win::detail
