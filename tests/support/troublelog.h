#pragma once
// Reading the trouble log ("trouble.dta" in the working directory) in tests.
// The program writes each line as "<text> \n".

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace troublelog {

// The whole log as written; "" when there is none.
inline std::string text() {
  std::ifstream in("trouble.dta", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Its lines as written, each still ending in its blank.
inline std::vector<std::string> lines() {
  std::vector<std::string> out;
  std::ifstream in("trouble.dta", std::ios::binary);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// True when a line reads `line` (its ending blank aside).
inline bool has(const std::string& line) {
  for (std::string l : lines()) {
    while (!l.empty() && (l.back() == ' ' || l.back() == '\r')) l.pop_back();
    if (l == line) return true;
  }
  return false;
}

}  // namespace troublelog
