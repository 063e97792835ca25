#pragma once
// Writing and listing the graphics resource file (layout in docs/rsc.md).

#include <cstdint>
#include <string>
#include <vector>

namespace qlbpic {

struct RscEntry {
  std::string name;  // upper case, at most 12 characters
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  int type = 0;      // 1 PCX, 8 BMP, 9 JPEG
};

// Entry name and type for a file path: the base name upper-cased, type from
// the extension. Empty error text on success.
std::string entryfor(const std::string& path, RscEntry& entry);

// Writes the resource file: 32 entries a block, blocks chained, directory
// order = argument order. Empty text on success, else what went wrong.
std::string pack(const std::string& rsc, const std::vector<std::string>& files);

// Reads the directory in order; empty text on success. A directory that
// loops or leaves the file is an error.
std::string list(const std::string& rsc, std::vector<RscEntry>& entries);

}  // namespace qlbpic
