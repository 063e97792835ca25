// Fuzzes the save-file reader and the number readings of the texts it gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "numbers.h"
#include "savefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  PetRecords texts;
  std::string why;
  if (decoderecords(bytes, texts, why)) {
    for (const std::string& t : texts) {
      if (t.size() > petrecordtextmax) __builtin_trap();
      if (auto v = strictnumber(t)) (void)numbertext(*v + 5);
      if (auto v = lenientnumber(t)) (void)numbertext(*v + 1);
    }
    std::string again;
    if (!encoderecords(texts, again, why)) __builtin_trap();
  }
  return 0;
}
