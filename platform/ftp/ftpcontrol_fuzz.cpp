// The FTP control replies: whatever a server says during log-in, a SIZE and
// the end of a transfer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ftp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ftp::talkcontrol(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
