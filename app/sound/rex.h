#pragma once
// The sound module: opens the sound device, turns a WAV file into one
// ready-to-play static buffer, and plays, stops, queries and adjusts such
// buffers. Every operation reports its own failure in a message box whose
// caption is the operation's name (OK only) and returns a success flag.
// Volume in hundredths of a decibel of attenuation (0 full, -10000 silent);
// pan -10000 (left only) .. 10000 (right only).

#include <cstdint>
#include <cstdio>
#include <memory>

// A buffer handle: 0 holds no buffer. Operations on an empty handle do
// nothing and return false without a message.
using SoundBuffer = int;

// What the device offers (only the success of Rex_GetCaps is used).
struct RexCaps {
  std::uint32_t minsecondaryrate = 0, maxsecondaryrate = 0;
  std::uint32_t maxstaticbuffers = 0, freestaticbuffers = 0;
  std::uint32_t totalmemory = 0, freememory = 0;
};

// Opens the device. Message boxes go to the program's window.
bool Rex_Init();
void Rex_Exit();
bool Rex_GetCaps(RexCaps& caps);
// Reads a canonical 44-byte-header WAV file at fixed offsets into a new buffer.
bool Rex_GetSound(const char* path, SoundBuffer& buffer);
bool Rex_bCreate(SoundBuffer& buffer, std::uint32_t length, std::int16_t channels, std::uint32_t rate,
                 std::int16_t bits);
bool Rex_bWrite(SoundBuffer buffer, std::uint32_t offset, const void* data, std::uint32_t length);
void Rex_bRelease(SoundBuffer& buffer);
bool Rex_Play(SoundBuffer buffer);        // from the start, once
bool Rex_PlayLooped(SoundBuffer buffer);  // looped, from where it is
void Stop_Buffer(SoundBuffer buffer);     // keeps the position
bool Rex_IsPlaying(SoundBuffer buffer);   // playing once; false when looping or ended
bool set_volume(SoundBuffer buffer, int volume);
bool Rex_SetPan(SoundBuffer buffer, int pan);

// The loader's reading of an open WAV file, apart from the device (also
// the fuzz target's entry): the format fields and the sample block, or the
// loader's message. Never takes more memory than the file holds.
struct WavData {
  std::int16_t channels = 0;
  std::uint32_t rate = 0;
  std::int16_t bits = 0;
  std::uint32_t length = 0;
  std::unique_ptr<unsigned char[]> samples;
};
const char* readwav(std::FILE* file, WavData& wav);  // nullptr on success
// The same without the samples: the format fields and the data length,
// checked against what the file holds; the file is left at the samples.
const char* readwavheader(std::FILE* file, WavData& wav);
