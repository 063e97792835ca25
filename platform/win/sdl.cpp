// The real window: SDL2, one full-screen desktop window showing the 800 x 600
// frame letterboxed with nearest-pixel scaling. The system cursor is hidden;
// the program draws its own.
//
// Two ways to put the frame on screen, one backend: the window surface (the
// frame converted and scaled by our own code, only the changed part sent to
// the display) and a renderer (our own 32-bit conversion into a streaming
// texture the graphics hardware scales). Without hardware acceleration the
// surface is used; with it, whichever measures faster on the first frames.
// QLB_PRESENT=surface or renderer chooses one.

#include "win/backend.h"
#include "win/present.h"
#include "win/sdl.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace win {
namespace {

using namespace detail;

// PC scan code of an SDL key; 0 when the key has none we use.
int pcscancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return scancodeof(static_cast<char>('a' + (s - SDL_SCANCODE_A)));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return 2 + (s - SDL_SCANCODE_1);
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) return SC_F1 + (s - SDL_SCANCODE_F1);
  switch (s) {
    case SDL_SCANCODE_0: return 11;
    case SDL_SCANCODE_ESCAPE: return SC_ESCAPE;
    case SDL_SCANCODE_MINUS: return 12;
    case SDL_SCANCODE_EQUALS: return 13;
    case SDL_SCANCODE_BACKSPACE: return SC_BACKSPACE;
    case SDL_SCANCODE_TAB: return SC_TAB;
    case SDL_SCANCODE_LEFTBRACKET: return 26;
    case SDL_SCANCODE_RIGHTBRACKET: return 27;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return SC_ENTER;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return SC_CTRL;
    case SDL_SCANCODE_SEMICOLON: return 39;
    case SDL_SCANCODE_APOSTROPHE: return 40;
    case SDL_SCANCODE_GRAVE: return 41;
    case SDL_SCANCODE_LSHIFT: return SC_LSHIFT;
    case SDL_SCANCODE_BACKSLASH: return 43;
    case SDL_SCANCODE_COMMA: return 51;
    case SDL_SCANCODE_PERIOD: return 52;
    case SDL_SCANCODE_SLASH: case SDL_SCANCODE_KP_DIVIDE: return 53;
    case SDL_SCANCODE_RSHIFT: return SC_RSHIFT;
    case SDL_SCANCODE_KP_MULTIPLY: return 55;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return SC_ALT;
    case SDL_SCANCODE_SPACE: return SC_SPACE;
    case SDL_SCANCODE_CAPSLOCK: return SC_CAPSLOCK;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 69;
    case SDL_SCANCODE_SCROLLLOCK: return 70;
    case SDL_SCANCODE_HOME: case SDL_SCANCODE_KP_7: return 71;
    case SDL_SCANCODE_UP: case SDL_SCANCODE_KP_8: return SC_UP;
    case SDL_SCANCODE_PAGEUP: case SDL_SCANCODE_KP_9: return 73;
    case SDL_SCANCODE_KP_MINUS: return 74;
    case SDL_SCANCODE_LEFT: case SDL_SCANCODE_KP_4: return SC_LEFT;
    case SDL_SCANCODE_KP_5: return 76;
    case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_KP_6: return SC_RIGHT;
    case SDL_SCANCODE_KP_PLUS: return 78;
    case SDL_SCANCODE_END: case SDL_SCANCODE_KP_1: return 79;
    case SDL_SCANCODE_DOWN: case SDL_SCANCODE_KP_2: return SC_DOWN;
    case SDL_SCANCODE_PAGEDOWN: case SDL_SCANCODE_KP_3: return 81;
    case SDL_SCANCODE_INSERT: case SDL_SCANCODE_KP_0: return 82;
    case SDL_SCANCODE_DELETE: case SDL_SCANCODE_KP_PERIOD: return 83;
    case SDL_SCANCODE_F11: return SC_F11;
    case SDL_SCANCODE_F12: return SC_F12;
    default: return 0;
  }
}

// A software rasteriser behind the renderer: no better than our own scaling.
bool softwaregl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return true;
  if (std::strcmp(info.name, "software") == 0) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getstring = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getstring ? getstring(0x1F01) : nullptr;  // GL_RENDERER
  if (!name) return false;
  const char* n = reinterpret_cast<const char*>(name);
  return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "swrast") ||
         std::strstr(n, "Software");
}

