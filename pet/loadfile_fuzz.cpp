// A loaded pet file applied to the pet: the file is drive C's "baby.cdl",
// File > Open Loc loads it (each field's change rule runs as it is written),
// the timers run on, and File > Save Loc writes it back over itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cradlet.h"
#include "savefile.h"

namespace {

struct QuietForms : PetForms {
  void messagebox(const std::string&, const std::string&, bool) override {}
};

std::filesystem::path drive() {
  static const std::filesystem::path dir = [] {
    // In memory where there is a tmpfs: every run writes the file twice.
    char name[] = "/dev/shm/cradlet-fuzz.XXXXXX";
    char fallback[] = "/tmp/cradlet-fuzz.XXXXXX";
    const char* made = mkdtemp(name);
    if (!made) made = mkdtemp(fallback);
    std::filesystem::path p = made ? made : "/tmp";
    setenv("CRADLET_DRIVE_C", p.c_str(), 1);
    return p;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietForms forms;
  std::filesystem::path file = drive() / "baby.cdl";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  startcradlet(&forms, 1, 0);
  loadbaby();
  for (int tick = 0; tick < 16 && firenexttimer(pet.clock + 60000); ++tick) {
  }
  savebaby();
  return 0;
}
