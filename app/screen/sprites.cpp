#include "screen/sprites.h"

#include <algorithm>
#include <cstdio>

#include "screen/buttons.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/states.h"
#include "sound/sound.h"

SpriteState sprites;

namespace {

bool ourpage(int page) { return page >= 0 && page <= FINALPAGE; }

EventHandler* handlerof(int slot) {
  if (slot < 1 || slot > EVENTHANDLERS) return nullptr;
  return &hotspotstate.handlers[slot];
}

// Three successive draws above 99: a 1-in-a-million event that makes the
// guide blink or wave. The draws stop at the first that fails.
bool rarechance() { return randomrange(1, 100) > 99 && randomrange(1, 100) > 99 && randomrange(1, 100) > 99; }

}  // namespace

// ---- copies ----

int copyblock(int refresh, int minx, int maxx, int miny, int maxy, int x, int y, int sourcepage, int targetpage,
              int mode) {
  if (minx > maxx || miny > maxy) return COPY_INVERTED;
  int w = maxx - minx, h = maxy - miny;
  if (x + w > 799) w = 799 - x;
  if (w < 1) return COPY_NARROW;  // a block one pixel wide is never copied
  if (x + w < 0 || x + w > 799 || y - h < 0 || y - h > 599) return COPY_OUTSIDE;
  if (mode == 2 || mode == 3) {
    const int cminx = pages.clipminx, cmaxx = pages.clipmaxx, cminy = pages.clipminy, cmaxy = pages.clipmaxy;
    if (x + w > cmaxx) w = cmaxx - x;
    if (x < cminx) x = cminx;  // the block moves rather than being cut on the left
    if (w < 1) return COPY_CLIPPEDX;
    if (y > cmaxy) y = cmaxy;
    if (y - h < cminy) h = y - cminy;
    if (miny < 1 || h < 1) return COPY_CLIPPEDY;
  }
  if ((sourcepage != PRESENTPAGE && !ourpage(sourcepage)) || (targetpage != PRESENTPAGE && !ourpage(targetpage)))
    return COPY_NOPAGE;
  if (refresh == 1) states.refreshneeded = 1;
  if (sourcepage == PRESENTPAGE) return 1;
  const int from = pages.kitpage[sourcepage];
  if (targetpage == PRESENTPAGE) {
    if (sourcepage != 0) kit::copyrect(minx, minx + w, maxy - h, maxy, x, y, from, pages.kitpage[0]);
    present();
    return 1;
  }
  const int to = pages.kitpage[targetpage];
  switch (mode) {
    case 0: kit::copyrect(minx, maxx, miny, maxy, x, y, from, to); break;
    case 1: kit::copyrecttrans(minx, maxx, miny, maxy, x, y, from, to); break;
    case 2: kit::copyrect(minx, minx + w, maxy - h, maxy, x, y, from, to); break;
    case 3: kit::copyrecttrans(minx, minx + w, maxy - h, maxy, x, y, from, to); break;
    default: break;
  }
  return 1;
}

void copypage(int sourcepage, int targetpage) {
  if (targetpage == PRESENTPAGE) {
    present();
    return;
  }
  if (!ourpage(sourcepage) || !ourpage(targetpage)) return;
  kit::copypagewhole(pages.kitpage[sourcepage], pages.kitpage[targetpage]);
}

// ---- numbers ----

int nextrandom() {
  sprites.randomstate = sprites.randomstate * 214013u + 2531011u;
  return static_cast<int>((sprites.randomstate >> 16) & 0x7FFF);
}

int randomrange(int a, int b) {
  int r = nextrandom();
  long long span = static_cast<long long>(b) - a + 1;
  if (span == 0) return a;  // b = a - 1 would divide by zero
  return static_cast<int>(a + r % span);  // b further below a: a + r mod the negative span, as C takes it
}

int rectoverlap(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2) {
  if (ax2 <= bx1 || ax1 >= bx2 || ay2 <= by1 || ay1 >= by2) return 0;
  return 1;
}

