#pragma once
// Screen pages, scratch screens and image buffers. Every picture is composed
// on nine off-screen 800x600 pages of the kit; page 0 is the screen image.
// Scratch screens park whole copies of page 0 in "scratch1.sav" to
// "scratch5.sav" while pop-ups cover the screen; three image buffers hold
// regions copied off pages (bottom row first, 2 bytes a pixel).

#include <array>
#include <cstdint>

#include "kit/kit.h"

constexpr int FINALPAGE = 8;          // pages 0-8
constexpr int BUFFERSIZE = 2563201;   // bytes in each image buffer
constexpr int MAXSCRATCH = 5;

struct ScreenPages {
  std::array<int, FINALPAGE + 1> kitpage = {-1, -1, -1, -1, -1, -1, -1, -1, -1};  // kit page numbers
  int activepage = -1;                       // last page made active through setactivepage, -1 none
  int clipminx = 0, clipmaxx = 799, clipminy = 0, clipmaxy = 599;  // last setcliprect
  int scratchdepth = 0;
};
extern ScreenPages pages;

// One image buffer: BUFFERSIZE bytes, pixel-aligned.
struct ImageBuffer {
  kit::Pixel pixels[(BUFFERSIZE + 1) / 2];
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(pixels); }
};
extern std::array<ImageBuffer, 4> imagebuffers;  // 1-3; entry 0 unused

int allocatepages();
void setactivepage(int n);
void freepages();
void setcliprect(int minx, int maxx, int miny, int maxy);
void savescratch(int push);
void restorescratch(int pop);
int GetBuffer(int page, int buffer, int x, int y, int width, int height);

// Back to the start values (tests); allocates and frees nothing.
void resetpages();

// The kit call that makes a page active; tests put a counting one here.
extern void (*selectkitpage)(int kitpage);
