// The launcher's black screen (app/main/launch.cpp) is held by a helper
// until this process says, through the pipe it was given, that its own
// window shows its first frame.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "win/sdl.h"

namespace win::detail {

void announceshown() {
  const char* value = std::getenv("QLB_SHOWN_FD");
  if (!value) return;
  char* end = nullptr;
  errno = 0;
  const long fd = std::strtol(value, &end, 10);
  unsetenv("QLB_SHOWN_FD");  // said once; not handed on to other programs
  if (errno != 0 || end == value || *end != 0 || fd < 3 || fd > INT_MAX) return;
  // Only the launcher's pipe: a number that names anything else is left alone.
  struct stat s {};
  if (fstat(static_cast<int>(fd), &s) != 0 || !S_ISFIFO(s.st_mode)) return;
  const char shown = 1;
  while (write(static_cast<int>(fd), &shown, 1) < 0 && errno == EINTR) {
  }
  close(static_cast<int>(fd));
}

}  // namespace win::detail
