// Fuzz target: a saved drawing's or brush's bytes as the chooser's thumbnail
// and the brush loader read them, on real pages.
#include <cstddef>
#include <cstdint>

#include "kit/kit.h"
#include "screen/pages.h"
#include "studio/brushfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = allocatepages() == 1;
  if (!ready) return 0;
  showsavedbytes(data, size, 3, 0, 0);
  showsavedbytes(data, size, 1, 0, 45);
  brushfrombytes(data, size);
  return 0;
}
