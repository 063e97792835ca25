/*
 * Writes whole files so that the target holds either its old contents or the new ones: data goes
 * to a unique temporary file beside the target, is flushed to disk and renamed over the target,
 * and the directory entry is flushed last. Every name passes through resolve first, and each
 * failure returns false with a reason in why. Also creates directory trees, and reads a regular
 * file up to a size limit without blocking on special files.
 */
#include "fs/atomicfile.h"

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

// An errno of 0 is reported as EIO, so a failure never reads as success.
std::string errortext(int e) { return std::strerror(e ? e : EIO); }

// Flushes the directory entry of a renamed file; a failure here is not fatal.
void syncdirectory(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent, so its directory is the current one.
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeatomic(const char* name, const void* data, std::size_t size, std::string& why) {
  const std::string target = resolve(name);
  if (target.empty()) {
    why = "no file name";
    return false;
  }
  // The temporary file sits beside the target, so rename stays within one filesystem; mkstemp
  // replaces the Xs in place.
  std::string temp = target + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    why = errortext(errno);
    return false;
  }
  // The new file gets the old one's permissions, or the usual ones for a new file.
  struct stat old{};
  mode_t mode = 0;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is set to 0 and put straight back; a mask of 022
    // gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0;
  // saved keeps the first errno so it can be reported after the cleanup.
  int saved = ok ? 0 : errno;
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t done = 0;
  while (ok && done < size) {
    ssize_t n = ::write(fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      // A write of 0 bytes while data remains is treated as a full disk.
      saved = n < 0 ? errno : ENOSPC;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  // fsync comes before rename, so the new contents are on disk before the name points at them.
  if (ok && ::fsync(fd) != 0) ok = false, saved = errno;
  // close always runs, and its error counts only if nothing failed before it.
  if (::close(fd) != 0 && ok) ok = false, saved = errno;
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false, saved = errno;
  // On any failure the temporary file is removed and the target keeps its old contents.
  if (!ok) {
    why = errortext(saved);
    ::unlink(temp.c_str());
    return false;
  }
  syncdirectory(target);
  return true;
}

bool makedirectory(const char* dir, std::string& why) {
  std::error_code ec;
  const std::string path = resolve(dir);
  if (std::filesystem::is_directory(path, ec)) return true;
  std::filesystem::create_directories(path, ec);
  // Success is judged by whether a directory exists now, not by ec alone.
  if (std::filesystem::is_directory(path)) return true;
  // With no error code, the name exists but is not a directory.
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
  // The size is checked before reading, so an oversized file is never read.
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
    // Shrinks out to the bytes actually read.
    out.resize(done);
  }
  ::close(fd);
  // On any failure, out comes back empty.
  if (!ok) out.clear();
  return ok;
}

}  // namespace fs
