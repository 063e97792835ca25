#pragma once
// The headless forms backend: the real pet logic on a virtual clock, driven
// by a script (docs/cradlet.md gives the format).
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

enum ReplayCommand { waitcommand, clickcommand, menucommand, closecommand, dismisscommand, dumpcommand };

struct ReplayStep {
  int line = 0;
  ReplayCommand command = dumpcommand;
  int64_t ms = 0;    // wait
  std::string name;  // click and menu, as the script names it ("Open Loc")
};

// Parses a whole script; false with `error` ("line 3: ...") on the first bad line.
bool parsereplay(const std::string& script, std::vector<ReplayStep>& steps, std::string& error);

// Runs the steps from a fresh program at clock 0. Message boxes and dumps go
// to `out`, notes about ignored steps to `err`. Stops when the program ends.
void runreplay(const std::vector<ReplayStep>& steps, uint64_t seed, std::ostream& out, std::ostream& err);

// One JSON line describing the program's state (no newline).
std::string dumpjson();
