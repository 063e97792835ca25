// cradlet-replay [--seed N] SCRIPT: runs the pet headless on a virtual clock.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "replay.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: cradlet-replay [--seed N] SCRIPT   (SCRIPT - reads standard input)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  const char* scriptpath = nullptr;
  for (int i = 1; i < argc; ++i) {
    // --seed consumes the next argument; a trailing --seed with nothing after it falls through to
    // the usage branch.
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      std::string s = argv[++i];
      // Twenty digits admit every uint64_t value; larger twenty-digit numbers make stoull throw
      // out_of_range, which is caught below.
      if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return usage();
      try {
        seed = std::stoull(s);
      } catch (const std::exception&) {
        return usage();
      }
    } else if (!scriptpath && (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0)) {
      scriptpath = argv[i];
    } else {
      return usage();
    }
  }
  if (!scriptpath) return usage();
  std::stringstream text;
  if (std::strcmp(scriptpath, "-") == 0) {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(scriptpath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cradlet-replay: cannot read %s\n", scriptpath);
      return 2;
    }
    text << in.rdbuf();
  }
  std::vector<ReplayStep> steps;
  std::string error;
  // The whole script is parsed before running, so a bad line anywhere means no step runs and the
  // exit status is 2.
  if (!parsereplay(text.str(), steps, error)) {
    std::fprintf(stderr, "cradlet-replay: %s: %s\n", scriptpath, error.c_str());
    return 2;
  }
  runreplay(steps, seed, std::cout, std::cerr);
  return 0;
}
