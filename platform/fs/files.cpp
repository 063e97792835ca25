/*
 * Reads whole files up to a size limit and creates directory trees, passing each name through
 * resolve first so a name in another letter case reaches the existing entry; every failure is
 * false with a text in why.
 */
#include "fs/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "fs/winfs.h"

namespace fs {

namespace {

// An error number of 0 is reported as EIO, so a failure never shows the text for success.
std::string errortext(int e) { return std::strerror(e ? e : EIO); }

}  // namespace

bool makedirectory(const char* dir, std::string& why) {
  std::error_code ec;
  const std::string path = resolve(dir);
  if (std::filesystem::is_directory(path, ec)) return true;
  std::filesystem::create_directories(path, ec);
  // Checked again whatever create_directories reported, so a directory that exists by now still
  // counts; ec only supplies the failure text.
  if (std::filesystem::is_directory(path)) return true;
  why = ec ? ec.message() : "not a directory";
  return false;
}

bool readlimited(const char* name, std::size_t limit, std::vector<std::uint8_t>& out, std::string& why) {
  out.clear();
  const std::string path = resolve(name);
  // Non-blocking, so a pipe put in a file's place cannot hang the program.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = errortext(errno);
    return false;
  }
  struct stat st{};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) why = errortext(errno);
  if (ok && !S_ISREG(st.st_mode)) ok = false, why = "not a regular file";
  if (ok && static_cast<std::uint64_t>(st.st_size) > limit) ok = false, why = "too large";
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
      ssize_t n = ::read(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the file shrank: what was read is kept
      done += static_cast<std::size_t>(n);
    }
    out.resize(done);
  }
  ::close(fd);
  // Whatever was read is dropped on any failure, so callers never see a partial buffer with false.
  if (!ok) out.clear();
  return ok;
}

}  // namespace fs
