#include "base/config.h"

#include <cstring>

#include "fs/winfs.h"
#include "win/win.h"

Config config;

namespace {
const char* const keys[CONFIGKEYS] = {"ROOT",  "CDROM",  "SOUND",      "GRAPHICS", "AVI",
                                      "INTRO", "SPEECH", "ANIMATIONS", "SAVES"};

// First position at which key appears in text, or -1.
long findkey(const char* text, std::size_t length, const char* key) {
  std::size_t k = std::strlen(key);
  for (std::size_t i = 0; i + k <= length; ++i)
    if (std::memcmp(text + i, key, k) == 0) return static_cast<long>(i);
  return -1;
}
}  // namespace

const char* configkey(int key) { return key >= 0 && key < CONFIGKEYS ? keys[key] : ""; }

// The value of a key starts three characters after it (" = " as a rule, never
// examined) and runs to the line feed, a zero byte or the end of the file. Its
// last character is taken for the carriage return of a CR LF line end and
// dropped, so a line ending in a bare line feed loses a real character. Values
// are cut to 62 characters so that the appended "/" still fits.
void parseconfig(const char* text, std::size_t length) {
  if (length > CONFIGBUFFER) length = CONFIGBUFFER;
  for (int key = 0; key < CONFIGKEYS; ++key) {
    long at = findkey(text, length, keys[key]);
    if (at < 0) continue;
    std::size_t start = static_cast<std::size_t>(at) + std::strlen(keys[key]) + 3;
    std::size_t end = start;
    while (end < length && text[end] != '\n' && text[end] != '\0') ++end;
    std::size_t run = end > start ? end - start : 0;
    if (run > 0) --run;  // the carriage return
    if (run > CONFIGVALUE - 2) run = CONFIGVALUE - 2;
    char* value = config.dirs[key].data();
    if (run > 0) std::memcpy(value, text + start, run);
    value[run] = '/';
    value[run + 1] = '\0';
  }
}

int readconfig() {
  std::FILE* f = fs::open("config.ini", "rb");
  static char buffer[CONFIGBUFFER];
  std::size_t length = 0;
  // A file that opens but cannot be read (a directory of that name) is as
  // unreadable as a missing one.
  bool readable = f != nullptr;
  if (f) {
    length = std::fread(buffer, 1, sizeof buffer, f);
    readable = !std::ferror(f);
    std::fclose(f);
  }
  if (!readable) {
    // No caption of its own: the system's default one shows.
    win::messagebox("Unable to read configuration file.", "Error", win::MB_OK | win::MB_ICONERROR);
    return 0;
  }
  parseconfig(buffer, length);
  return 1;
}

void resetconfig() { config = Config{}; }
