#include "fs/atomicwrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace fs {

namespace {

// Flushes the directory entry of a renamed file; a failure here is not fatal.
void syncdirectory(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int writeall(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t done = 0; done < size;) {
    ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

std::string atomictemporary(const std::string& path) { return path + ".tmp"; }

int writeatomic(const std::string& path, const void* data, std::size_t size, Durability durability) {
  if (path.empty()) return ENOENT;
  const std::string temp = atomictemporary(path);
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  // One fixed name: a write that was killed part way leaves at most this
  // file, which the next write replaces. It is made afresh (never followed
  // if something else put a link there).
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = writeall(fd, data, size);
  if (!error && existed && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  if (!error && durability == Durability::synced && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  if (durability == Durability::synced) syncdirectory(path);
  return 0;
}

}  // namespace fs
