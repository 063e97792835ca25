// The launcher's black screen and its helper process (launch.h).
#include "launch/launch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launch {
namespace {

constexpr int kHoldLongestMs = 10000;

// The named program in this executable's own directory.
bool programpath(const char* name, char* out, std::size_t size) {
  const ssize_t n = readlink("/proc/self/exe", out, size - 1);
  if (n <= 0) return false;
  out[n] = 0;
  char* slash = std::strrchr(out, '/');
  const std::size_t length = std::strlen(name) + 1;
  if (!slash || static_cast<std::size_t>(slash + 1 - out) + length > size) return false;
  std::memcpy(slash + 1, name, length);
  return true;
}

struct Area {
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
};

// Where the program's window goes: the primary monitor (SDL's first
// display), else the first monitor in use, else the whole X screen.
Area programarea(Display* d, int screen) {
  const Window root = RootWindow(d, screen);
  Area whole{0, 0, static_cast<unsigned>(DisplayWidth(d, screen)), static_cast<unsigned>(DisplayHeight(d, screen))};
  int event = 0, error = 0;
  if (!XRRQueryExtension(d, &event, &error)) return whole;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
  if (!resources) return whole;
  Area found{};
  auto crtcarea = [&](RROutput output) {
    XRROutputInfo* info = XRRGetOutputInfo(d, resources, output);
    if (!info) return false;
    bool ok = false;
    if (info->connection == RR_Connected && info->crtc) {
      if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources, info->crtc)) {
        ok = crtc->width > 0 && crtc->height > 0;
        if (ok) found = {crtc->x, crtc->y, crtc->width, crtc->height};
        XRRFreeCrtcInfo(crtc);
      }
    }
    XRRFreeOutputInfo(info);
    return ok;
  };
  const RROutput primary = XRRGetOutputPrimary(d, root);
  bool ok = primary && crtcarea(primary);
  for (int i = 0; !ok && i < resources->noutput; ++i) ok = crtcarea(resources->outputs[i]);
  XRRFreeScreenResources(resources);
  return ok ? found : whole;
}

// The helper: waits until the program writes to the pipe or closes it (when
// it ends, however it ends), then removes the black window. A program that
// hangs before its window shows must not leave the screen black with nothing
// to close: after kHoldLongestMs the black goes all the same.
[[noreturn]] void hold(Display* d, Window w, int fd) {
  const int null = open("/dev/null", O_RDWR);
  for (int std = 0; std < 3 && null >= 0; ++std) dup2(null, std);  // a caller reading our output sees its end
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, kHoldLongestMs) < 0 && errno == EINTR) {
  }
  XDestroyWindow(d, w);
  XCloseDisplay(d);
  _exit(0);
}

// Shows the black screen and starts its helper; the pipe's write end goes to
// the program. False when there is no display (or no way to hold it).
bool blackscreen(int& announce) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const int s = DefaultScreen(d);
  const Window root = RootWindow(d, s);
  // The desktop's pointer stays over it: making any cursor of our own has the
  // X library load the cursor library and read the cursor theme, which costs
  // more than the whole black screen.
  XSetWindowAttributes a{};
  a.override_redirect = True;  // up at once, no window manager in between
  a.background_pixel = BlackPixel(d, s);
  const Area area = programarea(d, s);
  const Window w = XCreateWindow(d, root, area.x, area.y, area.width, area.height, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(d, w);
  XSync(d, False);
  int p[2];
  if (pipe(p) != 0) {
    XCloseDisplay(d);
    return false;
  }
  // The helper is a grandchild, so that no one has to wait for it.
  const pid_t child = fork();
  if (child == 0) {
    close(p[1]);
    if (fork() == 0) hold(d, w, p[0]);
    _exit(0);
  }
  close(p[0]);
  if (child < 0) {
    close(p[1]);
    XCloseDisplay(d);
    return false;
  }
  waitpid(child, nullptr, 0);
  // The connection is the helper's now: this process's copy closes on exec,
  // and the window lives as long as the helper holds it.
  fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);
  announce = p[1];
  return true;
}

}  // namespace

int startbehindblack(const char* program, char** argv) {
  char path[PATH_MAX];
  if (!programpath(program, path, sizeof path)) {
    std::fprintf(stderr, "qlb: cannot find %s beside this program\n", program);
    return 1;
  }
  // A missing program leaves no black screen behind.
  if (access(path, X_OK) != 0) {
    std::fprintf(stderr, "qlb: cannot start %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  int announce = -1;
  if (blackscreen(announce)) {
    char fd[16];
    std::snprintf(fd, sizeof fd, "%d", announce);
    setenv("QLB_SHOWN_FD", fd, 1);
  }
  execv(path, argv);
  std::fprintf(stderr, "qlb: cannot start %s: %s\n", path, std::strerror(errno));
  return 1;  // the pipe closes with this process: the helper takes the black screen away
}

}  // namespace launch
