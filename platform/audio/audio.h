#pragma once
// The sound device: static sound buffers that play once or looped, stop,
// report their status and take a volume and a pan, mixed by our own mixer.
//
// Buffers hold a whole sound, converted once to the device's sample layout
// (stereo, signed 16-bit) when their data is written; each keeps its own
// sample rate and the mixer steps through it at that rate, so a sound of N
// frames at R Hz plays for exactly N/R seconds.
//
// Units: volume in hundredths of a decibel of attenuation, 0 full, -10000
// silent; pan -10000 (left only) .. 0 (centre) .. 10000 (right only), the
// attenuation of the other side in hundredths of a decibel.
//
// Two backends, chosen before open(): the real one, an SDL2 audio device
// whose callback thread runs the mixer, and a virtual device that plays by a
// millisecond clock given to it (the scripted window backend's virtual clock)
// and can record what it mixes to a WAV file.

#include <cstdint>
#include <cstdio>

namespace audio {

enum class Result { ok, nodevice, allocated, badformat, invalidparam, outofmemory, unreadable };

constexpr int STATUS_PLAYING = 0x1;
constexpr int STATUS_LOOPING = 0x4;

constexpr int DEVICE_RATE = 48000;  // frames per second of the mix: a whole number per millisecond
constexpr int MAXBUFFERS = 256;     // live buffers at one time
constexpr int MINRATE = 100;        // sample rates a buffer may have
constexpr int MAXRATE = 200000;
constexpr std::uint32_t MAXBYTES = 0x0FFFFFFF;  // data length of one buffer

using Clock = std::uint32_t (*)();

// Backend for the next open(). The default is the real device.
void usereal();
void usevirtual(Clock clock);  // plays by clock(), milliseconds, may wrap
void usenone();                // open() fails: a machine without a device

bool open();   // false when there is no device
void close();  // stops the device and frees every buffer
bool isopen();
bool isvirtual();

struct Caps {
  int minrate = 0, maxrate = 0;
  int maxbuffers = 0, freebuffers = 0;
  std::uint32_t totalmemory = 0, freememory = 0;
};
bool caps(Caps& out);

// A new silent buffer for `bytes` bytes of PCM data in the given format.
// handle > 0 on success.
Result create(int channels, int rate, int bits, std::uint32_t bytes, int& handle);
// A new buffer whose `bytes` bytes of PCM data are read from the file at its
// position, straight into the buffer's own memory and converted there: the
// sound is held once, never also as the file's bytes. unreadable when the
// file ends first (nothing is made then).
Result load(int channels, int rate, int bits, std::uint32_t bytes, std::FILE* file, int& handle);
// Copies PCM data (in the buffer's own format) into it from byte `offset`.
bool write(int handle, std::uint32_t offset, const void* data, std::uint32_t bytes);
bool release(int handle);

bool play(int handle);        // rewinds, plays once
bool playlooped(int handle);  // loops from the current position; keeps a playing buffer going
bool stop(int handle);        // keeps the position
bool status(int handle, int& flags);
bool setvolume(int handle, int volume);  // -10000..0
bool setpan(int handle, int pan);        // -10000..10000

// Linear gain of an attenuation in hundredths of a decibel: 10^(v/2000),
// exactly 0 at -10000 and below.
double gain(int hundredths);

// Called on the device's own thread whenever a sound that plays once comes
// to its end (the window's loop is woken by it); nullptr for none.
void onsoundend(void (*hook)());

// Virtual device: everything it mixes from now on goes to a WAV file
// (48000 Hz, stereo, 16-bit) until stoprecording() or close().
bool startrecording(const char* path);
bool stoprecording();
// Virtual device: records from whenever it next opens until it closes
// (the replay runner's mix file); null or "" records nothing.
void recordonopen(const char* path);
// Virtual device: brings the mix up to the clock now (every call does this
// itself; useful before reading a recording).
void pump();

}  // namespace audio
