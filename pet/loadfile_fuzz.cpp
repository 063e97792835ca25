// A loaded pet file applied to the pet, as File > Open Loc applies the bytes
// it read (each field's change rule runs as it is written); the timers run
// on, and the records a save would put over the file's bytes are made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cradlet.h"
#include "savefile.h"

namespace {

struct QuietForms : PetForms {
  void messagebox(const std::string&, const std::string&, bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietForms forms;
  std::string bytes(reinterpret_cast<const char*>(data), size), why;
  startcradlet(&forms, 1, 0);
  applyloadedfile(&bytes, "");
  for (int tick = 0; tick < 16 && firenexttimer(pet.clock + 60000); ++tick) {
  }
  PetRecords texts;
  // Record order: hunger, health, happiness, education, day, month, body, year.
  constexpr PetField order[petrecordcount] = {hungerfield, healthfield, happinessfield, educationfield,
                                              dayfield,    monthfield,  bodyfield,      yearfield};
  for (int k = 0; k < petrecordcount; ++k) texts[k] = pet.fields[order[k]];
  putrecords(texts, bytes, why);
  return 0;
}
