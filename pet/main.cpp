// cradlet: the virtual-pet program.
#include <chrono>
#include <cstdlib>
#include <string>

#include "forms.h"

int main() {
  // The generator is seeded from the clock; CRADLET_SEED fixes the seed so a
  // run can be repeated (cradlet-replay --seed takes the same number).
  uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  if (const char* s = std::getenv("CRADLET_SEED"); s && *s) {
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, 10);
    if (end && *end == '\0') seed = v;
  }
  return runcradlet(seed);
}
