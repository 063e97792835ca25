#pragma once
// Files with the old system's name rules: names compared without regard to
// letter case, both '/' and '\' accepted as separators. A name that exists
// with another case ("Oops1.sav" for "oops1.sav") is the same file.

#include <cstdio>
#include <string>
#include <vector>

namespace fs {

// The path on disk that a name means: the existing entry whose name matches
// case-insensitively at every level, or the name itself (with '\' as '/') when
// nothing matches, so that new files are created as named.
std::string resolve(const char* name);

std::FILE* open(const char* name, const char* mode);  // fopen(resolve(name), mode)
bool exists(const char* name);
bool remove(const char* name);                        // false when nothing was removed

// Names (not paths) of the files in a directory matching a wildcard pattern
// ('*' and '?', letter case ignored), sorted. pattern may carry a directory:
// "SAVES/*.usr".
std::vector<std::string> list(const char* pattern);

// True when text matches the wildcard pattern, letter case ignored.
bool wildmatch(const char* pattern, const char* text);

}  // namespace fs
