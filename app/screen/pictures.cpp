/*
 * Draws a named picture onto a page, either from a loose PCX, JPEG or BMP file or from an entry of
 * the open graphics resource file, and brings new screens onto the display with a dissolve.
 * loadpicture builds the name as used with picturename, chooses the page, draws with drawpicture,
 * and then either dissolves page 0 onto page 2 or asks for a refresh. The colour table in the
 * shared `pictures` is rebuilt after every load, even a failed one. dissolvepage reads
 * pages.kitpage and sets states.refreshneeded, and presents each of its steps.
 */
#include "screen/pictures.h"

#include <cstring>

#include "base/trouble.h"
#include "screen/pages.h"
#include "screen/states.h"

Pictures pictures;

namespace {

// The `used` buffers hold 64 chars, so 63 characters plus the terminator.
constexpr int kNameLimit = 63;  // characters of a name with its extension

struct Triple {
  int r, g, b;
};

// Index 0 is never read: computecolours starts at slot 1.
constexpr Triple kPalette[17] = {
    {0, 0, 0},       {0, 0, 0},     {220, 0, 0},   {255, 0, 0},     {255, 149, 98}, {119, 38, 0},
    {255, 255, 0},   {128, 128, 0}, {0, 128, 0},   {0, 255, 0},     {0, 0, 128},    {0, 0, 255},
    {164, 0, 164},   {255, 128, 255}, {128, 128, 128}, {64, 64, 64}, {255, 255, 255},
};

kit::Pixel value(int r, int g, int b) { return kit::colourvalue(r, g, b); }

void presentpage() { kit::copytodisplay(0, 799, 0, 599, 0, 599); }

}  // namespace

// Slots 17 and up are not touched here, so they keep whatever they hold (0 after reset).
void computecolours() {
  for (int slot = 1; slot <= 16; ++slot) {
    pictures.drawingcolours[slot] = value(kPalette[slot].r, kPalette[slot].g, kPalette[slot].b);
  }
  NamedColours& c = pictures.colours;
  c.grey30 = value(30, 30, 30);
  c.black = value(0, 0, 0);
  c.brightred = value(255, 0, 0);
  c.white = value(255, 255, 255);
  c.red = value(127, 0, 0);
  c.steelblue = value(0, 64, 128);
  c.grey127 = value(127, 127, 127);
  c.green = value(0, 127, 0);
  c.offwhite = value(254, 254, 250);
  c.mustard = value(171, 161, 20);
  c.navy = value(0, 0, 79);
  c.grey46 = value(46, 46, 46);
  c.brown = value(128, 64, 0);
  c.maroon = value(64, 0, 0);
  c.magenta = value(255, 0, 255);
}

// Restores the start values only; an open graphics file handle is dropped, not closed.
void resetpictures() { pictures = Pictures{}; }

// A null name is treated as empty.
bool picturename(const char* name, int mode, char (&used)[64], bool& loose) {
  if (!name) name = "";
  // `fits` looks at the whole name, but `used` keeps at most its first 63 characters, and the
  // extension test below looks at that cut copy. For example, a 70-'a' name keeps 63 'a's, gets no
  // '.PCX' (63 + 4 > 63) and returns false, which is why the log shows 63 'a's.
  bool fits = std::strlen(name) <= kNameLimit;
  // The zero fill keeps `used` terminated after strncpy cuts a long name.
  std::memset(used, 0, sizeof used);
  std::strncpy(used, name, kNameLimit);
  loose = std::strchr(used, '/') && std::strchr(used, '\\');
  if (!std::strchr(used, '.')) {
    // An unknown mode adds nothing, so "mainmenu" in mode 4 stays "mainmenu".
    const char* ext = mode == PCXMODE ? ".PCX" : mode == JPEGMODE ? ".JPG" : mode == BMPMODE ? ".BMP" : "";
    if (std::strlen(used) + std::strlen(ext) > kNameLimit) return false;
    std::strcat(used, ext);
  }
  return fits;
}

// A loose name reads a file directly; any other name is looked up in the resource file opened in
// pictures.graphicsfile. The flag arguments are passed as they stand.
int drawpicture(const char* used, bool loose, int mode) {
  const int file = pictures.graphicsfile;
  switch (mode) {
    case PCXMODE: return loose ? kit::showpcx(used, 10) : kit::rscshowpcx(used, 10, file);
    case JPEGMODE: return loose ? kit::showjpeg(used, 2) : kit::rscshowjpeg(used, 2, file);
    case BMPMODE: return loose ? kit::showbmp(used, 2) : kit::rscshowbmp(used, 2, file);
    default: return 1;
  }
}

int loadpicture(const char* name, int page, int x, int y, int mode) {
  // A name too long for the loader, or a page that is not one of ours, draws
  // nothing and is reported as a file that cannot be opened.
  char used[kNameLimit + 1];
  bool loose = false;
  bool usable = picturename(name, mode, used, loose);
  if (page > FINALPAGE && page != REFRESHPAGE) usable = false;
  int result = 1;
  if (usable) {
    // A negative page and REFRESHPAGE both draw on page 0; other pages are drawn where they are.
    setactivepage(page < 0 || page == REFRESHPAGE ? 0 : page);
    kit::moveto(x, y);
    result = drawpicture(used, loose, mode);
    if (page < 0) dissolvein();
    if (page == REFRESHPAGE) states.refreshneeded = 1;
  }
  // This runs on every call, so a load that fails still leaves the colour table built.
  computecolours();
  // Logs `used` (name plus any extension added), even when nothing was drawn.
  if (result != 0) logtroublef("%s error = %d", used, result);
  return result;
}

void dissolvepage(int from, int to) {
  if (from < 0 || from > FINALPAGE || to < 0 || to > FINALPAGE) return;
  const int kw = kit::kPageWidth, kh = kit::kPageHeight;
  const int a = pages.kitpage[from], b = pages.kitpage[to];
  // If either page is not full size, the dissolve gives way to a single whole copy and one
  // present, and refreshneeded is not set.
  if (kit::pagewidth(a) != kw || kit::pageheight(a) != kh || kit::pagewidth(b) != kw || kit::pageheight(b) != kh) {
    kit::copypagewhole(a, b);
    setactivepage(to);
    presentpage();
    return;
  }
  // Read straight from page `from`: its pixels do not change while the
  // dissolve runs (a present puts back what it draws on page 0), and a page
  // dissolved onto itself stays as it is.
  const kit::Pixel* source = kit::pagepixels(a);
  // k takes the values 0,3,…,21, which are 0,3,6,1,4,7,2,5 mod 8. Each step therefore copies a
  // different eighth of the columns, and after 8 steps every pixel has been copied. Shifting by 3
  // per row turns the pattern into diagonals.
  for (int k = 0; k < 24; k += 3) {
    setactivepage(to);
    kit::Pixel* target = kit::pagepixels(b);
    for (int r = 0; r < kh; ++r) {
      const kit::Pixel* src = source + static_cast<std::size_t>(r) * kw;
      kit::Pixel* dst = target + static_cast<std::size_t>(r) * kw;
      // The +8 then %8 keeps the start column in 0–7 when k−3r is negative: k=0, r=1 gives 5, so
      // columns 5, 13, 21 and so on.
      for (int c = ((k - 3 * r) % 8 + 8) % 8; c < kw; c += 8) dst[c] = src[c];
    }
    presentpage();
  }
  states.refreshneeded = 1;
}

void dissolvein() {
  // Copies the picture just drawn on page 0 onto page 2, showing each step.
  dissolvepage(0, 2);
  pages.activepage = -1;
}

void dissolveout() { dissolvepage(2, 0); }