int signof(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// ---- the guide ----

namespace {

struct Point {
  int x, y;
};

Point bodyplace(int state) {
  switch (state) {
    case 200: return {438, 112};
    case 400: return {359, 114};
    case 301: return {629, 56};
    default: return {374, 100};
  }
}

Point bodysource(int pose) {
  switch (pose) {
    case 2: return {186, 221};
    case 3: return {317, 221};
    case 4: return {448, 221};
    case 5: return {186, 348};
    case 6: return {448, 348};
    case 7: return {579, 348};
    default: return {186, 348};
  }
}

Point armsource(int frame) {
  switch (frame) {
    case 2: return {186, 1};
    case 3: return {371, 1};
    case 4: return {1, 221};
    default: return {1, 1};
  }
}

Point armplace(int state) {
  switch (state) {
    case 200: return {280, 196};
    case 400: return {201, 198};
    default: return {216, 184};
  }
}

Point eyeplace(int state) {
  switch (state) {
    case 200: return {430, 448};
    case 400: return {351, 450};
    case 301: return {621, 392};
    default: return {366, 436};
  }
}

// A w x h picture from (sx, sy) of a page, transparent, lower-left corner at (x, y + h).
void guidepicture(int page, int sx, int sy, int w, int h, int x, int y) {
  copyblock(0, sx, sx + w, sy, sy + h, x, y + h, page, 0, 1);
}

// The tic-tac-toe guide's own frames (pages 1 and 7).
void boardguide() {
  int f = sprites.guideframe;
  if (f >= 1 && f <= 4) {
    static const int sx[] = {1, 191, 381, 571};
    guidepicture(1, sx[f - 1], 1, 182, 315, 471, 169);
  } else if (f == 6) {
    guidepicture(1, 311, 319, 305, 128, 357, 166);
  } else if (f == 7) {
    guidepicture(1, 1, 453, 305, 128, 350, 138);
  } else if (f == 8) {
    guidepicture(1, 308, 453, 305, 128, 355, 138);
  } else if (f >= 17 && f <= 31) {
    bool marked = false;
    int sparkle = 0;
    if (f > 26) {
      f -= 5;
      marked = true;
    }
    if (f > 21) {
      sparkle = f - 21;
      f = 21;
    }
    sprites.guideframe = f;
    switch (f) {
      case 17: guidepicture(7, 0, 0, 115, 280, 539, 173); break;
      case 18: guidepicture(7, 115, 0, 238, 280, 417, 39); break;
      case 19: guidepicture(7, 353, 0, 238, 280, 417, 39); break;
      case 20: guidepicture(7, 0, 280, 238, 280, 417, 39); break;
      default: guidepicture(7, 476, 280, 238, 280, 417, 39); break;
    }
    if (sparkle > 0) {
      Point at = {450, 75};
      int t = sprites.wandtarget;
      if (marked && t >= 1 && t < TOTALHOTSPOTS)
        at = {hotspotstate.hotspots[t].left + 50, hotspotstate.hotspots[t].top + 25};
      guidepicture(7, 591, 50 * (sparkle - 1), 50, 50, at.x, at.y);
    }
  }
}

}  // namespace

void drawguide() {
  const int state = topstate();
  if (state != 301) copyblock(1, 146, 565, 81, 537, 146, 537, 7, 0, 0);
  Point body = bodyplace(state);
  Point src = bodysource(sprites.bodypose);
  guidepicture(3, src.x, src.y, 129, 125, body.x, body.y);
  if (state != 301) {
    Point arm = armsource(sprites.guideframe);
    Point at = armplace(state);
    guidepicture(3, arm.x, arm.y, 182, 218, at.x, at.y);
  } else {
    boardguide();
  }
  Point eyes = eyeplace(state);
  guidepicture(3, sprites.blink == 2 ? 74 : 1, 441, 70, 82, eyes.x, eyes.y);
}

namespace {
// The screens that show the guide; its pose changes nowhere else.
bool guidescreen(int state) { return state == 200 || state == 300 || state == 301 || state == 400; }
}  // namespace

void guidepose() {
  const int state = topstate();
  if (!guidescreen(state)) return;
  const int body = sprites.bodypose, frame = sprites.guideframe, blink = sprites.blink;
  if (randomrange(1, 100) > 50) sprites.bodypose = randomrange(1, 6);
  if (rarechance()) sprites.blink = randomrange(1, 2);
  // The guide turns to the button under the pointer.
  switch (input.currenthotspot) {
    case 5: sprites.guideframe = sprites.bodypose = 4; break;
    case 6: sprites.guideframe = sprites.bodypose = 3; break;
    case 7: sprites.guideframe = sprites.bodypose = 2; break;
    default: break;
  }
  if (body != sprites.bodypose || frame != sprites.guideframe || blink != sprites.blink) refreshscreen();
}

void mainmenuguide(int slot) {
  int p = randomrange(1, 6);
  switch (input.currenthotspot) {
    case 5: p = 3; break;
    case 7: p = 4; break;
    case 6: p = 2; break;
    default: break;
  }
  static const int lefts[] = {1, 1, 1, 139, 277, 415, 553};
  const int left = lefts[p];
  if (sprites.mainmenupose == 6 && p == 6) sprites.mainmenupose = 5;  // pose 6 is drawn again
  if (p != sprites.mainmenupose) {
    copyblock(1, 477, 619, 362, 432, 477, 432, 2, 0, 0);
    copyblock(0, left, left + 136, 1, 61, 477, 426, 3, 0, 1);
    sprites.mainmenupose = p;
  }
  if (rarechance()) {
    if (randomrange(1, 10) > 5) copyblock(1, 1, 161, 65, 158, 475, 598, 3, 0, 1);
    else copyblock(1, 163, 323, 65, 158, 475, 598, 3, 0, 1);
  }
  // Pose 6 shows for one pass only.
  if (EventHandler* e = handlerof(slot); e && sprites.mainmenupose == 6)
    e->due = static_cast<int>(input.clockstamp + 3);
}

// ---- the frame step ----

namespace {

void questionpose(int slot) {
  EventHandler* e = handlerof(slot);
  e->interval = 270;
  sprites.bodypose = randomrange(0, 6);
  states.refreshneeded = 1;
}

// The actions of the framework itself; the screens register their own.
[[maybe_unused]] const bool registered =
                        registeraction(ACTION_GUIDEPOSE, [](int) { guidepose(); }) &&
                        registeraction(ACTION_QUESTIONPOSE, questionpose) &&
                        registeraction(ACTION_HOVER, [](int) { hovercountdownstep(); });

}  // namespace

void runaction(int slot) {
  const EventHandler* e = handlerof(slot);
  if (!e) return;
  if (ActionRoutine run = findaction(e->action)) run(slot);
}

void framestep() {
  for (int s = 1; s <= EVENTHANDLERS; ++s)
    if (handlerfires(s)) runaction(s);
}

namespace {

// The handler would fire now in the top state and its phase.
bool mayfire(const EventHandler& e, int top, int phase) {
  return e.action != 0 && (e.ownerstate == 0 || e.ownerstate == top) && (e.phase == 0 || e.phase == phase);
}

// The two start-up handlers run on every screen, but firing changes nothing
// (not even a random draw) where the guide is not shown, or while the
// hover countdown has run out and no balloon waits to be shown.
bool quiet(const EventHandler& e, int top) {
  if (e.action == ACTION_GUIDEPOSE) return !guidescreen(top);
  if (e.action == ACTION_HOVER) return hoverstepidle();
  return false;
}

}  // namespace

int msuntilfiring(int most) {
  const int top = topstate();
  const int phase = staterecord(top).phase;
  long long wait = most;
  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    const EventHandler& e = hotspotstate.handlers[s];
    if (!mayfire(e, top, phase)) continue;
    wait = std::min(wait, static_cast<long long>(static_cast<std::uint32_t>(e.due)) - input.clockstamp);
  }
  return static_cast<int>(std::max(wait, 0LL));
}

