// Fuzz target: the replay script reader takes any bytes without harm.
#include "win/scripted.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  win::Script script;
  std::string error;
  win::parsescript(std::string(reinterpret_cast<const char*>(data), size), script, error);
  return 0;
}
