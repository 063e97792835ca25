#pragma once
// Shared by the pet's tests: a forms runtime that records message boxes, and
// a fixture that starts a fresh pet in its own scratch directory with drive
// C: inside it.
#include <cstdlib>
#include <string>
#include <vector>

#include "cradlet.h"
#include "scratchdir.h"

struct RecordedBox {
  std::string caption, text;
  bool erroricon;
};

struct RecordingForms : PetForms {
  std::vector<RecordedBox> boxes;
  void messagebox(const std::string& caption, const std::string& text, bool erroricon) override {
    boxes.push_back({caption, text, erroricon});
  }
};

class PetTest : public InScratchDir {
 protected:
  void SetUp() override {
    setenv("CRADLET_DRIVE_C", (scratch_.path() / "c").c_str(), 1);
    startcradlet(&forms, 1, 0);
  }
  void TearDown() override { unsetenv("CRADLET_DRIVE_C"); }

  // Leaves only the named timer running, so tests drive it alone.
  void onlytimer(PetTimerId keep) {
    for (int t = 0; t < pettimercount; ++t)
      if (t != keep) pet.timers[t].enabled = false;
  }

  RecordingForms forms;
};
