/*
 * Writes a fixed version and revision and returns 1, or returns 0 if DXSETUP_FAIL is "1" or either
 * pointer is null.
 */
#include "dxsetup.h"

#include <cstdlib>
#include <cstring>

extern "C" int dxsetup_getversion(std::uint32_t* version, std::uint32_t* revision) {
  const char* failflag = std::getenv("DXSETUP_FAIL");
  if (failflag != nullptr && std::strcmp(failflag, "1") == 0) return 0;
  if (version == nullptr || revision == nullptr) return 0;
  *version = 0x00040009u;
  *revision = 904u;
  return 1;
}
