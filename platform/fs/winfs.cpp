/*
 * Maps names written with either separator and any letter case onto what exists on disk, then
 * opens, tests, removes and lists through that mapping. resolve walks the path one component at a
 * time and takes the first sorted directory entry equal to the component ignoring case; list
 * resolves only the directory part and filters its entries with wildmatch.
 */
#include "fs/winfs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace fs {
namespace {

// lstat, so a dangling symbolic link still counts as present.
bool present(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// stat follows links, so a link to a regular file is listed; directories and dangling links are
// not.
bool isfile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Equal only when both end together: "abc" against "abcd" leaves *a at 0 and *b at 'd', so false.
bool sameletters(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

// Directory entry names of dir ("" is the working directory), sorted so that
// a choice between names differing only in case is always the same one.
std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.emplace_back(e->d_name);
  }
  ::closedir(d);
  // Byte order puts uppercase first, so "ABC.txt" comes before "abc.txt" and wins when neither
  // matches exactly.
  std::sort(names.begin(), names.end());
  return names;
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace

std::string resolve(const char* name) {
  if (!name) return std::string();
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  // A path that exists as written skips the walk, so an exact match wins over entries in other
  // cases.
  if (path.empty() || present(path)) return path;

  // Walk the components; each one that does not exist as written is looked
  // up among its directory's entries without regard to case. Once one has no
  // match at all, the rest is kept as written.
  std::string done = path[0] == '/' ? "/" : "";
  std::size_t pos = done.size();
  bool matching = true;
  // Using <= lets the last component, with no slash after it, be handled; a trailing slash yields
  // an empty part that is skipped.
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty()) continue;  // doubled separators
    std::string next = join(done, part);
    if (matching && part != "." && part != ".." && !present(next)) {
      matching = false;
      for (const std::string& e : entries(done)) {
        if (sameletters(e.c_str(), part.c_str())) {
          next = join(done, e);
          matching = true;
          break;
        }
      }
    }
    done = next;
  }
  // The walk drops a trailing slash; it is put back so "saves/" resolves to "Saves/".
  if (!path.empty() && path.back() == '/' && (done.empty() || done.back() != '/')) done += '/';
  return done;
}

std::FILE* open(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  return std::fopen(resolve(name).c_str(), mode);
}

bool exists(const char* name) { return name && *name && present(resolve(name)); }

bool remove(const char* name) {
  if (!name || !*name) return false;
  return std::remove(resolve(name).c_str()) == 0;
}

std::vector<std::string> list(const char* pattern) {
  std::vector<std::string> out;
  if (!pattern) return out;
  std::string p(pattern);
  std::replace(p.begin(), p.end(), '\\', '/');
  std::size_t slash = p.rfind('/');
  std::string dir, filepart = p;
  if (slash != std::string::npos) {
    // The directory part keeps its slash; resolve restores it, so join adds no second one.
    dir = resolve(p.substr(0, slash + 1).c_str());
    filepart = p.substr(slash + 1);
  }
  for (const std::string& e : entries(dir)) {
    if (wildmatch(filepart.c_str(), e.c_str()) && isfile(join(dir, e))) out.push_back(e);
  }
  return out;
}

bool wildmatch(const char* pattern, const char* text) {
  if (!pattern || !text) return false;
  // Greedy match with one backtrack point: the last '*' seen.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*text) {
    if (*pattern == '*') {
      star = pattern++;
      resume = text;
    } else if (*pattern == '?' ||
               (*pattern && std::tolower(static_cast<unsigned char>(*pattern)) ==
                                std::tolower(static_cast<unsigned char>(*text)))) {
      ++pattern;
      ++text;
    } else if (star) {
      pattern = star + 1;
      // Backtrack: the last '*' absorbs one more text character. For "*a*b" against "xxaxxbx",
      // after 'b' matches, the final 'x' fails and retries run the text out with "b" unmatched, so
      // false.
      text = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  // Trailing stars match nothing: "*" against "" is true, "" against "a" is false.
  return *pattern == '\0';
}

}  // namespace fs
