/*
 * Keeps the table of nine kit pages and routes drawing to them: allocatepages makes the pages,
 * setactivepage selects one through selectkitpage only when the choice changes, and freepages
 * releases them. The scratch functions park page 0 in numbered files through the page-save
 * helpers, with pages.scratchdepth as the stack level. GetBuffer copies a checked region of a page
 * into one of the image buffers. setactivepage passes on whatever kit page number the table holds,
 * so pages are allocated before they are selected, saved or copied.
 */
#include "screen/pages.h"

#include <cstdio>

#include "base/trouble.h"
#include "screen/pagesaves.h"
#include "screen/states.h"

ScreenPages pages;
std::array<ImageBuffer, 4> imagebuffers;
void (*selectkitpage)(int kitpage) = kit::setpage;

namespace {

// Level n names the file "scratch<n>.sav": depth 3 gives "scratch3.sav".
void scratchname(char* out, std::size_t size, int n) { std::snprintf(out, size, "scratch%d.sav", n); }

}  // namespace

void resetpages() {
  pages = ScreenPages{};
  pages.kitpage.fill(-1);
}

// Allocation stops at the first page the kit cannot make and returns 0; that slot keeps the
// negative result and the earlier pages stay allocated. Each page made is selected and closed at
// once, so the kit ends with no page active, and activepage is set to -1 to match.
int allocatepages() {
  for (int n = 0; n <= FINALPAGE; ++n) {
    int made = kit::allocpage(kit::kPageWidth, kit::kPageHeight);
    pages.kitpage[n] = made;
    if (made < 0) return 0;
    kit::setpage(made);
    kit::closepage();
  }
  pages.activepage = -1;
  return 1;
}

void setactivepage(int n) {
  // Numbers outside 0-8 are ignored, and a repeat of the remembered page skips the kit call;
  // whatever changes the kit's page by other means must clear activepage, or the kit stays on the
  // wrong page.
  if (n < 0 || n > FINALPAGE || n == pages.activepage) return;
  selectkitpage(pages.kitpage[n]);
  pages.activepage = n;
}

void freepages() {
  for (int n = 0; n <= FINALPAGE; ++n) {
    kit::freepage(pages.kitpage[n]);
    pages.kitpage[n] = -1;
  }
  // Closing leaves the kit with no active page, and clearing activepage makes the next
  // setactivepage reach the kit.
  kit::closepage();
  pages.activepage = -1;
}

void setcliprect(int minx, int maxx, int miny, int maxy) {
  kit::setclip(minx, maxx, miny, maxy);
  pages.clipminx = minx;
  pages.clipmaxx = maxx;
  pages.clipminy = miny;
  pages.clipmaxy = maxy;
}

void savescratch(int push) {
  // Push 1 opens a new level and any other value rewrites the current top level. A sixth push is
  // logged and undone, so the depth stays 5 and nothing is written; at depth 0 without a push
  // nothing is saved.
  if (push == 1) ++pages.scratchdepth;
  if (pages.scratchdepth > MAXSCRATCH) {
    logtrouble("Trouble--out of scratch screens!");
    --pages.scratchdepth;
    return;
  }
  if (pages.scratchdepth < 1) return;
  char name[32];
  scratchname(name, sizeof name, pages.scratchdepth);
  // savepagepicture saves the active page, so page 0 is selected first.
  setactivepage(0);
  savepagepicture(name);
}

void restorescratch(int pop) {
  // A picture is shown only for a level within 1-5. Pop 1 then lowers the depth, clamped at 0, and
  // every call asks for a refresh: at depth 0 with pop 1 nothing is shown and the depth stays 0.
  if (pages.scratchdepth >= 1 && pages.scratchdepth <= MAXSCRATCH) {
    char name[32];
    scratchname(name, sizeof name, pages.scratchdepth);
    setactivepage(0);
    showpagepicture(name);  // the whole page
  }
  if (pop == 1 && --pages.scratchdepth < 0) pages.scratchdepth = 0;
  states.refreshneeded = 1;
}

// The checks run in order (page, buffer 1-3, pixel count, placement); each refusal logs a line
// naming topstate() and returns 0 with the buffer untouched.
int GetBuffer(int page, int buffer, int x, int y, int width, int height) {
  if (page < 0 || page > FINALPAGE) {
    logtroublef(" Page greater than Final in GetBuffer. Called from %d", topstate());
    return 0;
  }
  if (buffer < 1 || buffer > 3) {
    logtroublef(" Buffer requested not equal to 1 or 2. Called from %d", topstate());
    return 0;
  }
  // The product of the two sizes as unsigned numbers, without wrapping.
  std::uint64_t pixels = static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) *
                         static_cast<std::uint32_t>(height);
  // The unsigned cast turns a negative size into a huge one, so width -1 with height 5 fails here
  // as an overflow.
  if (pixels > static_cast<std::uint64_t>(BUFFERSIZE)) {
    logtroublef(" Overflow called for in buffer%d in GetBuffer. Called from %d", buffer, topstate());
    return 0;
  }
  // The region (lower-left corner at x, y) must lie on the page; anything
  // else is refused rather than copied in part.
  if (width < 0 || height < 0 || x < 0 || y >= kit::kPageHeight ||
      static_cast<long>(x) + width > kit::kPageWidth || static_cast<long>(y) - height + 1 < 0) {
    // With y as the top row, x 794, y 5 and 6x6 take columns 794-799 and rows 0-5 and fit; x 795
    // with width 6 would reach column 800.
    logtroublef(" Region %dx%d at %d,%d outside the page in GetBuffer. Called from %d", width, height, x, y,
                topstate());
    return 0;
  }
  // The page is selected first so that moveto and getimage work on it.
  setactivepage(page);
  kit::moveto(x, y);
  kit::getimage(imagebuffers[buffer].pixels, width, height);
  return 1;
}
