/*
 * Feeds arbitrary bytes to splitparameter; reading stops at the first zero byte, so embedded zeros
 * shorten the input.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "params.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  netpull::Netpull n;
  netpull::splitparameter(text.c_str(), n);
  return 0;
}
