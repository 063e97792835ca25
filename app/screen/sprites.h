#pragma once
// Sprites and the frame step: the block copy every screen moves figures
// with, the whole-page copy, the program's one random generator, rectangle
// overlap, the guide (the dinosaur on the menus and the tic-tac-toe board)
// and the frame step that fires the due event handlers and runs their actions.

#include <array>
#include <cstdint>

#include "screen/hotspots.h"

constexpr int ANIMATEDITEMS = 20;
constexpr int ANIMATIONTYPES = 20;
constexpr int PRESENTPAGE = 999;  // copyblock / copypage target: page 0, then present

// copyblock's results besides 1.
constexpr int COPY_INVERTED = -1;     // minx > maxx or miny > maxy
constexpr int COPY_CLIPPEDX = -2;     // nothing left after clipping in x
constexpr int COPY_CLIPPEDY = -3;     // nothing left in y, or a clipped copy from top row 0
constexpr int COPY_OUTSIDE = -4;      // target outside the page
constexpr int COPY_NARROW = -5;       // narrower than 2 pixels
constexpr int COPY_NOPAGE = -6;       // a page number that is not 0-8 (nor 999)

// One figure of the animation editor, moved by action 22; item i is shown
// and hit through hotspot 13 + i.
struct AnimatedItem {
  int x = 0, y = 0;
  int frame = 1;        // 1-6
  int type = 0;         // picture type, 0 = empty
  int orientation = 1;  // 1-3
  int flip = 0;         // 0 or 1
  int sound = 0;        // 1 = plays its type's sound now and then
  int left = 0, right = 0, top = 0, bottom = 0;  // the hotspot rectangle it carries
  int minx = 0, maxx = 0, miny = 0, maxy = 0;    // movement bounds
  int dx = 0, dy = 0;
};

struct AnimationType {
  int width = 0, height = 0;
  char soundname[32] = {};
};

struct SpriteState {
  std::uint32_t randomstate = 1;  // never reseeded: every run draws the same sequence

  // The guide.
  int bodypose = 1;      // 0-7
  int guideframe = 1;    // menus 1-4; tic-tac-toe 1-8 and 17-31
  int blink = 1;         // 1 eyes open, 2 closed
  int mainmenupose = 0;  // 1-6
  int wandtarget = 0;    // tic-tac-toe: the hotspot the wand's sparkle goes to

  // The animation editor's figures (1-20) and picture types (1-20).
  std::array<AnimatedItem, ANIMATEDITEMS + 1> items{};
  std::array<AnimationType, ANIMATIONTYPES + 1> types{};
  int animationplaying = 0;
};
extern SpriteState sprites;

int copyblock(int refresh, int minx, int maxx, int miny, int maxy, int x, int y, int sourcepage, int targetpage,
              int mode);
void copypage(int sourcepage, int targetpage);

// The next value of the generator, 0-32767.
int nextrandom();
// a + the next value mod (b - a + 1), the remainder as C takes it (never
// negative here); a when b = a - 1, where the modulus would be 0.
int randomrange(int a, int b);
int rectoverlap(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2);
int signof(int v);

void drawguide();
void guidepose();
void mainmenuguide(int slot);

// Runs the action of a handler that fired (slot 1-100).
void runaction(int slot);
void framestep();
// Milliseconds until the first handler that could fire in the current state
// and phase is due (0 when one is due now), at most `most`: how long an idle
// message loop may wait without making a handler late.
int msuntilfiring(int most);

// Per handler slot, the action of a quiet handler whose firings a still
// loop may sleep through (0: none).
using QuietHandlers = std::array<int, EVENTHANDLERS + 1>;
// msuntilfiring without the handlers whose firing could change nothing now
// (a still screen need not wake for them). Those due at or after `now` (the
// clock as the loop goes to sleep) are noted in `skipped`.
int msuntilchange(int most, std::uint32_t now, QuietHandlers& skipped);
// After the sleep: each noted handler whose due time passed before `now`
// is moved on by whole intervals past it, as though it had fired on time,
// idly, while the loop slept; it keeps its rhythm as the replay would.
void skipquietfirings(const QuietHandlers& skipped, std::uint32_t now);

void resetsprites();
