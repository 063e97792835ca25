// The one question the real window asks the X server itself: whether it
// offers direct rendering, without which there is no graphics hardware to
// draw with (a virtual X server has none).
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

}  // namespace win::detail
