#pragma once
// The program's sound service: seven channels and the requests every screen
// uses (numbered and named effects, spoken phrases, the nature background,
// music) and the start and end of sound. It knows nothing of the screens:
// the speech and music switches of the player settings are handed to it as
// values (setsoundswitches), and waiting for a channel and the speech wait
// live with the framework (screen/input.h, screen/speechwait.h).
//
// Channels 1-4 play effects once, 7 loops effects, 8 speaks, 9 carries the
// nature background or the music. Volumes are hundredths of a decibel of
// attenuation; requests are limited to -1500..0 (-10000 while sound is not
// ready); pan -10000..10000.

#include <array>

#include "sound/rex.h"

constexpr int SOUNDCHANNELS = 9;   // channel numbers 1-4, 7, 8, 9
constexpr int SOUNDPATH = 256;     // a built file name, terminator included

struct SoundState {
  std::array<SoundBuffer, SOUNDCHANNELS + 1> buffers{};  // by channel number
  // The file each channel was last loaded from: channels 1-4 and 7 replay
  // it for a repeated request without reading the file again. Empty at
  // start-up (the placeholder sound is not remembered).
  std::array<std::array<char, SOUNDPATH>, SOUNDCHANNELS + 1> paths{};
  int soundready = 0;         // gates effects and speech; volumes silent while 0
  int deviceopen = 0;         // initsound opened the device
  int effectchannel = 1;      // next of channels 1-4 in the rotation
  int naturebackground = 0;   // back%d.WAV of the drawing studio
  int musictrack = 1;         // %d.mus; 0 no music
  int speechon = 1;           // the settings' switches (setsoundswitches)
  int musicon = 1;
};
extern SoundState sound;

// Where the sound files are. Start-up fills these from its configuration
// (SOUND and SPEECH directories, each ending in "/") and the master data's
// sound list.
struct SoundPaths {
  std::array<char, 64> sounddir{};
  std::array<char, 64> speechdir{};
  // Sound n of the sound list: its folder name and file name (no
  // extension); false when there is no such sound.
  bool (*soundlist)(int n, const char*& folder, const char*& file) = nullptr;
};
extern SoundPaths soundpaths;

bool initsound();
// The speech and music switches of the settings: whoever reads or changes
// the settings hands them on. speak and playmusic do nothing while off.
void setsoundswitches(int speechon, int musicon);
void closesound();

int playsoundnumber(int n, int looped);  // channel used, or 0
int playsound(const char* name, int looped, int volume, int pan);
bool speak(const char* phrase, int volume, int pan);
bool playnature();
bool playmusic();
void stopchannel(int code);  // a channel, 999 (all but 7) or 998 (7 and 8)
bool ischannelplaying(int channel);
// The device's status flags of a channel's buffer, without messages (the
// replay dump): 1 playing, 5 playing looped, 0 neither or no buffer.
int channelstatus(int channel);
void setchannelvolume(int channel, int volume, int pan);

void resetsound();  // start values, no device (tests)
