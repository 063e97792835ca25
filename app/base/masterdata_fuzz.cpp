// Fuzz target: the master data and configuration readers over any bytes.
#include <cstddef>
#include <cstdint>

#include "base/config.h"
#include "base/masterdata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  resetmasterdata();
  parsemasterdata(reinterpret_cast<const char*>(data), size);
  resetconfig();
  parseconfig(reinterpret_cast<const char*>(data), size);
  return 0;
}