PresentPath requestedpath(PresentPath asked) {
  if (asked != PresentPath::automatic) return asked;
  const char* env = std::getenv("QLB_PRESENT");
  if (env && std::strcmp(env, "surface") == 0) return PresentPath::surface;
  if (env && std::strcmp(env, "renderer") == 0) return PresentPath::renderer;
  return PresentPath::automatic;
}

class SdlBackend : public Backend {
 public:
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // the renderer path; nullptr: the window surface
  SDL_Texture* texture = nullptr;
  PresentPath asked = PresentPath::automatic;
  bool measure = false;  // both paths can run: the first frames choose
  present::Scaler scaler;
  int surfacew = 0, surfaceh = 0;  // the window surface the scaler's maps are for
  std::vector<std::uint32_t> converted;  // a surface not in XRGB8888: our pixels before SDL's
  // The frame as last put on screen; only what differs from it goes again.
  std::vector<std::uint16_t> shown;
  bool shownvalid = false;
  bool focused = false;
  std::uint32_t settleuntil = 0;  // focus events of the new window absorbed until then
  bool cursorshown = false;
  std::uint64_t lastslot = 0;
  Uint32 wakeevent = 0;
  XConnection connection;  // to see whether anything came
  int wakefd = -1;         // wake() from another thread ends a wait
  std::uint64_t lastpump = 0;
  static constexpr std::uint64_t kPumpSkip = 100;  // ms
  // Keys down per PC scan code (two SDL keys can share one, like the Ctrl keys).
  int pcdown[SCANCODES] = {};

  bool init() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The window surface is sent to the display as it is, never through a
    // renderer SDL would make for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }

  // SDL falls back to a driver without any screen when no display can be
  // reached; the program would then run where nobody sees it. Such a driver
  // serves only when asked for by name (SDL_VIDEODRIVER, as tests do).
  static bool unseen(const char* driver) {
    if (!driver) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasecmp(asked, driver) != 0;
  }

  bool create(const char* title) override {
    if (!makewindow(title)) {
      std::fprintf(stderr, "qlb: cannot open the window: %s\n", SDL_GetError());
      destroy();
      return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    return true;
  }

  bool makewindow(const char* title) {
    if (!init()) return false;
    if (unseen(SDL_GetCurrentVideoDriver())) {
      SDL_SetError("no display to show the window on (is DISPLAY or WAYLAND_DISPLAY set?)");
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (wakeevent == 0) wakeevent = SDL_RegisterEvents(1);
    // Made at the desktop's size and borderless as well, so that the window
    // covers the screen even where no window manager acts on full-screen.
    SDL_DisplayMode desktop{};
    int w = kWidth, h = kHeight;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      w = desktop.w;
      h = desktop.h;
    }
    window = SDL_CreateWindow(title, 0, 0, w, h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    // On X the full-screen state goes with the first map: SDL's own switch
    // of a shown window waits a tenth of a second for the window manager to
    // move it, and the window is already where full screen puts it.
    if (!x11fullscreenatmap(window)) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The program's icon, when the working directory has one.
    if (SDL_Surface* icon = SDL_LoadBMP("qlb.bmp")) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
    connection = x11connection(window);
    if (wakefd < 0) wakefd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    shown.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    shownvalid = false;
    surfacew = surfaceh = 0;
    measure = false;
    PresentPath path = requestedpath(asked);
    if (path == PresentPath::surface) return true;
    if (path == PresentPath::automatic && !hardwareacceleration(window)) return true;
    if (!makerenderer()) return path != PresentPath::renderer;
    if (path == PresentPath::automatic && softwaregl(renderer)) {
      droprenderer();
      return true;
    }
    measure = path == PresentPath::automatic;
    return true;
  }

  bool makerenderer() {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    // 32-bit texels written by our own conversion: nothing for SDL to convert.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (!texture) {
      droprenderer();
      return false;
    }
    return true;
  }

  void droprenderer() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    shownvalid = false;
  }

