// Fuzzes the replay script reader and runs short scripts on the pet logic.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Drive C under a file: no directory can be made there, even by root, so
  // Save Loc and Open Loc take their error paths instead of writing and
  // syncing a real file for every input.
  static bool once = [] { return setenv("CRADLET_DRIVE_C", "/dev/null/cradlet-fuzz", 1) == 0; }();
  (void)once;
  std::vector<ReplayStep> steps;
  std::string error;
  if (!parsereplay(std::string(reinterpret_cast<const char*>(data), size), steps, error)) return 0;
  int64_t waited = 0;
  for (const ReplayStep& s : steps)
    if (s.command == waitcommand && (waited += s.ms) > 100'000'000) return 0;  // keep each run short
  std::ostringstream out, err;
  runreplay(steps, 1, out, err);
  return 0;
}
