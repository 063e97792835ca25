#include "params.h"

#include <cstring>

namespace netpull {

Netpull netpull;

void resetnetpull() { netpull = Netpull{}; }

namespace {

// The next field of the working buffer from *at, or nullptr when none is left.
// Works like strtok on ";" but keeps its place in `at` instead of a hidden static.
const char* nextfield(char*& at) {
  while (*at == ';') ++at;
  if (*at == '\0') return nullptr;
  char* start = at;
  while (*at != '\0' && *at != ';') ++at;
  if (*at == ';') *at++ = '\0';
  return start;
}

bool store(std::array<char, 256>& field, const char* text) {
  std::size_t n = std::strlen(text);
  if (n >= field.size()) return false;
  std::memcpy(field.data(), text, n + 1);
  return true;
}

}  // namespace

const char* splitparameter(const char* param, Netpull& into) {
  if (param == nullptr) param = "";
  // Input that does not fit the buffers is refused whole rather than cut,
  // so a truncated path never names the wrong file.
  if (std::strlen(param) >= into.working.size()) return "String parameter is longer than 1023 characters.";
  std::strcpy(into.working.data(), param);
  static const char* const missing[3] = {"No FTP Site specified in string parameter.",
                                         "No FTP Filename specified in string parameter.",
                                         "No Destination file specified in string parameter."};
  std::array<char, 256>* fields[4] = {&into.server, &into.remotefile, &into.destination, &into.displayname};
  char* at = into.working.data();
  for (int i = 0; i < 4; ++i) {
    const char* text = nextfield(at);
    if (text == nullptr) {
      if (i < 3) return missing[i];
      text = "file";
    }
    if (!store(*fields[i], text)) return "A field of the string parameter is longer than 255 characters.";
  }
  return nullptr;
}

}  // namespace netpull
