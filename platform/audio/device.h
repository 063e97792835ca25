#pragma once
// Between the buffer table and the real device: the SDL backend pulls mixed
// frames through mix() from its callback thread.
#include <cstdint>

namespace audio::detail {

// Mixes `frames` stereo frames into out (signed 16-bit, interleaved);
// takes the buffer table's lock.
void mix(std::int16_t* out, int frames);

bool sdlopen();  // opens the default device at DEVICE_RATE, stereo, 16-bit, and starts it
void sdlclose();

}  // namespace audio::detail
