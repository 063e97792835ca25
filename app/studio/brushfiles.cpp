/*
 * Keeps the child's brushes and drawings as PCX files in the saves directory. Listings sort
 * numbered names first, and a new file takes the first number past the listing count whose name is
 * free. Saving checks a page region, encodes it and writes it through fs::writeatomic, making the
 * directory first. Reading goes through a size-limited read, then the PCX decoder draws onto a
 * page. Brushes pass through page 3 on saving and page 6 on loading, and lastsavedname records
 * each name written.
 */
#include "studio/brushfiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/trouble.h"
#include "fs/atomicwrite.h"
#include "fs/files.h"
#include "fs/winfs.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "studio/drawing.h"

char lastsavedname[SAVEDNAME + 1] = {};

namespace {

// n when name is prefix, digits and extension (letter case ignored), else 0.
int numberof(const char* name, const char* prefix, const char* extension) {
  const std::size_t n = std::strlen(name), p = std::strlen(prefix), e = std::strlen(extension);
  // At least one character must sit between prefix and extension: "USR10.usr" with "USR" and
  // ".usr" gives n 9, p 3, e 4, so only "10" is read, giving 10, while "USR.usr" gives 0.
  if (n <= p + e || strncasecmp(name, prefix, p) != 0 || strcasecmp(name + n - e, extension) != 0) return 0;
  long value = 0;
  for (std::size_t i = p; i < n - e; ++i) {
    // A non-digit makes the name unnumbered, and a value past 100000000 before another digit does
    // too, so the result is at most 1000000009 and fits in int.
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || value > 100000000) return 0;
    value = value * 10 + (name[i] - '0');
  }
  return static_cast<int>(value);
}

bool savesdirready() {
  std::string why;
  if (fs::makedirectory(datadir(SAVESDIR), why)) return true;
  logtroublef("Saves directory %s cannot be made: %s", datadir(SAVESDIR), why.c_str());
  return false;
}

bool readsaved(const char* name, std::vector<std::uint8_t>& bytes) {
  char path[CONFIGVALUE + SAVEDNAME + 8];
  if (!savespath(path, sizeof path, name)) return false;
  std::string why;
  if (fs::readlimited(path, SAVEDFILEBYTES, bytes, why)) return true;
  logtroublef("%s cannot be read: %s", path, why.c_str());
  return false;
}

}  // namespace

bool savespath(char* out, int size, const char* name) {
  const int n = std::snprintf(out, static_cast<std::size_t>(size), "%s%s", datadir(SAVESDIR), name ? name : "");
  // snprintf returns the length it wanted, so n >= size means the path was cut and is refused.
  return n >= 0 && n < size;
}

int listsaved(const char* prefix, const char* extension, SavedList& list) {
  list = SavedList{};
  char pattern[CONFIGVALUE + 16];
  std::snprintf(pattern, sizeof pattern, "%s*%s", datadir(SAVESDIR), extension);
  std::vector<SavedEntry> found;
  for (const std::string& name : fs::list(pattern)) {
    // Such a name would not fit SavedEntry's name array, so it is logged and left out.
    if (name.size() > SAVEDNAME) {
      logtroublef("%s: name longer than %d characters, not listed", name.c_str(), SAVEDNAME);
      continue;
    }
    SavedEntry e;
    std::snprintf(e.name, sizeof e.name, "%s", name.c_str());
    e.number = numberof(e.name, prefix, extension);
    found.push_back(e);
  }
  // Numbered names come first in rising number, then the rest by name ignoring case, so USR2 and
  // usr10 precede holiday.usr; the stable sort keeps the directory's order for equal names.
  std::stable_sort(found.begin(), found.end(), [](const SavedEntry& a, const SavedEntry& b) {
    if ((a.number > 0) != (b.number > 0)) return a.number > 0;
    if (a.number != b.number) return a.number < b.number;
    return strcasecmp(a.name, b.name) < 0;
  });
  for (const SavedEntry& e : found) {
    if (list.count == SAVEDFILES) break;
    // Entries are filled from index 1 and stop at SAVEDFILES, leaving entry 0 empty.
    list.entries[++list.count] = e;
  }
  return list.count;
}

int newfilenumber(const char* prefix, const char* extension) {
  SavedList list;
  int n = listsaved(prefix, extension, list);
  char name[SAVEDNAME + 16], path[CONFIGVALUE + SAVEDNAME + 16];
  // The count plus one is tried first, then each following number while its file exists: with USR1
  // and USR3 the count is 2, USR3 is taken, so 4 is returned.
  do {
    ++n;
    std::snprintf(name, sizeof name, "%s%d%s", prefix, n, extension);
    savespath(path, sizeof path, name);
  } while (fs::exists(path));
  return n;
}

