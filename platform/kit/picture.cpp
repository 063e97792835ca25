#include "kit/picture.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fs/atomicwrite.h"
#include "fs/winfs.h"

namespace kit::pic {

void drawrow(Canvas& c, int x, int y, const Pixel* row, int width) {
  if (!c.pixels || y < 0 || y >= c.height || width <= 0) return;
  long first = x < 0 ? -static_cast<long>(x) : 0;
  long last = static_cast<long>(width);
  if (static_cast<long>(x) + last > c.width) last = static_cast<long>(c.width) - x;
  if (first >= last) return;
  std::memcpy(c.pixels + static_cast<std::size_t>(y) * c.stride + (x + first), row + first,
              static_cast<std::size_t>(last - first) * sizeof(Pixel));
}

int kindof(const std::uint8_t* data, std::size_t size) {
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return 8;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return 9;
  if (size >= 128 && data[0] == 10) return 1;
  return 0;
}

bool readfile(const char* path, Bytes& out) {
  out.clear();
  std::FILE* f = fs::open(path, "rb");
  if (!f) return false;
  bool ok = true;
  // A regular file is read in one piece at the size it has; whatever else
  // (or a file still growing) comes in pieces after it.
  struct stat st;
  if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<unsigned long long>(st.st_size) <= kMaxFile) {
    out.resize(static_cast<std::size_t>(st.st_size));
    out.resize(std::fread(out.data(), 1, out.size(), f));
  }
  std::uint8_t buf[65536];
  std::size_t n;
  while (!std::ferror(f) && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (out.size() + n > kMaxFile) {
      ok = false;
      break;
    }
    out.insert(out.end(), buf, buf + n);
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

// Pictures written here are the program's working pages (scratch screens,
// undo snapshots), rewritten often and removed at shut-down: whole or not
// at all, without waiting for the disk.
bool writefile(const char* path, const Bytes& data) {
  std::string target = fs::resolve(path);
  if (target.empty()) return false;
  return fs::writeatomic(target, data.data(), data.size(), fs::Durability::scratch) == 0;
}

Canvas activecanvas() {
  Canvas c;
  int page = activepage();
  if (page < 0) return c;
  c.pixels = pagepixels(page);
  if (!c.pixels) return c;
  c.width = pagewidth(page);
  c.height = pageheight(page);
  c.stride = c.width;
  return c;
}

Placement placement(int flags) {
  Placement at;
  at.atposition = (flags & 2) != 0;
  at.x = posx();
  at.y = posy();
  return at;
}

}  // namespace kit::pic