int msuntilchange(int most, std::uint32_t now, QuietHandlers& skipped) {
  skipped = QuietHandlers{};
  const int top = topstate();
  const int phase = staterecord(top).phase;
  long long wait = most;
  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    const EventHandler& e = hotspotstate.handlers[s];
    if (!mayfire(e, top, phase)) continue;
    if (input.waitingflag && !e.whilewaiting) continue;  // cannot fire at all
    if (quiet(e, top)) {
      // Only firings still to come: an overdue one fires on the next pass.
      if (static_cast<std::int32_t>(static_cast<std::uint32_t>(e.due) - now) >= 0 && e.interval > 0)
        skipped[static_cast<std::size_t>(s)] = e.action;
      continue;
    }
    wait = std::min(wait, static_cast<long long>(static_cast<std::uint32_t>(e.due)) - input.clockstamp);
  }
  return static_cast<int>(std::max(wait, 0LL));
}

void skipquietfirings(const QuietHandlers& skipped, std::uint32_t now) {
  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    EventHandler& e = hotspotstate.handlers[s];
    if (skipped[static_cast<std::size_t>(s)] == 0 || e.action != skipped[static_cast<std::size_t>(s)]) continue;
    const std::uint32_t due = static_cast<std::uint32_t>(e.due);
    const std::uint32_t late = now - due;
    // Due before now (a firing at now itself is left to the next pass).
    if (late == 0 || static_cast<std::int32_t>(late) < 0) continue;
    const std::uint32_t interval = static_cast<std::uint32_t>(e.interval);
    e.due = static_cast<int>(due + (late / interval + (late % interval ? 1 : 0)) * interval);
  }
}

void resetsprites() { sprites = SpriteState{}; }
