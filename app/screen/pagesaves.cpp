/*
 * Saves a whole page to a picture file. When the write fails, a copy of the page is kept in one of
 * the kKept memory slots under the file's name, and showpagepicture prefers that copy over the
 * file. A slot is free while its name is empty; a later successful write empties the slot, so the
 * newer file is shown.
 */
#include "screen/pagesaves.h"

#include <array>
#include <cstdio>
#include <memory>

#include "base/trouble.h"
#include "fs/winfs.h"
#include "kit/kit.h"

namespace {

constexpr int kKept = 16;  // more than the names the program parks pages under
constexpr int kPagePixels = kit::kPageWidth * kit::kPageHeight;

struct KeptPage {
  char name[32] = {};
  std::unique_ptr<kit::Pixel[]> pixels;
};
std::array<KeptPage, kKept> kept;

KeptPage* keptpage(const char* name) {
  for (KeptPage& k : kept)
    if (k.name[0] && fs::wildmatch(k.name, name)) return &k;
  return nullptr;
}

}  // namespace

void savepagepicture(const char* name) {
  const bool written = kit::savepcx(name, 0, kit::kPageWidth - 1, 0, kit::kPageHeight - 1) == 0;
  KeptPage* k = keptpage(name);
  if (written) {
    if (k) k->name[0] = '\0';  // the file is newer now
    return;
  }
  logtroublef("%s could not be written; the page is kept in memory", name);
  if (!k)
    for (KeptPage& free : kept)
      if (!free.name[0]) {
        k = &free;
        break;
      }
  // With every slot taken, the page is neither written nor kept, and only the log line remains.
  if (!k) return;
  // Each slot's pixel buffer is allocated once and reused whenever the slot is taken again.
  if (!k->pixels) k->pixels = std::make_unique<kit::Pixel[]>(kPagePixels);
  std::snprintf(k->name, sizeof k->name, "%s", name);
  kit::getrect(k->pixels.get(), 0, kit::kPageWidth - 1, 0, kit::kPageHeight - 1);
}

void showpagepicture(const char* name) {
  if (KeptPage* k = keptpage(name)) {
    kit::putrect(k->pixels.get(), 0, kit::kPageWidth - 1, 0, kit::kPageHeight - 1);
    return;
  }
  kit::showpcx(name, 1);  // the palette is kept; the file places itself on the whole page
}

void resetpagesaves() {
  for (KeptPage& k : kept) k.name[0] = '\0';
}
