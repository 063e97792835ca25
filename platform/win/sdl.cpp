// The real window: SDL2, one full-screen desktop window with an 800 x 600
// logical size, letterboxed with nearest-pixel scaling, drawn from a 16-bit
// streaming texture. The system cursor is hidden; the program draws its own.

#include "win/backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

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

class SdlBackend : public Backend {
 public:
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool focused = false;
  bool cursorshown = false;
  std::uint64_t lastslot = 0;
  // Keys down per PC scan code (two SDL keys can share one, like the Ctrl keys).
  int pcdown[SCANCODES] = {};

  bool init() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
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
    // Made at the desktop's size and borderless as well, so that the window
    // covers the screen even where no window manager acts on full-screen.
    SDL_DisplayMode desktop{};
    int w = kWidth, h = kHeight;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      w = desktop.w;
      h = desktop.h;
    }
    window = SDL_CreateWindow(title, 0, 0, w, h,
                              SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP |
                                  SDL_WINDOW_HIDDEN);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    // The program's icon, when the working directory has one.
    if (SDL_Surface* icon = SDL_LoadBMP("qlb.bmp")) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    return texture != nullptr;
  }

  bool show() override {
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    draw();
    // The caller sends the activation at once, as the system does for a newly
    // shown top window. The desktop's own focus events for the new window
    // come later and are absorbed here (for a moment at most), so that they
    // do not reset the first screen after start-up; later ones are changes.
    std::uint32_t deadline = SDL_GetTicks() + 500;
    SDL_Event e{};
    while (SDL_GetTicks() < deadline && SDL_WaitEventTimeout(&e, 20) >= 0) {
      if (SDL_GetKeyboardFocus() == window) break;
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                        e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
        continue;
      if (e.type != 0) translate(e);
      e.type = 0;
    }
    focused = true;
    return true;
  }

  void redraw() override { draw(); }

  void destroy() override {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  void pump(bool) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
  }
  void idle() override {}

  void waitfor(std::uint32_t ms) override {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) {
      translate(e);
      pump(false);
    }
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

  // Window position to page position; false in the letterbox bars.
  bool topage(int wx, int wy, int& x, int& y) {
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer, wx, wy, &lx, &ly);
    x = static_cast<int>(std::floor(lx));
    y = static_cast<int>(std::floor(ly));
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
  }

  // Mouse events come already in logical (page) coordinates.
  static void inpage(int lx, int ly, int& x, int& y) {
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
    SDL_RenderLogicalToWindow(renderer, static_cast<float>(minx), static_cast<float>(miny), &x0, &y0);
    SDL_RenderLogicalToWindow(renderer, static_cast<float>(maxx + 1), static_cast<float>(maxy + 1), &x1, &y1);
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_SetWindowMouseRect(window, &r);
  }

  void move(int x, int y) override {
    if (!window) return;
    int wx, wy;
    SDL_RenderLogicalToWindow(renderer, x + 0.5f, y + 0.5f, &wx, &wy);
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
    draw();
  }

  void draw() {
    if (!renderer) return;
    SDL_UpdateTexture(texture, nullptr, shared().frame, kWidth * 2);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }

  void key(SDL_Scancode s, bool down, bool repeat) {
    int pc = pcscancode(s);
    if (!pc) return;
    if (!repeat) pcdown[pc] = down ? pcdown[pc] + 1 : std::max(0, pcdown[pc] - 1);
    post(Message{down ? WM_KEYDOWN : WM_KEYUP, pc, 0, 0});
  }

  void translate(const SDL_Event& e) {
    int x = -1, y = -1;
    switch (e.type) {
      case SDL_QUIT:
        post(Message{WM_CLOSE, 0, 0, 0});
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
          focused = true;
          post(Message{WM_ACTIVATEAPP, 1, 0, 0});
          post(Message{WM_SETFOCUS, 0, 0, 0});
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused) {
          focused = false;
          post(Message{WM_ACTIVATEAPP, 0, 0, 0});
          post(Message{WM_KILLFOCUS, 0, 0, 0});
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          draw();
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

void usesdl() { setbackend(&sdl()); }

}  // namespace win
