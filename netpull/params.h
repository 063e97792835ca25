#pragma once
// The parameter of DownloadFile: "server;remote file;destination[;display name]".
#include <array>

namespace netpull {

// What the library keeps between calls: the working copy of the parameter
// and the four fields of the last DownloadFile call.
struct Netpull {
  std::array<char, 1024> working{};
  std::array<char, 256> server{}, remotefile{}, destination{}, displayname{};
};
extern Netpull netpull;
void resetnetpull();

// Splits `param` into netpull's fields. A run of ";" is one separator, leading
// separators are skipped, fields after the fourth are ignored; the display
// name defaults to "file". Returns nullptr on success, else the message to show.
const char* splitparameter(const char* param, Netpull& into);

}  // namespace netpull
