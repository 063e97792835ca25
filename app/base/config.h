#pragma once
// The configuration file "config.ini": where the data lives. Nine data
// directory settings, each a text of at most 63 characters; a set value
// always ends with "/". Only SOUND, GRAPHICS, SPEECH and SAVES are used.

#include <array>
#include <cstddef>

constexpr int CONFIGKEYS = 9;
constexpr int CONFIGVALUE = 64;     // 63 characters and the terminator
constexpr int CONFIGBUFFER = 1200;  // only this much of the file is read

// Setting numbers, in the order the keys are searched for.
enum ConfigKey { ROOTDIR, CDROMDIR, SOUNDDIR, GRAPHICSDIR, AVIDIR, INTRODIR, SPEECHDIR, ANIMATIONSDIR, SAVESDIR };

struct Config {
  std::array<std::array<char, CONFIGVALUE>, CONFIGKEYS> dirs{};
};
extern Config config;

// The key text of a setting ("ROOT" ... "SAVES").
const char* configkey(int key);
// A setting's value ("" until set).
inline const char* datadir(int key) { return config.dirs[key].data(); }

// Reads "config.ini" into the settings: 1, or 0 after telling the user the
// file cannot be opened.
int readconfig();

// The reader itself, over the bytes of the file (tests, fuzzing).
void parseconfig(const char* text, std::size_t length);

void resetconfig();
