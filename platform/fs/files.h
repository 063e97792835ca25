#pragma once
// Reading and making room for files the child saves (drawings and brushes);
// fs::writeatomic (fs/atomicwrite.h) writes them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fs {

// Creates a directory and its parents; true when it exists afterwards.
bool makedirectory(const char* dir, std::string& why);
// Reads a whole file of at most `limit` bytes; false (with `why`) when it
// cannot be opened, is not a regular file, is larger or cannot be read.
bool readlimited(const char* name, std::size_t limit, std::vector<std::uint8_t>& out, std::string& why);

}  // namespace fs