  // Times a few whole frames through each path and keeps the faster one.
  void choosepath() {
    measure = false;
    auto timed = [this] {
      using clock = std::chrono::steady_clock;
      draw(true);  // the first one warms up
      auto start = clock::now();
      for (int i = 0; i < 6; ++i) draw(true);
      if (renderer) {
        Uint32 pixel = 0;  // waits until the drawing is done
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
      }
      return clock::now() - start;
    };
    SDL_RenderSetVSync(renderer, 0);
    auto withrenderer = timed();
    SDL_RenderSetVSync(renderer, 1);
    SDL_Renderer* keep = renderer;
    renderer = nullptr;  // the surface path for the second measure
    auto withsurface = timed();
    renderer = keep;
    if (withsurface < withrenderer) droprenderer();
    draw(true);
  }

  bool show() override {
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    draw(true);
    if (measure) choosepath();
    // The caller sends the activation at once, as the system does for a newly
    // shown top window. The desktop's own focus events for the new window
    // come later and are absorbed as they arrive (for a moment at most), so
    // that they do not reset the first screen after start-up; later ones are
    // changes. Drawing does not wait for them.
    settleuntil = SDL_GetTicks() + 500;
    focused = true;
    return true;
  }

  void redraw() override { draw(true); }

  void destroy() override {
    droprenderer();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    connection = XConnection{};
    shownvalid = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // Brings in what came since the last look. When nothing can have come
  // (SDL's queue empty, nothing in the X connection) the look is skipped,
  // but never for more than kPumpSkip: SDL hands over some window events
  // only some time after the X event that started them.
  void pump(bool) override {
    const std::uint64_t now = SDL_GetTicks64();
    if (now - lastpump < kPumpSkip && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && x11idle(connection) &&
        x11quiet(connection))
      return;
    lastpump = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
  }
  void idle() override {}

  // Sleeps until input comes, wake() is called or ms pass. On X the
  // program's own look at the connection and its wake-up descriptor: SDL's
  // wait reads the connection several times over on each wake-up.
  void waitfor(std::uint32_t, std::uint32_t longest) override {
    const int timeout = static_cast<int>(std::min<std::uint32_t>(longest, 0x7FFFFFFF));
    if (connection.display && wakefd >= 0) {
      if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && x11idle(connection)) {
        pollfd p[2] = {{connection.fd, POLLIN, 0}, {wakefd, POLLIN, 0}};
        ::poll(p, 2, timeout);
        std::uint64_t count = 0;
        if (p[1].revents & POLLIN) (void)!::read(wakefd, &count, sizeof count);
      }
      lastpump = 0;  // whatever woke the wait is looked at now
      pump(false);
      return;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout)) {
      translate(e);
      pump(false);
    }
  }

  void wake() override {
    if (wakefd >= 0) {
      const std::uint64_t one = 1;
      (void)!::write(wakefd, &one, sizeof one);
      return;
    }
    if (wakeevent == 0 || wakeevent == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = wakeevent;
    SDL_PushEvent(&e);
  }

  std::uint32_t ticks() override { return SDL_GetTicks(); }
  void sleep(std::uint32_t ms) override { SDL_Delay(ms); }

  int messagebox(const char* text, const char* caption, int style) override {
    init();
    const SDL_MessageBoxButtonData okonly[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
    const SDL_MessageBoxButtonData okcancel[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"}};
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    int icon = style & 0xF0;
    if (icon == MB_ICONERROR) flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == MB_ICONWARNING) flags = SDL_MESSAGEBOX_WARNING;
    bool cancel = style & MB_OKCANCEL;
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.window = window;
    data.title = caption;
    data.message = text;
    data.numbuttons = cancel ? 2 : 1;
    data.buttons = cancel ? okcancel : okonly;
    // The program's window stays on top; let the box be seen above it.
    if (window) SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    int answer = cancel ? IDCANCEL : IDOK;
    // A box that cannot be shown (no display, no message system) still
    // reaches the user, on standard error; its default answer is taken.
    bool shown = !unseen(SDL_GetCurrentVideoDriver()) && SDL_ShowMessageBox(&data, &answer) == 0;
    if (!shown) std::fprintf(stderr, "qlb: %s: %s\n", caption, text);
    if (!shown || answer < 0) answer = cancel ? IDCANCEL : IDOK;
    if (window) SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
    return answer;
  }

  // Key and button state are read as they are now, also inside a wait that
  // looks at no messages: new events are brought in first.
  bool keydown(int scancode) override {
    pump(false);
    if (scancode > 0) return pcdown[scancode] > 0;
    int n = 0;
    const Uint8* state = SDL_GetKeyboardState(&n);
    for (int i = 0; i < n; ++i)
      if (state[i]) return true;
    return false;
  }

  bool buttondown(int button) override {
    pump(false);
    Uint32 b = SDL_GetMouseState(nullptr, nullptr);
    return button == 0 ? (b & SDL_BUTTON_LMASK) != 0 : button == 1 ? (b & SDL_BUTTON_RMASK) != 0 : false;
  }

  // The window's size and the frame's place in it, for the surface path.
  present::Viewport viewport() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return present::letterbox(w, h);
  }

  // Window position to page position; false in the letterbox bars. The
  // surface path does the renderer's sums.
  bool topage(int wx, int wy, int& x, int& y) {
    double lx = 0, ly = 0;
    if (renderer) {
      float fx = 0, fy = 0;
      SDL_RenderWindowToLogical(renderer, wx, wy, &fx, &fy);
      lx = fx;
      ly = fy;
    } else {
      present::Viewport v = viewport();
      lx = (static_cast<float>(wx) - static_cast<double>(v.x)) / v.scale;
      ly = (static_cast<float>(wy) - static_cast<double>(v.y)) / v.scale;
    }
    x = static_cast<int>(std::floor(lx));
    y = static_cast<int>(std::floor(ly));
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
  }

  void towindow(float lx, float ly, int& wx, int& wy) {
    if (renderer) {
      SDL_RenderLogicalToWindow(renderer, lx, ly, &wx, &wy);
      return;
    }
    present::Viewport v = viewport();
    wx = static_cast<int>(lx * v.scale + static_cast<double>(v.x));
    wy = static_cast<int>(ly * v.scale + static_cast<double>(v.y));
  }

  // Mouse events in page coordinates: a renderer gives them so already; on
  // the surface they are converted the way the renderer converts them.
  void inpage(int ex, int ey, int& x, int& y) {
    int lx = ex, ly = ey;
    if (!renderer) {
      present::Viewport v = viewport();
      lx = static_cast<int>((ex - v.x) / v.scale);
      ly = static_cast<int>((ey - v.y) / v.scale);
    }
    bool inside = lx >= 0 && lx < kWidth && ly >= 0 && ly < kHeight;
    x = inside ? lx : -1;
    y = inside ? ly : -1;
  }

  void pointer(int& x, int& y) override {
    x = y = -1;
    pump(false);
    if (!window || SDL_GetMouseFocus() != window) return;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    if (!topage(wx, wy, x, y)) x = y = -1;
  }

  void confine(int minx, int maxx, int miny, int maxy) override {
    if (!window) return;
    int x0, y0, x1, y1;
    towindow(static_cast<float>(minx), static_cast<float>(miny), x0, y0);
    towindow(static_cast<float>(maxx + 1), static_cast<float>(maxy + 1), x1, y1);
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_SetWindowMouseRect(window, &r);
  }

  void move(int x, int y) override {
    if (!window) return;
    int wx, wy;
    towindow(x + 0.5f, y + 0.5f, wx, wy);
    SDL_WarpMouseInWindow(window, wx, wy);
  }

  void showcursor(bool show) override {
    cursorshown = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  void present() override {
    std::uint64_t now = SDL_GetTicks64();
    lastslot = nextslot(now, lastslot);
    std::uint64_t due = slottime(lastslot);
    if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
    draw(false);
  }

  // Puts the frame on screen: all of it when whole (or nothing is known to
  // be there), otherwise only the part that changed since the last time.
  void draw(bool whole) {
    if (!window) return;
    const std::uint16_t* frame = shared().frame;
    present::Region r{0, kWidth - 1, 0, kHeight - 1};
    if (!whole && shownvalid) r = present::changed(shown.data(), frame);
    if (r.empty()) return;
    for (int y = r.miny; y <= r.maxy; ++y)
      std::memcpy(&shown[static_cast<std::size_t>(y) * kWidth + r.minx], frame + y * kWidth + r.minx,
                  static_cast<std::size_t>(r.maxx - r.minx + 1) * 2);
    shownvalid = renderer ? drawtexture(frame, r) : drawsurface(frame, r, whole || !shownvalid);
  }

  bool drawtexture(const std::uint16_t* frame, const present::Region& r) {
    SDL_Rect rect{r.minx, r.miny, r.maxx - r.minx + 1, r.maxy - r.miny + 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &rect, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < rect.h; ++y)
      present::torgb32(frame + (r.miny + y) * kWidth + r.minx,
                       reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + static_cast<std::size_t>(y) * pitch),
                       rect.w);
    SDL_UnlockTexture(texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    return true;
  }

  bool drawsurface(const std::uint16_t* frame, const present::Region& r, bool whole) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->w < 1 || s->h < 1) return false;
    if (s->w != surfacew || s->h != surfaceh) {
      scaler.resize(s->w, s->h);
      surfacew = s->w;
      surfaceh = s->h;
      whole = true;
    }
    // Our own pixels go straight into a surface of the same layout; any
    // other layout gets them through SDL's converter.
    const bool direct = s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888;
    present::Target t{static_cast<std::uint32_t*>(s->pixels), s->pitch, s->w, s->h};
    if (!direct) {
      converted.resize(static_cast<std::size_t>(s->w) * s->h);
      t = present::Target{converted.data(), s->w * 4, s->w, s->h};
    }
    present::Viewport d{0, 0, s->w, s->h, 0};
    if (whole) scaler.full(frame, t);
    else d = scaler.part(frame, r, t);
    if (d.w < 1 || d.h < 1) return true;
    if (!direct) {
      const std::size_t at = static_cast<std::size_t>(d.y) * s->pitch + static_cast<std::size_t>(d.x) * s->format->BytesPerPixel;
      SDL_ConvertPixels(d.w, d.h, SDL_PIXELFORMAT_ARGB8888, converted.data() + static_cast<std::size_t>(d.y) * s->w + d.x,
                        s->w * 4, s->format->format, static_cast<char*>(s->pixels) + at, s->pitch);
    }
    SDL_Rect rect{d.x, d.y, d.w, d.h};
    return SDL_UpdateWindowSurfaceRects(window, &rect, 1) == 0;
  }

  void key(SDL_Scancode s, bool down, bool repeat) {
    int pc = pcscancode(s);
    if (!pc) return;
    if (!repeat) pcdown[pc] = down ? pcdown[pc] + 1 : std::max(0, pcdown[pc] - 1);
    post(Message{down ? WM_KEYDOWN : WM_KEYUP, pc, 0, 0});
  }

  bool settling() {
    if (settleuntil != 0 && SDL_TICKS_PASSED(SDL_GetTicks(), settleuntil)) settleuntil = 0;
    return settleuntil != 0;
  }

  void translate(const SDL_Event& e) {
    int x = -1, y = -1;
    switch (e.type) {
      case SDL_QUIT:
        post(Message{WM_CLOSE, 0, 0, 0});
        break;
      case SDL_WINDOWEVENT:
        if ((e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) &&
            settling()) {
          // The new window's own focus events: absorbed until it has the focus.
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) settleuntil = 0;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
          focused = true;
          post(Message{WM_ACTIVATEAPP, 1, 0, 0});
          post(Message{WM_SETFOCUS, 0, 0, 0});
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused) {
          focused = false;
          post(Message{WM_ACTIVATEAPP, 0, 0, 0});
          post(Message{WM_KILLFOCUS, 0, 0, 0});
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          draw(true);
        }
        break;
      case SDL_KEYDOWN:
        key(e.key.keysym.scancode, true, e.key.repeat != 0);
        break;
      case SDL_KEYUP:
        key(e.key.keysym.scancode, false, false);
        break;
      case SDL_MOUSEMOTION:
        inpage(e.motion.x, e.motion.y, x, y);
        post(Message{WM_MOUSEMOVE, 0, x, y});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        inpage(e.button.x, e.button.y, x, y);
        if (e.button.button == SDL_BUTTON_LEFT)
          post(Message{down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, x, y});
        else if (e.button.button == SDL_BUTTON_RIGHT)
          post(Message{down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, x, y});
        break;
      }
      default:
        break;
    }
  }
};

SdlBackend& sdl() {
  static SdlBackend b;
  return b;
}

}  // namespace

void usesdl() { usesdl(PresentPath::automatic); }

void usesdl(PresentPath path) {
  sdl().asked = path;
  setbackend(&sdl());
}

void sdldraw() { sdl().draw(false); }

PresentPath sdlpresentpath() {
  if (!sdl().window) return PresentPath::automatic;
  return sdl().renderer ? PresentPath::renderer : PresentPath::surface;
}

}  // namespace win