bool saveregion(int page, int minx, int maxx, int miny, int maxy, const char* name) {
  char path[CONFIGVALUE + SAVEDNAME + 8];
  if (!savespath(path, sizeof path, name)) {
    logtroublef("Saves directory name too long for %s", name);
    return false;
  }
  if (!savesdirready()) return false;
  // The region must lie inside the 800 x 600 page and not be inverted, or nothing is written.
  if (page < 0 || page > FINALPAGE || minx < 0 || maxx > 799 || miny < 0 || maxy > 599 || minx > maxx ||
      miny > maxy)
    return false;
  const kit::Pixel* pixels = kit::pagepixels(pages.kitpage[page]);
  if (!pixels) return false;
  // The pixel pointer starts at the region's top-left and rows advance by the full page width.
  kit::pic::Bytes bytes = kit::pic::encodepcx(pixels + miny * kit::kPageWidth + minx, kit::kPageWidth,
                                              maxx - minx + 1, maxy - miny + 1, minx, miny);
  if (int error = fs::writeatomic(fs::resolve(path), bytes.data(), bytes.size())) {
    logtroublef("%s not saved: %s", path, std::strerror(error));
    return false;
  }
  return true;
}

int showsavedbytes(const unsigned char* data, unsigned long size, int page, int x, int y) {
  if (page < 0 || page > FINALPAGE) return 1;
  setactivepage(page);
  kit::pic::Canvas c = kit::pic::activecanvas();
  return kit::pic::decodepcx(data, size, c, kit::pic::Placement{true, x, y});
}

int showsaved(const char* name, int page, int x, int y) {
  std::vector<std::uint8_t> bytes;
  // A read failure is already logged by readsaved, so only 1 is returned here.
  if (!readsaved(name, bytes)) return 1;
  const int result = showsavedbytes(bytes.data(), bytes.size(), page, x, y);
  // The colours are recomputed even when decoding stopped early, since part of the picture may be
  // drawn.
  computecolours();
  if (result != 0) logtroublef("%s%s error = %d", datadir(SAVESDIR), name, result);
  return result;
}

int savedsize(const char* name, int& width, int& height) {
  std::vector<std::uint8_t> bytes;
  if (!readsaved(name, bytes)) return 1;
  return kit::pic::pcxsize(bytes.data(), bytes.size(), width, height);
}

bool savebrush() {
  if (studio.brushready == 0) return false;
  const int w = pointer.brushwidth, h = pointer.brushheight;
  if (w < 1 || h < 1 || w > 799 || h > 599) return false;
  char name[SAVEDNAME + 16];
  std::snprintf(name, sizeof name, "PIC%d.bsh", newfilenumber("PIC", ".bsh"));
  // The brush at x 0..w-1, y 1..h on a black ground; the file takes 0..w, 0..h.
  setactivepage(3);
  kit::setcolour(0);
  // Blacking 0..w by 0..h first makes the extra column and row of the file black.
  kit::fillrect(0, w, 0, h);
  kit::moveto(0, h);
  kit::putimage(imagebuffers[3].pixels, w, h);
  if (!saveregion(3, 0, w, 0, h, name)) return false;
  std::snprintf(lastsavedname, sizeof lastsavedname, "%.15s", name);
  return true;
}

bool savenewpicture() {
  char name[SAVEDNAME + 16];
  std::snprintf(name, sizeof name, "USR%d.usr", newfilenumber("USR", ".usr"));
  // Exactly the canvas, 740 x 511 pixels of page 1, is saved.
  if (!saveregion(1, 0, 739, 45, 555, name)) return false;
  std::snprintf(lastsavedname, sizeof lastsavedname, "%.15s", name);
  return true;
}

bool brushfrombytes(const unsigned char* data, unsigned long size) {
  int width = 0, height = 0;
  if (kit::pic::pcxsize(data, size, width, height) != 0) return false;
  // The stored region is one column and one row larger than the brush.
  const int w = std::min(width - 1, BRUSHMAXW), h = std::min(height - 1, BRUSHMAXH);
  // A header of 60000 x 60000 is cut to 740 x 511; a file one pixel wide or high leaves a brush of
  // 0 and is refused.
  if (w < 1 || h < 1) return false;
  setactivepage(6);
  kit::setcolour(0);
  kit::erase();
  showsavedbytes(data, size, 6, 0, 0);  // a file that ends early leaves the rest black
  // The brush size changes only after the copy into image buffer 3 succeeds, so a failed copy
  // keeps the old size.
  if (!GetBuffer(6, 3, 0, h, w, h)) return false;
  pointer.brushwidth = w;
  pointer.brushheight = h;
  return true;
}

bool loadbrush(const char* name) {
  std::vector<std::uint8_t> bytes;
  if (!readsaved(name, bytes)) return false;
  if (brushfrombytes(bytes.data(), bytes.size())) return true;
  logtroublef("%s%s holds no brush", datadir(SAVESDIR), name);
  return false;
}
