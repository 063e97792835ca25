#pragma once
// Running qlb-replay from a test: the script is written to script.txt in the
// working directory, standard output is kept and standard error goes to
// stderr.txt. QLB_REPLAY is the path of qlb-replay, given by the build.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace replayrun {

inline std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int status = -1;                 // exit status, -1 when it did not exit
  std::string out;                 // everything on standard output
  std::vector<std::string> dumps;  // the dump lines of out, in order
};

inline Outcome run(const std::string& script, const std::string& options = "") {
  std::ofstream("script.txt", std::ios::binary) << script;
  Outcome r;
  std::string cmd = std::string(QLB_REPLAY) + " " + options + " script.txt 2>stderr.txt";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::istringstream lines(r.out);
  for (std::string l; std::getline(lines, l);)
    if (!l.empty() && l[0] == '{') r.dumps.push_back(l);
  return r;
}

// The value of the first occurrence of a key in a dump line (or a part of
// one), as written: strings, arrays and objects whole; "<missing>" when there
// is no such key.
inline std::string field(const std::string& dump, const std::string& key) {
  std::string k = "\"" + key + "\":";
  size_t at = dump.find(k);
  if (at == std::string::npos) return "<missing>";
  at += k.size();
  size_t end = at;
  int depth = 0;
  bool quoted = false;
  for (; end < dump.size(); ++end) {
    char c = dump[end];
    if (quoted) {
      if (c == '\\') ++end;
      else if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') quoted = true;
    else if (c == '[' || c == '{') ++depth;
    else if (c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    } else if (c == ',' && depth == 0) break;
  }
  return dump.substr(at, end - at);
}

// The pixels of a rectangle of a PNG file (left, top, right and bottom
// included), as ImageMagick reads them: three bytes a pixel; empty when the
// file cannot be read.
inline std::string pngpixels(const std::string& png, int left, int top, int right, int bottom) {
  std::string cmd = "convert " + png + " -crop " + std::to_string(right - left + 1) + "x" +
                    std::to_string(bottom - top + 1) + "+" + std::to_string(left) + "+" + std::to_string(top) +
                    " +repage rgb:- 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace replayrun
