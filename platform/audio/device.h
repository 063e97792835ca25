#pragma once
// Between the buffer table and the real device: the SDL backend pulls mixed
// frames through mix() from its callback thread.
#include <cstdint>

namespace audio::detail {

// Mixes `frames` stereo frames into out (signed 16-bit, interleaved);
// takes the buffer table's lock. After a few periods with nothing playing
// it waits, on the caller's (the device's) thread, until a sound plays or
// the device closes: a still program's sound thread does not wake.
void mix(std::int16_t* out, int frames);
// Whether the next mix() rests until a sound plays.
bool resting();
// Periods mix() has returned, for tests.
std::uint64_t periodsmixed();
// false lets a resting mix() return at once and keeps it from resting
// (while the device closes); true allows it again.
void allowrest(bool allowed);

bool sdlopen();  // opens the default device at DEVICE_RATE, stereo, 16-bit, and starts it
void sdlclose();

}  // namespace audio::detail
