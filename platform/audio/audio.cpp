// Buffer table, mixer and the virtual device.
//
// A buffer's position counts source frames in units of 1/DEVICE_RATE, so one
// output frame advances it by exactly the buffer's own sample rate: no drift,
// and a sound of N frames at R Hz ends after exactly N/R seconds of output.
//
// One mutex guards the table. The SDL callback holds it while it mixes one
// period; the program's thread holds it for each operation. Sample memory is
// allocated and freed outside it.
#include "audio/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "audio/device.h"

namespace audio {

namespace {

enum class Backend { real, virt, none };

struct Voice {
  bool used = false;
  int channels = 0, rate = 0, bits = 0;
  std::uint32_t bytes = 0;   // data length in the buffer's own format
  std::uint32_t frames = 0;  // whole frames of that data
  std::unique_ptr<std::int16_t[]> data;  // frames x 2, stereo
  std::uint64_t pos = 0;     // source frames x DEVICE_RATE
  bool playing = false, looping = false;
  int volume = 0, pan = 0;
  std::int32_t gainleft = 65536, gainright = 65536;  // Q16
};

struct Device {
  Backend backend = Backend::real;
  Clock clock = nullptr;
  bool open = false;
  // virtual device
  std::uint32_t lasttick = 0;
  std::uint64_t elapsedms = 0;
  std::uint64_t rendered = 0;  // output frames mixed so far
  std::FILE* recording = nullptr;
  std::uint64_t recordedbytes = 0;
  std::string recordonopen;
};

std::mutex lock;
std::array<Voice, MAXBUFFERS + 1> voices;  // entry 0 unused: handle 0 is no buffer
void (*endhook)() = nullptr;
Device device;

// The real device's thread rests while nothing plays: after kRestAfter
// periods of silence mixed it waits here, inside the mixer, instead of
// waking some 47 times a second to mix more. The silence it gave last lets
// every sound play out to its end first; play() wakes it, and its next
// period starts with the new sound's first frame. The device meanwhile runs
// dry, as any output does when a program stops writing, with silence as the
// last thing it played. Never destroyed: the thread may still rest in it
// while the program exits.
constexpr int kRestAfter = 2;
std::condition_variable& restwake = *new std::condition_variable;
int silentperiods = 0;   // periods mixed in a row with nothing playing
bool restallowed = true;  // false while the device closes
std::uint64_t periods = 0;  // mixed in all

constexpr int CHUNK = 1024;

Voice* find(int handle) {
  if (!device.open || handle < 1 || handle > MAXBUFFERS || !voices[handle].used) return nullptr;
  return &voices[handle];
}

void setgains(Voice& v) {
  double g = gain(v.volume);
  double left = g * (v.pan > 0 ? gain(-v.pan) : 1.0);
  double right = g * (v.pan < 0 ? gain(v.pan) : 1.0);
  v.gainleft = static_cast<std::int32_t>(std::lround(left * 65536.0));
  v.gainright = static_cast<std::int32_t>(std::lround(right * 65536.0));
}

// Mixes n frames of v from its position into acc (stereo) and advances it.
void mixvoice(const Voice& v, std::uint64_t pos, int n, std::int32_t* acc) {
  const std::int16_t* d = v.data.get();
  std::uint32_t i = static_cast<std::uint32_t>(pos / DEVICE_RATE);
  std::int64_t f = static_cast<std::int64_t>(pos % DEVICE_RATE);
  for (int k = 0; k < n; ++k) {
    std::uint32_t j = i + 1 < v.frames ? i + 1 : (v.looping ? 0 : i);
    for (int c = 0; c < 2; ++c) {
      std::int64_t s0 = d[2 * i + c], s1 = d[2 * j + c];
      std::int64_t s = (s0 * (DEVICE_RATE - f) + s1 * f) / DEVICE_RATE;
      acc[2 * k + c] += static_cast<std::int32_t>((s * (c ? v.gainright : v.gainleft)) >> 16);
    }
    f += v.rate;
    while (f >= DEVICE_RATE) {
      f -= DEVICE_RATE;
      ++i;
    }
    if (i >= v.frames) i = v.looping ? i % v.frames : v.frames - 1;
  }
}

// Runs one voice for n output frames, mixing into acc (stereo).
void runvoice(Voice& v, int n, std::int32_t* acc) {
  const std::uint64_t end = std::uint64_t(v.frames) * DEVICE_RATE;
  int k = 0;
  while (k < n && v.playing) {
    if (v.pos >= end) {
      if (!v.looping) break;
      v.pos %= end;
    }
    std::uint64_t left = (end - v.pos + v.rate - 1) / v.rate;
    int seg = static_cast<int>(std::min<std::uint64_t>(left, n - k));
    mixvoice(v, v.pos, seg, acc + 2 * k);
    v.pos += std::uint64_t(seg) * v.rate;
    k += seg;
  }
  if (v.playing && v.pos >= end) {
    if (v.looping) {
      v.pos %= end;
    } else {
      v.playing = false;
      v.pos = end;
    }
  }
  if (!v.playing && endhook) endhook();
}

// Moves one voice on by n output frames without mixing; the same end and
// wrap rules as runvoice, in one step however long the gap.
void skipvoice(Voice& v, std::uint64_t n) {
  const std::uint64_t end = std::uint64_t(v.frames) * DEVICE_RATE;
  v.pos += n * v.rate;
  if (v.pos < end) return;
  if (v.looping) {
    v.pos %= end;
  } else {
    v.playing = false;
    v.pos = end;
  }
}

// Mixes n <= CHUNK frames of every playing voice into out.
void render(std::int16_t* out, int n) {
  std::int32_t acc[2 * CHUNK];
  std::fill(acc, acc + 2 * n, 0);
  for (Voice& v : voices) {
    if (v.used && v.playing) runvoice(v, n, acc);
  }
  for (int k = 0; k < 2 * n; ++k) out[k] = static_cast<std::int16_t>(std::clamp(acc[k], -32768, 32767));
}

void putle(unsigned char* p, std::uint32_t v, int width) {
  for (int k = 0; k < width; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}

void wavheader(std::FILE* f, std::uint64_t databytes) {
  std::uint32_t n = static_cast<std::uint32_t>(std::min<std::uint64_t>(databytes, 0xFFFFFFFFu - 36));
  unsigned char h[44];
  std::memcpy(h, "RIFF", 4);
  putle(h + 4, n + 36, 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  putle(h + 16, 16, 4);
  putle(h + 20, 1, 2);
  putle(h + 22, 2, 2);
  putle(h + 24, DEVICE_RATE, 4);
  putle(h + 28, DEVICE_RATE * 4, 4);
  putle(h + 32, 4, 2);
  putle(h + 34, 16, 2);
  std::memcpy(h + 36, "data", 4);
  putle(h + 40, n, 4);
  std::fseek(f, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, f);
  std::fseek(f, 0, SEEK_END);
}

// Virtual device: mixes up to the clock's now. Caller holds the lock.
void advance() {
  if (!device.open || device.backend != Backend::virt) return;
  std::uint32_t now = device.clock();
  device.elapsedms += static_cast<std::uint32_t>(now - device.lasttick);
  device.lasttick = now;
  std::uint64_t target = device.elapsedms * DEVICE_RATE / 1000;
  if (!device.recording) {
    for (Voice& v : voices) {
      if (v.used && v.playing) skipvoice(v, target - device.rendered);
    }
    device.rendered = target;
    return;
  }
  std::int16_t out[2 * CHUNK];
  unsigned char bytes[4 * CHUNK];
  while (device.rendered < target) {
    int n = static_cast<int>(std::min<std::uint64_t>(target - device.rendered, CHUNK));
    render(out, n);
    for (int k = 0; k < 2 * n; ++k) putle(bytes + 2 * k, static_cast<std::uint16_t>(out[k]), 2);
    std::fwrite(bytes, 1, 4 * n, device.recording);
    device.recordedbytes += 4u * n;
    device.rendered += n;
  }
}

void endrecording() {
  if (!device.recording) return;
  wavheader(device.recording, device.recordedbytes);
  std::fclose(device.recording);
  device.recording = nullptr;
}

// Converts whole frames of PCM data in the voice's format to stereo 16-bit.
void convert(Voice& v, std::uint32_t firstframe, const unsigned char* src, std::uint32_t count) {
  const int width = v.bits / 8;
  const int block = width * v.channels;
  for (std::uint32_t k = 0; k < count; ++k) {
    std::int16_t s[2] = {0, 0};
    for (int c = 0; c < v.channels; ++c) {
      const unsigned char* p = src + std::size_t(k) * block + c * width;
      s[c] = width == 1 ? static_cast<std::int16_t>((p[0] - 128) * 256)
                        : static_cast<std::int16_t>(p[0] | (p[1] << 8));
    }
    if (v.channels == 1) s[1] = s[0];
    v.data[2 * std::size_t(firstframe + k)] = s[0];
    v.data[2 * std::size_t(firstframe + k) + 1] = s[1];
  }
}

}  // namespace

namespace {
bool anyplaying() {
  return std::any_of(voices.begin() + 1, voices.end(), [](const Voice& v) { return v.used && v.playing; });
}
}  // namespace

namespace detail {
void mix(std::int16_t* out, int frames) {
  std::unique_lock<std::mutex> guard(lock);
  // allowrest() clears the count: a rest it ended stays ended, even when the
  // device is allowed to rest again before this thread looks.
  if (silentperiods >= kRestAfter)
    restwake.wait(guard, [] { return !restallowed || silentperiods < kRestAfter || anyplaying(); });
  ++periods;
  while (frames > 0) {
    int n = std::min(frames, CHUNK);
    render(out, n);
    out += 2 * n;
    frames -= n;
  }
  silentperiods = anyplaying() ? 0 : silentperiods + 1;
}

bool resting() {
  std::lock_guard<std::mutex> guard(lock);
  return silentperiods >= kRestAfter && restallowed && !anyplaying();
}

std::uint64_t periodsmixed() {
  std::lock_guard<std::mutex> guard(lock);
  return periods;
}

void allowrest(bool allowed) {
  {
    std::lock_guard<std::mutex> guard(lock);
    restallowed = allowed;
    silentperiods = 0;
  }
  restwake.notify_all();
}
}  // namespace detail

double gain(int hundredths) {
  if (hundredths <= -10000) return 0.0;
  return std::pow(10.0, hundredths / 2000.0);
}

void usereal() { device.backend = Backend::real; }
void usevirtual(Clock clock) {
  device.backend = Backend::virt;
  device.clock = clock;
}
void usenone() { device.backend = Backend::none; }

bool open() {
  if (device.open) return true;
  switch (device.backend) {
    case Backend::none:
      return false;
    case Backend::virt:
      if (!device.clock) return false;
      device.lasttick = device.clock();
      device.elapsedms = 0;
      device.rendered = 0;
      break;
    case Backend::real:
      if (!detail::sdlopen()) return false;
      break;
  }
  {
    std::lock_guard<std::mutex> guard(lock);
    device.open = true;
  }
  if (device.backend == Backend::virt && !device.recordonopen.empty()) startrecording(device.recordonopen.c_str());
  return true;
}

void close() {
  if (!device.open) return;
  // A resting mixer thread must come out first: SDL locks the device
  // before it ends its thread.
  detail::allowrest(false);
  if (device.backend == Backend::real) detail::sdlclose();
  {
    std::lock_guard<std::mutex> guard(lock);
    advance();
    endrecording();
    for (Voice& v : voices) v = Voice{};
    device.open = false;
  }
  detail::allowrest(true);
}

bool isopen() { return device.open; }
bool isvirtual() { return device.open && device.backend == Backend::virt; }

bool caps(Caps& out) {
  std::lock_guard<std::mutex> guard(lock);
  if (!device.open) return false;
  out = Caps{};
  out.minrate = MINRATE;
  out.maxrate = MAXRATE;
  out.maxbuffers = MAXBUFFERS;
  out.freebuffers = static_cast<int>(std::count_if(voices.begin() + 1, voices.end(), [](const Voice& v) { return !v.used; }));
  return true;
}

namespace {

// Checks a format; the number of whole frames in `bytes` through frames.
Result checkformat(int channels, int rate, int bits, std::uint32_t bytes, std::uint32_t& frames) {
  if (!device.open) return Result::nodevice;
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < MINRATE || rate > MAXRATE)
    return Result::badformat;
  const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
  if (bytes > MAXBYTES || bytes / block == 0) return Result::invalidparam;
  frames = bytes / block;
  return Result::ok;
}

// Puts a buffer's samples into a free entry of the table.
Result insert(int channels, int rate, int bits, std::uint32_t bytes, std::uint32_t frames,
              std::unique_ptr<std::int16_t[]>& data, int& handle) {
  std::lock_guard<std::mutex> guard(lock);
  advance();
  for (int h = 1; h <= MAXBUFFERS; ++h) {
    Voice& v = voices[h];
    if (v.used) continue;
    v = Voice{};
    v.used = true;
    v.channels = channels;
    v.rate = rate;
    v.bits = bits;
    v.bytes = bytes;
    v.frames = frames;
    v.data = std::move(data);
    handle = h;
    return Result::ok;
  }
  return Result::allocated;
}

}  // namespace

Result create(int channels, int rate, int bits, std::uint32_t bytes, int& handle) {
  std::uint32_t frames = 0;
  if (Result r = checkformat(channels, rate, bits, bytes, frames); r != Result::ok) return r;
  // Zeroed: a buffer plays silence until its data is written.
  std::unique_ptr<std::int16_t[]> data(new (std::nothrow) std::int16_t[2 * std::size_t(frames)]());
  if (!data) return Result::outofmemory;
  return insert(channels, rate, bits, bytes, frames, data, handle);
}

Result load(int channels, int rate, int bits, std::uint32_t bytes, std::FILE* file, int& handle) {
  std::uint32_t frames = 0;
  if (Result r = checkformat(channels, rate, bits, bytes, frames); r != Result::ok) return r;
  if (!file) return Result::unreadable;
  std::unique_ptr<std::int16_t[]> data(new (std::nothrow) std::int16_t[2 * std::size_t(frames)]);
  if (!data) return Result::outofmemory;
  // The file's whole frames go to the end of the buffer, and are widened to
  // stereo 16-bit from the front: frame k's result never reaches a byte of
  // a frame not yet read (every source frame is at most as wide).
  const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
  const std::size_t raw = std::size_t(frames) * block;
  unsigned char* at = reinterpret_cast<unsigned char*>(data.get()) + (4 * std::size_t(frames) - raw);
  unsigned char tail[4];
  if (std::fread(at, 1, raw, file) != raw || std::fread(tail, 1, bytes - raw, file) != bytes - raw)
    return Result::unreadable;
  const int width = bits / 8;
  std::int16_t* out = data.get();
  for (std::uint32_t k = 0; k < frames; ++k) {
    const unsigned char* p = at + std::size_t(k) * block;
    std::int16_t s[2] = {0, 0};
    for (int c = 0; c < channels; ++c) {
      const unsigned char* q = p + c * width;
      s[c] = width == 1 ? static_cast<std::int16_t>((q[0] - 128) * 256) : static_cast<std::int16_t>(q[0] | (q[1] << 8));
    }
    if (channels == 1) s[1] = s[0];
    out[2 * std::size_t(k)] = s[0];
    out[2 * std::size_t(k) + 1] = s[1];
  }
  return insert(channels, rate, bits, bytes, frames, data, handle);
}

bool write(int handle, std::uint32_t offset, const void* data, std::uint32_t bytes) {
  std::lock_guard<std::mutex> guard(lock);
  advance();
  Voice* v = find(handle);
  if (!v || !data || offset > v->bytes || bytes > v->bytes - offset) return false;
  const std::uint32_t block = static_cast<std::uint32_t>(v->channels * v->bits / 8);
  // Whole frames only: a partial frame at either end is left as it was.
  std::uint32_t first = (offset + block - 1) / block;
  std::uint32_t last = std::min((offset + bytes) / block, v->frames);
  if (last > first) {
    const unsigned char* src = static_cast<const unsigned char*>(data) + (std::size_t(first) * block - offset);
    convert(*v, first, src, last - first);
  }
  return true;
}

bool release(int handle) {
  std::unique_ptr<std::int16_t[]> freed;
  {
    std::lock_guard<std::mutex> guard(lock);
    advance();
    Voice* v = find(handle);
    if (!v) return false;
    freed = std::move(v->data);
    *v = Voice{};
  }
  return true;
}

bool play(int handle) {
  std::lock_guard<std::mutex> guard(lock);
  advance();
  Voice* v = find(handle);
  if (!v) return false;
  v->pos = 0;
  v->looping = false;
  v->playing = true;
  restwake.notify_all();
  return true;
}

bool playlooped(int handle) {
  std::lock_guard<std::mutex> guard(lock);
  advance();
  Voice* v = find(handle);
  if (!v) return false;
  v->looping = true;
  v->playing = true;
  restwake.notify_all();
  return true;
}

bool stop(int handle) {
  std::lock_guard<std::mutex> guard(lock);
  advance();
  Voice* v = find(handle);
  if (!v) return false;
  v->playing = false;
  return true;
}

bool status(int handle, int& flags) {
  std::lock_guard<std::mutex> guard(lock);
  advance();
  Voice* v = find(handle);
  if (!v) return false;
  flags = (v->playing ? STATUS_PLAYING : 0) | (v->playing && v->looping ? STATUS_LOOPING : 0);
  return true;
}

bool setvolume(int handle, int volume) {
  std::lock_guard<std::mutex> guard(lock);
  advance();
  Voice* v = find(handle);
  if (!v || volume < -10000 || volume > 0) return false;
  v->volume = volume;
  setgains(*v);
  return true;
}

bool setpan(int handle, int pan) {
  std::lock_guard<std::mutex> guard(lock);
  advance();
  Voice* v = find(handle);
  if (!v || pan < -10000 || pan > 10000) return false;
  v->pan = pan;
  setgains(*v);
  return true;
}

bool startrecording(const char* path) {
  std::lock_guard<std::mutex> guard(lock);
  if (!device.open || device.backend != Backend::virt) return false;
  advance();
  endrecording();
  device.recording = std::fopen(path, "wb");
  if (!device.recording) return false;
  device.recordedbytes = 0;
  wavheader(device.recording, 0);
  return true;
}

bool stoprecording() {
  std::lock_guard<std::mutex> guard(lock);
  if (!device.recording) return false;
  advance();
  endrecording();
  return true;
}

void onsoundend(void (*hook)()) {
  std::lock_guard<std::mutex> guard(lock);
  endhook = hook;
}

void recordonopen(const char* path) { device.recordonopen = path ? path : ""; }

void pump() {
  std::lock_guard<std::mutex> guard(lock);
  advance();
}

}  // namespace audio
