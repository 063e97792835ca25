// Fuzz target: the WAV loader's reading of a file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "sound/rex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // fmemopen refuses an empty buffer
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!f) return 0;
  WavData wav;
  if (!readwav(f, wav) && wav.length > size) __builtin_trap();  // never more than the file holds
  std::fclose(f);
  return 0;
}
