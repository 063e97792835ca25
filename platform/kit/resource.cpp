// The graphics resource file: a chain of 792-byte directory blocks (33
// entries of 24 bytes) starting at offset 0, each ended by an entry whose
// first byte is 0xFF and whose offset field holds the next block (0: the
// directory ends). Entries: 12-byte upper-case name, offset, length (both
// unsigned 32-bit little-endian), type (1 PCX, 8 BMP, 9 JPEG).
//
// A damaged directory cannot hang a look-up or reach outside the file: a
// block that would lie past the end cannot be read (-1), and a walk that has
// visited more blocks than the file can hold has looped (-1).

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "fs/winfs.h"
#include "kit/picture.h"

namespace kit {
namespace {

constexpr int kEntry = 24;
constexpr int kEntries = 33;
constexpr int kBlock = kEntry * kEntries;
constexpr int kMaxHandles = 16;

struct OpenFile {
  std::FILE* file = nullptr;
  std::uint64_t size = 0;
};
std::array<OpenFile, kMaxHandles + 1> files;  // handle 1..kMaxHandles

std::uint32_t u32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

OpenFile* fileof(int handle) {
  if (handle < 1 || handle > kMaxHandles || !files[handle].file) return nullptr;
  return &files[handle];
}

bool readat(OpenFile& f, std::uint64_t offset, std::uint8_t* out, std::size_t count) {
  if (offset > f.size || f.size - offset < count) return false;
  if (std::fseek(f.file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, count, f.file) == count;
}

// Reads the entry's data, cut to the file; -1 when it cannot be read.
int readentry(OpenFile& f, std::uint32_t offset, std::uint32_t length, pic::Bytes& out) {
  if (offset > f.size) return -1;
  std::uint64_t avail = f.size - offset;
  std::uint64_t n = length < avail ? length : avail;
  if (n > pic::kMaxFile) return -1;
  out.resize(static_cast<std::size_t>(n));
  if (n > 0 && !readat(f, offset, out.data(), out.size())) return -1;
  if (std::fseek(f.file, static_cast<long>(offset), SEEK_SET) != 0) return -1;
  return 0;
}

using Decoder = int (*)(const std::uint8_t*, std::size_t, pic::Canvas&, pic::Placement);

int showentry(const char* name, int flags, int handle, int kind, Decoder decode) {
  std::uint32_t offset = 0, length = 0;
  int type = 0;
  int r = rscfind(handle, name, offset, length, type);
  if (r != 0) return r;
  if (type != kind) return -3;
  pic::Bytes data;
  if (readentry(*fileof(handle), offset, length, data) != 0) return -1;
  pic::Canvas c = pic::activecanvas();
  int e = decode(data.data(), data.size(), c, pic::placement(flags & ~4));
  return e == 0 ? 0 : -(e + 1);
}

}  // namespace

int rscopen(const char* path) { return pic::rscopenfile(fs::open(path, "rb")); }

int pic::rscopenfile(std::FILE* f) {
  if (!f) return 0;
  int handle = 1;
  while (handle <= kMaxHandles && files[handle].file) ++handle;
  if (handle > kMaxHandles) {
    std::fclose(f);
    return 0;
  }
  OpenFile of;
  of.file = f;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long end = std::ftell(f);
    of.size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  }
  files[handle] = of;
  std::uint8_t block[kBlock];
  if (!readat(files[handle], 0, block, kBlock)) {
    rscclose(handle);
    return -1;
  }
  return handle;
}

void rscclose(int handle) {
  OpenFile* f = fileof(handle);
  if (!f) return;
  std::fclose(f->file);
  *f = OpenFile();
}

int rscfind(int handle, const char* name, std::uint32_t& offset, std::uint32_t& length, int& type) {
  OpenFile* f = fileof(handle);
  if (!f || !name) return -1;
  std::size_t n = std::strlen(name);
  if (n == 0 || n > 12) return -2;  // no entry can carry such a name
  std::uint8_t key[12] = {};
  for (std::size_t i = 0; i < n; ++i) key[i] = static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(name[i])));

  std::uint8_t block[kBlock];
  std::uint64_t where = 0;
  const std::uint64_t maxblocks = f->size / kBlock;
  for (std::uint64_t visited = 0;; ++visited) {
    if (visited >= maxblocks || !readat(*f, where, block, kBlock)) return -1;
    bool ended = false;
    for (int i = 0; i < kEntries; ++i) {
      const std::uint8_t* e = block + i * kEntry;
      if (e[0] == 0xFF) {
        where = u32(e + 12);
        if (where == 0) return -2;
        ended = true;
        break;
      }
      if (std::memcmp(e, key, 12) == 0) {
        offset = u32(e + 12);
        length = u32(e + 16);
        type = e[20];
        if (offset > f->size || std::fseek(f->file, static_cast<long>(offset), SEEK_SET) != 0) return -1;
        return 0;
      }
    }
    if (!ended) return -1;  // a block without its end entry
  }
}

int rscshowpcx(const char* name, int flags, int handle) { return showentry(name, flags, handle, 1, pic::decodepcx); }
int rscshowbmp(const char* name, int flags, int handle) { return showentry(name, flags, handle, 8, pic::decodebmp); }
int rscshowjpeg(const char* name, int flags, int handle) { return showentry(name, flags, handle, 9, pic::decodejpeg); }

}  // namespace kit
