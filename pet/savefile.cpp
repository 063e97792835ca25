/*
 * Maps DOS "c:\" names into a per-user directory, turns the eight pet texts into 128-byte records
 * and back, and reads or replaces files on disk. encoderecords starts from empty bytes, while
 * putrecords writes over an old file's bytes in place. decoderecords checks each record's length
 * before taking its text. writefileatomic clears leftover temporaries before handing the bytes to
 * fs::writeatomic, and readfilehead reads a bounded head of a regular file only.
 */
#include "savefile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fs/atomicwrite.h"

namespace stdfs = std::filesystem;

const char* const petsavename = "c:\\baby.cdl";

stdfs::path drivec() {
  // Any non-empty override is taken as is. XDG_DATA_HOME counts only when absolute, so a relative
  // value falls through to HOME.
  if (const char* dir = std::getenv("CRADLET_DRIVE_C"); dir && *dir) return dir;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return stdfs::path(data) / "cradlet";
  if (const char* home = std::getenv("HOME"); home && *home) return stdfs::path(home) / ".local/share/cradlet";
  return stdfs::path("cradlet");
}

stdfs::path dospath(const std::string& name) {
  if (name.size() < 3 || (name[0] != 'c' && name[0] != 'C') || name[1] != ':' || name[2] != '\\') return {};
  stdfs::path path = drivec();
  size_t start = 3;
  // The loop runs one step past the last backslash so the final part is taken. For example,
  // "c:\pets\baby.cdl" yields "pets" then "baby.cdl" and stops at start = size + 1.
  while (start <= name.size()) {
    size_t end = name.find('\\', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    // Refusing ".." and '/' keeps every result under drivec(). Empty and "." parts are dropped, so
    // "c:\a\\b" maps to a/b.
    if (part == ".." || part.find('/') != std::string::npos || part.find('\0') != std::string::npos) return {};
    if (!part.empty() && part != ".") path /= part;
    start = end + 1;
  }
  return path;
}

bool encoderecords(const PetRecords& texts, std::string& bytes, std::string& why) {
  bytes.clear();
  return putrecords(texts, bytes, why);
}

bool putrecords(const PetRecords& texts, std::string& bytes, std::string& why) {
  for (int k = 0; k < petrecordcount; ++k) {
    // All lengths are checked before anything is written, so a refused call leaves `bytes`
    // unchanged.
    if (texts[k].size() > static_cast<size_t>(petrecordtextmax)) {
      why = "record " + std::to_string(k + 1) + " is longer than " + std::to_string(petrecordtextmax) + " bytes";
      return false;
    }
  }
  for (int k = 0; k < petrecordcount; ++k) {
    const std::string& text = texts[k];
    std::string record;
    // Little-endian length; with at most 126 bytes of text the high byte is always 0.
    record += static_cast<char>(text.size() & 0xFF);
    record += static_cast<char>(text.size() >> 8);
    record += text;
    size_t at = static_cast<size_t>(k) * petrecordlength;
    // The file grows only to the end of this record's text. Record 8 holding "0" ends it at 7 x
    // 128 + 3 = 899 bytes.
    if (bytes.size() < at + record.size()) bytes.resize(at + record.size(), '\0');
    bytes.replace(at, record.size(), record);
  }
  return true;
}

bool decoderecords(const std::string& bytes, PetRecords& texts, std::string& why) {
  for (int k = 0; k < petrecordcount; ++k) {
    size_t at = static_cast<size_t>(k) * petrecordlength;
    std::string record = "record " + std::to_string(k + 1);
    if (bytes.size() < at + 2) {
      why = record + " is missing";
      return false;
    }
    // Two bytes allow up to 65535, so the length is checked against 126 before any text is taken.
    size_t n = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    if (n > static_cast<size_t>(petrecordtextmax)) {
      why = record + " gives a length of " + std::to_string(n) + " bytes";
      return false;
    }
    if (bytes.size() < at + 2 + n) {
      why = record + " is cut short";
      return false;
    }
    texts[k] = bytes.substr(at + 2, n);
  }
  return true;
}

// The temporary file has one fixed name beside the file, so a save that was
// killed part way leaves at most that one, which the next save replaces.
// Earlier builds named it with mkstemp ("baby.cdl.AbC123"): such leftovers of
// our own, regular files of at most a record file's size, are removed too.
void removestaletemps(const stdfs::path& path) {
  std::error_code ec;
  const std::string stem = path.filename().string() + ".";
  const stdfs::path dir = path.has_parent_path() ? path.parent_path() : stdfs::path(".");
  // An unreadable or missing directory just ends the scan.
  for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only the file's own name, a dot and six further characters match, e.g. "baby.cdl.Ab3xYz".
    if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0) continue;
    bool random = std::all_of(name.begin() + static_cast<long>(stem.size()), name.end(),
                              [](unsigned char c) { return std::isalnum(c); });
    std::error_code e2;
    // The bound is 8 x 128 = 1024 bytes.
    if (random && it->is_regular_file(e2) && it->file_size(e2) <= static_cast<uintmax_t>(petrecordcount) * petrecordlength)
      stdfs::remove(it->path(), e2);
  }
}

bool writefileatomic(const stdfs::path& path, const std::string& bytes, std::string& why) {
  std::error_code ec;
  // A failure here is left to writeatomic to report.
  if (path.has_parent_path()) stdfs::create_directories(path.parent_path(), ec);
  removestaletemps(path);
  // A nonzero result is taken as an errno value.
  if (int error = fs::writeatomic(path.string(), bytes.data(), bytes.size())) {
    why = std::strerror(error);
    return false;
  }
  return true;
}

bool readfilehead(const stdfs::path& path, size_t limit, std::string& bytes, std::string& why) {
  // Non-blocking, so a pipe in the file's place cannot hang the program.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = errno == ENOENT ? "the file does not exist" : std::strerror(errno);
    return false;
  }
  struct stat st;
  // The file is opened before the type check, so a non-regular file is refused before any read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "it is not a file";
    ::close(fd);
    return false;
  }
  // Reads into a preallocated buffer, retrying on EINTR and stopping at end of file or `limit`,
  // then shrinks the buffer to what was read.
  bytes.assign(limit, '\0');
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::read(fd, bytes.data() + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return true;
}
