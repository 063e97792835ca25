#pragma once
// The forms layer over FLTK: the main window "Cradlet v1.1", its menus,
// picture buttons, frames, fields and the baby panel, the how-to-play and
// about windows, message boxes and the timers, all showing and driving the
// pet logic of cradlet.h.
#include <cstdint>
#include <filesystem>

// Where the pictures are: $CRADLET_PICTURES when set, else the "pictures"
// directory beside the executable.
std::filesystem::path picturedirectory();

// Builds the windows, starts the pet with `seed` and runs until it ends.
int runcradlet(uint64_t seed);
