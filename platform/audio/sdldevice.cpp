// The real sound device: SDL2 audio. SDL calls back on its own thread for
// each period of output; the callback only runs the mixer.
#include <SDL.h>

#include "audio/audio.h"
#include "audio/device.h"

namespace audio::detail {

namespace {
SDL_AudioDeviceID device = 0;

void callback(void*, Uint8* stream, int len) {
  mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
}
}  // namespace

bool sdlopen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = DEVICE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = callback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void sdlclose() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);  // waits for a running callback to finish
  device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace audio::detail
