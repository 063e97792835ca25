// Directory listing lines and proxy selection: the parts of the FTP layer that
// read outside text without touching the network.
#include <cstdlib>
#include <cstring>

#include "ftp.h"

namespace ftp {
namespace {

bool isdigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool tosize(std::string_view s, std::uint64_t* out) {
  if (!isdigits(s) || s.size() > 19) return false;
  std::uint64_t v = 0;
  for (char c : s) v = v * 10 + std::uint64_t(c - '0');
  *out = v;
  return true;
}

bool ismonth(std::string_view s) {
  static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
  if (s.size() != 3) return false;
  for (const char* m : months)
    if (strncasecmp(s.data(), m, 3) == 0) return true;
  return false;
}

struct Token {
  std::string_view text;
  std::size_t end;  // offset just past the token in the line
};

// Splits at runs of blanks, at most `limit` tokens.
std::size_t tokenize(std::string_view line, Token* out, std::size_t limit) {
  std::size_t n = 0, i = 0;
  while (n < limit) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    out[n++] = {line.substr(start, i - start), i};
  }
  return n;
}

std::string_view restafter(std::string_view line, std::size_t offset) {
  if (offset >= line.size()) return {};
  std::size_t i = offset;
  // A single blank separates the time or year from the name; names may begin
  // with blanks of their own only on servers that pad, which we do not guess.
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return line.substr(i);
}

// "-rw-r--r--   1 owner  group   12345 Jan  2 12:34 name with blanks"
// Owner and group may be missing or one; the size is the number just before
// the month.
bool parseunix(std::string_view line, FindData* entry) {
  char type = line[0];
  if (std::strchr("-dlbcps", type) == nullptr || line.size() < 10) return false;
  Token t[12];
  std::size_t n = tokenize(line, t, 12);
  for (std::size_t m = 2; m + 2 < n; ++m) {
    if (!ismonth(t[m].text)) continue;
    std::uint64_t size = 0;
    if (!tosize(t[m - 1].text, &size)) continue;
    if (!isdigits(t[m + 1].text) || t[m + 1].text.size() > 2) continue;
    std::string_view when = t[m + 2].text;
    if (when.find(':') == std::string_view::npos && !isdigits(when)) continue;
    std::string_view name = restafter(line, t[m + 2].end);
    if (type == 'l') {
      std::size_t arrow = name.find(" -> ");
      if (arrow != std::string_view::npos) name = name.substr(0, arrow);
    }
    if (name.empty()) return false;
    entry->name.assign(name);
    entry->size = size;
    entry->directory = type == 'd';
    entry->link = type == 'l';
    return true;
  }
  return false;
}

// "01-02-24  12:34PM       <DIR>          name" or "... 12345 name"
bool parsedos(std::string_view line, FindData* entry) {
  Token t[3];
  if (tokenize(line, t, 3) != 3) return false;
  std::string_view date = t[0].text, time = t[1].text;
  if (date.size() < 8 || !(date[2] == '-' || date[2] == '/')) return false;
  if (time.find(':') == std::string_view::npos) return false;
  std::string_view name = restafter(line, t[2].end);
  if (name.empty()) return false;
  if (t[2].text == "<DIR>") {
    entry->directory = true;
    entry->link = false;
    entry->size = 0;
  } else {
    std::uint64_t size = 0;
    if (!tosize(t[2].text, &size)) return false;
    entry->directory = false;
    entry->link = false;
    entry->size = size;
  }
  entry->name.assign(name);
  return true;
}

bool hostmatches(std::string_view host, std::string_view pattern) {
  while (!pattern.empty() && (pattern.front() == ' ' || pattern.front() == '\t'))
    pattern.remove_prefix(1);
  while (!pattern.empty() && (pattern.back() == ' ' || pattern.back() == '\t'))
    pattern.remove_suffix(1);
  if (pattern.empty()) return false;
  if (pattern == "*") return true;
  // "[::1]" and "host:port" name the host alone.
  if (pattern.front() == '[') {
    std::size_t close = pattern.find(']');
    if (close != std::string_view::npos) pattern = pattern.substr(1, close - 1);
  } else if (pattern.find(':') == pattern.rfind(':') && pattern.find(':') != std::string_view::npos) {
    pattern = pattern.substr(0, pattern.find(':'));
  }
  if (pattern.front() == '.') pattern.remove_prefix(1);
  if (host.size() < pattern.size()) return false;
  std::string_view tail = host.substr(host.size() - pattern.size());
  if (strncasecmp(tail.data(), pattern.data(), pattern.size()) != 0) return false;
  return host.size() == pattern.size() || host[host.size() - pattern.size() - 1] == '.';
}

const char* envof(const char* lower, const char* upper) {
  const char* v = std::getenv(lower);
  if (v == nullptr || *v == '\0') v = std::getenv(upper);
  return (v != nullptr && *v != '\0') ? v : nullptr;
}

}  // namespace

bool parselistline(std::string_view line, FindData* entry) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.empty()) return false;
  return parseunix(line, entry) || parsedos(line, entry);
}

std::string proxyfor(std::string_view host) {
  const char* proxy = envof("ftp_proxy", "FTP_PROXY");
  if (proxy == nullptr) proxy = envof("all_proxy", "ALL_PROXY");
  if (proxy == nullptr) return {};
  if (const char* skip = envof("no_proxy", "NO_PROXY")) {
    std::string_view list(skip);
    while (!list.empty()) {
      std::size_t comma = list.find(',');
      if (hostmatches(host, list.substr(0, comma))) return {};
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  return proxy;
}

}  // namespace ftp
