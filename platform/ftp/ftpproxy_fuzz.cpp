// An HTTP proxy's response head, as a proxied download reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ftp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t length = 0;
  std::string body;
  ftp::readproxyresponse(std::string_view(reinterpret_cast<const char*>(data), size), &length, &body);
  return 0;
}
