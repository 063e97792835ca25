// qlb: puts a black full-screen picture on the display at once, then becomes
// the program itself (qlb-main, beside this file).
//
// Before qlb-main runs a line of its own, the system loads some eighty
// shared libraries under SDL, then SDL opens the display: a good part of a
// second on a slow or busy machine, with nothing on the screen. The
// program's first frame is black, the title comes later; this puts the same
// black frame up first, using only the X library. A helper process holds it
// until the program's own window has drawn its first frame (the program says
// so through a pipe, see win::detail::announceshown) or the program ends,
// and then takes it away: the screen stays black throughout.
//
// Without an X display (a Wayland session, a console) qlb-main simply runs.

#include <X11/Xlib.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// qlb-main in this executable's own directory.
bool programpath(char* out, std::size_t size) {
  const ssize_t n = readlink("/proc/self/exe", out, size - 1);
  if (n <= 0) return false;
  out[n] = 0;
  char* slash = std::strrchr(out, '/');
  static const char kName[] = "qlb-main";
  if (!slash || static_cast<std::size_t>(slash + 1 - out) + sizeof kName > size) return false;
  std::memcpy(slash + 1, kName, sizeof kName);
  return true;
}

// The helper: waits until the program writes to the pipe or closes it (when
// it ends, however it ends), then removes the black window.
[[noreturn]] void hold(Display* d, Window w, int fd) {
  const int null = open("/dev/null", O_RDWR);
  for (int std = 0; std < 3 && null >= 0; ++std) dup2(null, std);  // a caller reading our output sees its end
  char c;
  while (read(fd, &c, 1) < 0 && errno == EINTR) {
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
  // No pointer over it, as over the program's window.
  static const char nobits[1] = {0};
  Pixmap empty = XCreateBitmapFromData(d, root, nobits, 1, 1);
  XColor black{};
  XSetWindowAttributes a{};
  a.override_redirect = True;  // up at once, no window manager in between
  a.background_pixel = BlackPixel(d, s);
  a.cursor = XCreatePixmapCursor(d, empty, empty, &black, &black, 0, 0);
  const Window w = XCreateWindow(d, root, 0, 0, static_cast<unsigned>(DisplayWidth(d, s)),
                                 static_cast<unsigned>(DisplayHeight(d, s)), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel | CWCursor, &a);
  XFreePixmap(d, empty);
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

int main(int, char** argv) {
  char path[PATH_MAX];
  if (!programpath(path, sizeof path)) {
    std::fprintf(stderr, "qlb: cannot find qlb-main beside this program\n");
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
