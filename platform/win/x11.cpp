// What the real window asks of the X connection under SDL: whether the
// server offers direct rendering, without which there is no graphics
// hardware to draw with (a virtual X server has none), and whether anything
// has come in since the last look.
#include <poll.h>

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
