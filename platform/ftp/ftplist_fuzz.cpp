/*
 * Feeds arbitrary bytes to parselistline as one listing line and discards the result.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ftp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ftp::FindData entry;
  ftp::parselistline(std::string_view(reinterpret_cast<const char*>(data), size), &entry);
  return 0;
}
