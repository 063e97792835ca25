#include "sound/sound.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "audio/audio.h"
#include "base/trouble.h"
#include "fs/winfs.h"
#include "win/win.h"

SoundState sound;
SoundPaths soundpaths;

namespace {

constexpr int kChannels[] = {1, 2, 3, 4, 7, 8, 9};
constexpr int kLoopChannel = 7;
constexpr int kSpeechChannel = 8;
constexpr int kBackgroundChannel = 9;

bool ischannel(int c) { return (c >= 1 && c <= 4) || (c >= 7 && c <= 9); }

// Formats a file name; false (and the name cut) when it does not fit.
bool buildpath(char (&out)[SOUNDPATH], const char* format, ...) __attribute__((format(printf, 2, 3)));
bool buildpath(char (&out)[SOUNDPATH], const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(out, SOUNDPATH, format, args);
  va_end(args);
  return n >= 0 && n < SOUNDPATH;
}

// A missing file is missing; a file in a directory that does not exist
// passes, and the loader then reports that it cannot open it.
bool soundexists(const char* path) {
  if (fs::exists(path)) return true;
  std::string p(path);
  std::size_t slash = p.find_last_of("/\\");
  if (slash == std::string::npos) return false;  // the working directory exists
  std::string dir = slash == 0 ? std::string("/") : p.substr(0, slash);
  return !fs::exists(dir.c_str());
}

bool present(const char* path) {
  if (soundexists(path)) return true;
  logtroublef("Could not find sound %s", path);
  return false;
}

// Replaces what a channel holds with the sound in a file and remembers the
// file, whether or not it loads: a repeated effect request then finds it on
// its channel and reads nothing again.
void loadchannel(int channel, const char* path) {
  std::snprintf(sound.paths[channel].data(), SOUNDPATH, "%s", path);
  Rex_bRelease(sound.buffers[channel]);
  Rex_GetSound(path, sound.buffers[channel]);
}

}  // namespace

void resetsound() {
  sound = SoundState{};
  soundpaths = SoundPaths{};
}

void setsoundswitches(int speechon, int musicon) {
  sound.speechon = speechon;
  sound.musicon = musicon;
}

bool initsound() {
  if (!Rex_Init()) {
    win::messagebox("DirectSound init error", "Quillbee 1.0l", win::MB_OK | win::MB_ICONERROR);
    return false;
  }
  sound.deviceopen = 1;
  for (int c : kChannels) Rex_GetSound("error.wav", sound.buffers[c]);
  RexCaps caps;
  if (!Rex_GetCaps(caps)) return true;  // no sound for the rest of the run
  sound.soundready = 1;
  for (int c : kChannels) setchannelvolume(c, c == kLoopChannel || c == kSpeechChannel ? -10000 : 0, 0);
  return true;
}

void closesound() {
  // A run without sound (no capabilities) gives its buffers and the device
  // back all the same, so nothing is left open behind the program.
  if (sound.deviceopen) {
    for (int c : kChannels) Rex_bRelease(sound.buffers[c]);
    Rex_Exit();
  }
  sound.deviceopen = 0;
  sound.soundready = 0;
}

void setchannelvolume(int channel, int volume, int pan) {
  if (!ischannel(channel)) return;
  int v = volume > 0 ? 0 : volume < -1500 ? -1500 : volume;
  if (!sound.soundready) v = -10000;
  set_volume(sound.buffers[channel], v);
  Rex_SetPan(sound.buffers[channel], pan);
}

// Looped effects always go to channel 7, the one the reuse check looks at:
// channel 8 is the speech channel, and a looped effect there would be cut
// off by the next spoken phrase and never found again by the reuse check.
int playsound(const char* name, int looped, int volume, int pan) {
  if (!sound.soundready || !name) return 0;
  char path[SOUNDPATH];
  if (!buildpath(path, "%ssounds/%s.WAV", soundpaths.sounddir.data(), name)) {
    logtroublef("Could not find sound %s", path);
    return 0;
  }
  int channel = 0;
  if (looped) {
    if (std::strcmp(sound.paths[kLoopChannel].data(), path) == 0) channel = kLoopChannel;
  } else {
    for (int c = 1; c <= 4 && !channel; ++c)
      if (std::strcmp(sound.paths[c].data(), path) == 0) channel = c;
  }
  if (!channel) {
    int chosen = looped ? kLoopChannel : sound.effectchannel;
    if (!present(path)) return 0;
    if (!looped) sound.effectchannel = sound.effectchannel % 4 + 1;
    Stop_Buffer(sound.buffers[chosen]);
    loadchannel(chosen, path);
    channel = chosen;
  }
  setchannelvolume(channel, volume, pan);
  if (looped) Rex_PlayLooped(sound.buffers[channel]);
  else Rex_Play(sound.buffers[channel]);
  return channel;
}

int playsoundnumber(int n, int looped) {
  if (n == 0) return 0;
  const char* folder = nullptr;
  const char* file = nullptr;
  if (!soundpaths.soundlist || !soundpaths.soundlist(n, folder, file)) return 0;
  char name[SOUNDPATH];
  if (!buildpath(name, "%s/%s", folder, file)) return 0;
  return playsound(name, looped, 0, -10000);
}

bool speak(const char* phrase, int volume, int pan) {
  if (!sound.soundready || !sound.speechon || !phrase) return false;
  char path[SOUNDPATH];
  bool whole = buildpath(path, "%s/%s.WAV", soundpaths.speechdir.data(), phrase);
  logtrouble(path);  // every spoken phrase leaves its file name in the log
  if (!whole || !present(path)) return false;
  stopchannel(kSpeechChannel);
  loadchannel(kSpeechChannel, path);
  setchannelvolume(kSpeechChannel, volume, pan);
  Rex_Play(sound.buffers[kSpeechChannel]);
  return true;
}

bool playnature() {
  char path[SOUNDPATH];
  bool whole = buildpath(path, "%ssounds/nature/back%d.WAV", soundpaths.sounddir.data(), sound.naturebackground);
  stopchannel(kBackgroundChannel);
  if (!whole || !present(path)) return false;
  loadchannel(kBackgroundChannel, path);
  Rex_PlayLooped(sound.buffers[kBackgroundChannel]);
  setchannelvolume(kBackgroundChannel, -750, 0);
  return true;
}

bool playmusic() {
  stopchannel(kBackgroundChannel);
  if (!sound.musicon) return false;
  char path[SOUNDPATH];
  bool whole = buildpath(path, "%s/music/%d.mus", soundpaths.sounddir.data(), sound.musictrack);
  if (!whole || !present(path)) return false;
  loadchannel(kBackgroundChannel, path);
  Rex_PlayLooped(sound.buffers[kBackgroundChannel]);
  setchannelvolume(kBackgroundChannel, -1500, 0);
  return true;
}

void stopchannel(int code) {
  if (!sound.soundready) return;
  if (ischannel(code)) {
    Stop_Buffer(sound.buffers[code]);
  } else if (code == 999) {
    for (int c : {1, 2, 3, 4, 8, 9}) Stop_Buffer(sound.buffers[c]);
  } else if (code == 998) {
    Stop_Buffer(sound.buffers[kLoopChannel]);
    Stop_Buffer(sound.buffers[kSpeechChannel]);
  }
}

bool ischannelplaying(int channel) {
  if (!ischannel(channel)) return false;
  return Rex_IsPlaying(sound.buffers[channel]);
}

int channelstatus(int channel) {
  int flags = 0;
  if (!ischannel(channel) || sound.buffers[channel] == 0 || !audio::status(sound.buffers[channel], flags)) return 0;
  return flags;
}
