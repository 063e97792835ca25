// Fuzz target: the player table and settings images over any bytes.
#include <cstddef>
#include <cstdint>

#include "base/players.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  resetplayers();
  decodeplayers(data, size);
  decodesettings(data, size);
  unsigned char image[PLAYERFILEBYTES];
  encodeplayers(image);
  if (players.settings.lastplayer < 1 || players.settings.lastplayer > 8) __builtin_trap();
  return 0;
}
