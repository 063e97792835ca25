#pragma once
// Files the child cares about (saved drawings and brushes): written whole to
// a temporary file beside the target, flushed to the disk and renamed over
// it, so a crash or a full disk never leaves a torn file and a failed write
// keeps the old one. An existing file keeps its permission bits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fs {

// True when written; otherwise `why` says what failed and the target is as it was.
bool writeatomic(const char* name, const void* data, std::size_t size, std::string& why);
// Creates a directory and its parents; true when it exists afterwards.
bool makedirectory(const char* dir, std::string& why);
// Reads a whole file of at most `limit` bytes; false (with `why`) when it
// cannot be opened, is not a regular file, is larger or cannot be read.
bool readlimited(const char* name, std::size_t limit, std::vector<std::uint8_t>& out, std::string& why);

}  // namespace fs
