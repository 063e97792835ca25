/*
 * Builds and reads a resource archive that starts with a directory of chained fixed-size blocks of
 * 24-byte entries, followed by the files' bytes in argument order. pack checks every path with
 * entryfor before it reads any data. It then lays out the directory, appends each file's contents
 * and writes the whole image through writeatomic. list follows the block chain from offset 0 until
 * an end entry points to 0. Offsets and lengths are stored as little-endian 32-bit values.
 */
#include "rscpack.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "fs/atomicwrite.h"

namespace qlbpic {
namespace {

constexpr std::size_t kEntry = 24;
// A block has 33 entry slots: 32 for files plus one for the 0xFF end entry.
constexpr std::size_t kBlock = 33 * kEntry;
constexpr std::size_t kPerBlock = 32;

// Only the low 32 bits of v are kept, so callers check the 4 GB limit first.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

std::uint32_t get32(const std::uint8_t* p) {
  // The top byte is widened before the 24-bit shift so it cannot overflow a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool slurp(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching end of file is expected here, so only bad() counts as a read failure.
  return !in.bad();
}

}  // namespace

std::string entryfor(const std::string& path, RscEntry& entry) {
  std::size_t slash = path.find_last_of("/\\");
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& ch : base) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (base.empty()) return path + ": no file name";
  // The name fills bytes 0 to 11 of an entry; a 12-character name has no terminating zero.
  if (base.size() > 12) return path + ": entry name " + base + " is longer than 12 characters";
  std::size_t dot = base.rfind('.');
  std::string ext = dot == std::string::npos ? "" : base.substr(dot);
  // The extension was upper-cased with the name, so ".pcx" and ".Pcx" both match.
  if (ext == ".PCX") entry.type = 1;
  else if (ext == ".BMP") entry.type = 8;
  else if (ext == ".JPG") entry.type = 9;
  else return path + ": not a .pcx, .bmp or .jpg file";
  entry.name = base;
  return "";
}

std::string pack(const std::string& rsc, const std::vector<std::string>& files) {
  std::vector<RscEntry> entries(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string err = entryfor(files[i], entries[i]);
    if (!err.empty()) return err;
  }
  // For example, 33 files need (33+31)/32 = 2 blocks, and no files still need one block for the
  // end entry.
  const std::size_t blocks = files.empty() ? 1 : (files.size() + kPerBlock - 1) / kPerBlock;
  std::vector<std::uint8_t> out(blocks * kBlock, 0);
  // File data starts right after the directory: with 2 blocks, the first file is at 1584.
  std::uint64_t offset = out.size();
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::vector<std::uint8_t> data;
    if (!slurp(files[i], data)) return files[i] + ": cannot be read";
    if (offset + data.size() > 0xFFFFFFFFu) return rsc + ": would be larger than 4 GB";
    // For i = 33: block 1, slot 1, at 792 + 24 = 816.
    std::size_t at = (i / kPerBlock) * kBlock + (i % kPerBlock) * kEntry;
    for (std::size_t k = 0; k < entries[i].name.size(); ++k) out[at + k] = static_cast<std::uint8_t>(entries[i].name[k]);
    put32(out, at + 12, offset);
    put32(out, at + 16, data.size());
    out[at + 20] = static_cast<std::uint8_t>(entries[i].type);
    out.insert(out.end(), data.begin(), data.end());
    offset += data.size();
  }
  // Each block ends with a 0xFF entry naming the next block (0 for the last).
  for (std::size_t b = 0; b < blocks; ++b) {
    // The end entry follows the last used slot. With exactly 32 files it takes slot 32, the spare
    // 33rd slot.
    std::size_t used = b + 1 < blocks ? kPerBlock : files.size() - b * kPerBlock;
    std::size_t at = b * kBlock + used * kEntry;
    out[at] = 0xFF;
    put32(out, at + 12, b + 1 < blocks ? (b + 1) * kBlock : 0);
  }
  if (fs::writeatomic(rsc, out.data(), out.size()) != 0) return rsc + ": cannot be written";
  return "";
}

std::string list(const std::string& rsc, std::vector<RscEntry>& entries) {
  entries.clear();
  std::vector<std::uint8_t> data;
  if (!slurp(rsc, data)) return rsc + ": cannot be read";
  std::uint64_t where = 0;
  for (std::size_t visited = 0;; ++visited) {
    // No valid chain visits more blocks than the file can hold, so this cap stops a chain that
    // cycles.
    if (visited >= data.size() / kBlock || where + kBlock > data.size()) {
      return rsc + ": directory block at " + std::to_string(where) + " lies outside the file or loops";
    }
    const std::uint8_t* block = data.data() + where;
    bool ended = false;
    for (std::size_t i = 0; i < 33 && !ended; ++i) {
      const std::uint8_t* e = block + i * kEntry;
      if (e[0] == 0xFF) {
        where = get32(e + 12);
        // Next offset 0 marks the end, so a chain can never return to block 0.
        if (where == 0) return "";
        ended = true;
      } else {
        RscEntry r;
        for (int k = 0; k < 12 && e[k]; ++k) r.name += static_cast<char>(e[k]);
        r.offset = get32(e + 12);
        r.length = get32(e + 16);
        r.type = e[20];
        entries.push_back(r);
      }
    }
    if (!ended) return rsc + ": directory block without an end entry";
  }
}

}  // namespace qlbpic
