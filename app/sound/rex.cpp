#include "sound/rex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>

#include "audio/audio.h"
#include "fs/winfs.h"
#include "win/win.h"

namespace {

void tell(const char* text, const char* caption) { win::messagebox(text, caption, win::MB_OK); }

std::uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

constexpr const char* kNotOpened = "Could not find or open .wav file!";
constexpr const char* kNotRiff = "Error in .wav File! ";
constexpr const char* kShort = "Error reading .wav file (length)";

// Bytes left in the file from the current position; -1 when unknown.
long remaining(std::FILE* f) {
  long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(f);
  if (end < 0 || std::fseek(f, here, SEEK_SET) != 0) return -1;
  return end - here;
}

// Opens a sound file for reading: regular files only, so that a name that
// leads to a pipe or a device can neither hang nor flood the loader.
std::FILE* opensound(const char* path) {
  std::string name = fs::resolve(path);
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

// A rate above the device's range stays above it (refused as a bad format).
int bufferrate(std::uint32_t rate) {
  return rate > static_cast<std::uint32_t>(audio::MAXRATE) ? audio::MAXRATE + 1 : static_cast<int>(rate);
}

// The sound module's message for a buffer that could not be made; true when it was.
bool createresult(audio::Result r, const char* caption) {
  switch (r) {
    case audio::Result::ok:
      return true;
    case audio::Result::allocated:
      tell("DSBUFFER DSERR_ALLOCATED", caption);
      break;
    case audio::Result::badformat:
      tell("DSBUFFER DSERR_BADFORMAT", caption);
      break;
    case audio::Result::invalidparam:
      tell("DSBUFFER DSERR_INVALIDPARAM", caption);
      break;
    case audio::Result::outofmemory:
      tell("DSBUFFER DSERR_OUTOFMEMORY", caption);
      break;
    case audio::Result::nodevice:
    case audio::Result::unreadable:
      tell("Could Not Create Sound Buffer!", caption);
      break;
  }
  return false;
}

}  // namespace

const char* readwavheader(std::FILE* f, WavData& wav) {
  // The canonical header at fixed offsets: no search for chunks.
  unsigned char h[44];
  if (std::fread(h, 1, 4, f) != 4 || std::memcmp(h, "RIFF", 4) != 0) return kNotRiff;
  // A header cut short leaves no data length to trust.
  if (std::fread(h + 4, 1, 40, f) != 40) return kShort;
  wav.channels = static_cast<std::int16_t>(le16(h + 22));
  wav.rate = le32(h + 24);
  wav.bits = static_cast<std::int16_t>(le16(h + 34));
  wav.length = le32(h + 40);
  // A data length past the end of the file is refused before anything is
  // allocated for it.
  long left = remaining(f);
  if (left < 0 || wav.length > static_cast<unsigned long>(left)) return kShort;
  return nullptr;
}

const char* readwav(std::FILE* f, WavData& wav) {
  if (const char* error = readwavheader(f, wav)) return error;
  wav.samples.reset(new (std::nothrow) unsigned char[wav.length ? wav.length : 1]);
  if (!wav.samples || std::fread(wav.samples.get(), 1, wav.length, f) != wav.length) {
    wav.samples.reset();
    return kShort;
  }
  return nullptr;
}

bool Rex_Init() {
  if (!audio::open()) {
    tell("Unable to Initialize Sound Device", "Rex_Init");
    return false;
  }
  return true;
}

void Rex_Exit() {
  if (!audio::isopen()) {
    tell("Sound was not initialized and cannot Exit!", "Rex_Exit");
    return;
  }
  audio::close();
}

bool Rex_GetCaps(RexCaps& caps) {
  caps = RexCaps{};
  audio::Caps c;
  if (!audio::caps(c)) {
    tell("Could not get sound card capabilities", "Rex_GetCaps");
    return false;
  }
  caps.minsecondaryrate = static_cast<std::uint32_t>(c.minrate);
  caps.maxsecondaryrate = static_cast<std::uint32_t>(c.maxrate);
  caps.maxstaticbuffers = static_cast<std::uint32_t>(c.maxbuffers);
  caps.freestaticbuffers = static_cast<std::uint32_t>(c.freebuffers);
  caps.totalmemory = c.totalmemory;
  caps.freememory = c.freememory;
  return true;
}

bool Rex_GetSound(const char* path, SoundBuffer& buffer) {
  std::FILE* f = path ? opensound(path) : nullptr;
  if (!f) {
    tell(kNotOpened, "Rex_GetSound");
    return false;
  }
  WavData wav;
  const char* error = readwavheader(f, wav);
  if (error) {
    std::fclose(f);
    tell(error, "Rex_GetSound");
    return false;
  }
  // The samples go from the file straight into the sound buffer: a sound
  // (a music track of megabytes) is never held twice.
  int handle = 0;
  audio::Result r = audio::load(wav.channels, bufferrate(wav.rate), wav.bits, wav.length, f, handle);
  std::fclose(f);
  if (r == audio::Result::unreadable) {
    tell(kShort, "Rex_GetSound");
    return false;
  }
  if (!createresult(r, "Rex_bCreate")) return false;
  buffer = handle;
  return true;
}

bool Rex_bCreate(SoundBuffer& buffer, std::uint32_t length, std::int16_t channels, std::uint32_t rate,
                 std::int16_t bits) {
  int handle = 0;
  if (!createresult(audio::create(channels, bufferrate(rate), bits, length, handle), "Rex_bCreate")) return false;
  buffer = handle;
  return true;
}

bool Rex_bWrite(SoundBuffer buffer, std::uint32_t offset, const void* data, std::uint32_t length) {
  if (buffer == 0) return false;
  if (!audio::write(buffer, offset, data, length)) {
    tell("Could not write to sound buffer!", "Rex_bWrite");
    return false;
  }
  return true;
}

void Rex_bRelease(SoundBuffer& buffer) {
  if (buffer == 0) return;
  if (!audio::release(buffer)) tell("Could not release Sound Buffer!", "Rex_bRelease");
  buffer = 0;
}

bool Rex_Play(SoundBuffer buffer) {
  if (buffer == 0) return false;
  if (!audio::play(buffer)) {
    tell("Could not play sound buffer", "Rex_PlayLooped");  // the caption the user has always seen
    return false;
  }
  return true;
}

bool Rex_PlayLooped(SoundBuffer buffer) {
  if (buffer == 0) return false;
  if (!audio::playlooped(buffer)) {
    tell("Could not loop play sound buffer", "Rex_PlayLooped");
    return false;
  }
  return true;
}

void Stop_Buffer(SoundBuffer buffer) {
  if (buffer == 0) return;
  if (!audio::stop(buffer)) tell("Could not Stop Sound Buffer", "Stop_Buffer");
}

bool Rex_IsPlaying(SoundBuffer buffer) {
  if (buffer == 0) return false;
  int flags = 0;
  if (!audio::status(buffer, flags)) {
    tell("Could not Get Status of Sound Buffer", "Rex_IsPlaying");
    Stop_Buffer(buffer);
    return false;
  }
  return flags == audio::STATUS_PLAYING;
}

bool set_volume(SoundBuffer buffer, int volume) {
  if (buffer == 0) return false;
  if (!audio::setvolume(buffer, volume)) {
    tell("Could Not set volume!", "set_volume");
    return false;
  }
  return true;
}

bool Rex_SetPan(SoundBuffer buffer, int pan) {
  if (buffer == 0) return false;
  if (!audio::setpan(buffer, pan)) {
    tell("Could not Set Pan status of buffer", "Rex_SetPan");
    return false;
  }
  return true;
}
