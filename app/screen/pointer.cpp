/*
 * Tracks the pointer and presents page 0 with overlays on top of it. pollpointerat records the
 * position, finds the hotspot under it and sets the pointer shape. When the position, hotspot or
 * shape changed, it calls present. present draws the brush preview, the hover balloon and the
 * pointer onto page 0, saving what each covers, copies the page to the display, then puts the
 * saved areas back in reverse order, leaving page 0 as it was. The hover countdown, reset on every
 * move, decides when the balloon appears.
 */
#include "screen/pointer.h"

#include <algorithm>
#include <cstdio>

#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/sheets.h"
#include "screen/states.h"
#include "screen/text.h"
#include "win/win.h"

PointerFields pointer;

namespace {

// What the brush preview covers is kept while it is drawn: the brush's own
// rectangle cut to the tool's canvas and the page, at most a whole page.
std::array<kit::Pixel, 800 * 600> canvassave;
// The default box has max below min, which means nothing is saved.
struct SavedBox {
  int minx = 0, maxx = -1, miny = 0, maxy = -1;
} brushbox;

const Hotspot* hotspotof(int n) {
  // 0 and out-of-range numbers mean no hotspot.
  if (n < 1 || n >= TOTALHOTSPOTS) return nullptr;
  return &hotspotstate.hotspots[n];
}

void wholepageclip() { setcliprect(0, 799, 0, 599); }

// ---- brush preview ----

bool brushshown() {
  // A canvas hotspot of 0 shows the brush over every hotspot, and over none.
  return pointer.brushpreview && (input.currenthotspot == pointer.canvashotspot || pointer.canvashotspot == 0);
}

void drawbrush() {
  setactivepage(0);
  // The box is cleared first, so removebrush does nothing when the draw below returns early.
  brushbox = SavedBox{};
  int w = pointer.brushwidth, h = pointer.brushheight;
  // A brush that does not fit the image buffer is not drawn.
  if (w < 1 || h < 1 || static_cast<long>(w) * h > static_cast<long>(sizeof imagebuffers[3].pixels / 2)) return;
  // Columns pointerx .. pointerx + w - 1, rows pointery + 1 .. pointery + h,
  // cut to the canvas and the page: exactly what the draw below can touch.
  SavedBox b{std::max({pointer.pointerx, pointer.brushminx, 0}),
             std::min({pointer.pointerx + w - 1, pointer.brushmaxx, 799}),
             std::max({pointer.pointery + 1, pointer.brushminy, 0}),
             std::min({pointer.pointery + h, pointer.brushmaxy, 599})};
  if (b.minx > b.maxx || b.miny > b.maxy) return;
  brushbox = b;
  // Saved before drawing, so removebrush can put the canvas back. For example, pointerx 780 with w
  // 40 saves columns 780–799 only.
  kit::getrect(canvassave.data(), b.minx, b.maxx, b.miny, b.maxy);
  // The brush is clipped to the tool's canvas; the clip then goes back to the whole page for the
  // other overlays.
  setcliprect(pointer.brushminx, pointer.brushmaxx, pointer.brushminy, pointer.brushmaxy);
  kit::moveto(pointer.pointerx, pointer.pointery + h);
  kit::putimagetransclip(imagebuffers[3].pixels, w, h);
  wholepageclip();
}

void removebrush() {
  if (brushbox.minx > brushbox.maxx || brushbox.miny > brushbox.maxy) return;
  setactivepage(0);
  kit::putrect(canvassave.data(), brushbox.minx, brushbox.maxx, brushbox.miny, brushbox.maxy);
}

// ---- balloon ----

void drawballoon() {
  // The balloon font is selected before the text is wrapped and drawn.
  kit::fontselect(kitfontof(1));
  BalloonPlace b = balloonplace(pointer.pointerx, pointer.pointery);
  pointer.balloonleft = b.left;
  pointer.balloonright = b.right;
  pointer.balloontop = b.top;
  pointer.balloonbottom = b.bottom;
  setactivepage(0);
  // The area under the balloon is saved before drawing, for removeballoon.
  kit::getrect(pointer.balloonsave.data(), b.left, b.right, b.top, b.bottom);
  kit::moveto(b.left, b.bottom);
  kit::putimagetrans(sheets.balloons[b.picture].data(), BALLOONW, BALLOONH);

  const Hotspot* h = hotspotof(input.currenthotspot);
  std::snprintf(textstate.wrapsource, sizeof textstate.wrapsource, "%s", h ? h->hovertext : "");
  int n = wraptext(BALLOONTEXTWIDTH, 2);
  // Centres the text vertically: with bottom 300, one line starts at 255, two at 245, three or
  // more at 235.
  int y = b.bottom - 65 + (n == 1 ? 20 : n == 2 ? 10 : 0);
  drawlines(1, n, b.left + 20, y, pictures.colours.black, 2, 0);
  // present clears refreshneeded before drawing, so while a balloon is shown this sets it again on
  // every present, which keeps refreshing going.
  states.refreshneeded = 1;
}

void removeballoon() {
  setactivepage(0);
  kit::putrect(pointer.balloonsave.data(), pointer.balloonleft, pointer.balloonright, pointer.balloontop,
               pointer.balloonbottom);
  states.refreshneeded = 1;
}

// ---- the drawn pointer ----

void drawpointer() {
  PointerArea a = pointerarea(pointer.pointerx, pointer.pointery);
  pointer.saveleft = a.left;
  pointer.savebottom = a.bottom;
  pointer.savewidth = a.width;
  pointer.saveheight = a.height;
  setactivepage(0);
  if (a.width > 0 && a.height > 0) {
    kit::moveto(a.left, a.bottom);
    // Saves only the part of the pointer that is on the page; width or height 0 saves nothing, and
    // removepointer then skips.
    kit::getimage(pointer.pointersave.data(), a.width, a.height);
  }
  // Clamped again here, since currentshape can be set directly without setpointershape.
  int shape = std::clamp(pointer.currentshape, 0, POINTERSHAPES - 1);
  wholepageclip();
  kit::moveto(pointer.pointerx, pointer.pointery + POINTERH);
  kit::putimagetransclip(sheets.pointershapes[shape].data(), POINTERW, POINTERH);
}

void removepointer() {
  if (pointer.savewidth < 1 || pointer.saveheight < 1) return;
  setactivepage(0);
  kit::moveto(pointer.saveleft, pointer.savebottom);
  kit::putimage(pointer.pointersave.data(), pointer.savewidth, pointer.saveheight);
}

}  // namespace

ShapeOffset shapeoffset(int shape) {
  switch (shape) {
    // Only shapes 1, 6, 10 and 13 have an offset; every other shape clicks at the pointer
    // position.
    case 1: return {11, 0};
    case 6: return {4, 28};
    case 10: return {16, 15};
    case 13: return {5, 31};
    default: return {0, 0};
  }
}

BalloonPlace balloonplace(int px, int py) {
  BalloonPlace b;
  b.left = px + 16;
  b.right = b.left + BALLOONW;
  b.bottom = py;
  b.top = py - BALLOONH;
  if (py > 593) {
    b.bottom = 593;
    b.top = 513;
  }
  // At px 642 the right edge would be 658 + 133 = 791. The balloon then flips to the pointer's
  // left: right 642, left 509, picture 2. At px 799 the right edge is held at 790.
  if (b.right > 790) {
    b.right = std::min(px, 790);
    b.left = b.right - BALLOONW;
    b.picture = 2;
  }
  // Checked last, so a pointer at (−1, −1) gets top 1 and bottom 81 instead of −81 and −1.
  if (b.top < 1) {
    b.top = 1;
    b.bottom = 81;
  }
  return b;
}

// The rectangle the pointer picture covers (columns px to px + 31, rows
// py + 1 to py + 31), cut to the page, so that what is put back is exactly
// what the pointer covered, also at the page's top and left edges.
PointerArea pointerarea(int px, int py) {
  int left = std::max(px, 0);
  // px 790 gives right 800 and width 10; px −1 gives left 0 and width 31.
  int right = std::min(px + POINTERW, 800);  // one past the last column
  int top = std::max(py + 1, 0);
  int bottom = std::min(py + POINTERH, 599);
  PointerArea a;
  a.left = left;
  a.bottom = bottom;
  a.width = std::max(right - left, 0);
  a.height = std::max(bottom - top + 1, 0);
  return a;
}

void setpointershape(int shape) {
  // The shape is compared before it is clamped. While the pointer is hidden, the shape and its
  // offset stay as they are.
  if (shape == pointer.currentshape || pointer.pointerhidden) return;
  shape = std::clamp(shape, 0, POINTERSHAPES - 1);
  pointer.currentshape = shape;
  ShapeOffset o = shapeoffset(shape);
  pointer.offsetx = o.dx;
  pointer.offsety = o.dy;
}

void resethover() {
  pointer.hovercountdown = HOVERSTART;
  pointer.hovershown = 0;
}

void pollpointer() {
  int x = -1, y = -1;
  win::pointerposition(x, y);
  pollpointerat(x, y);
}

void pollpointerat(int x, int y) {
  // Any position off the page becomes (−1, −1), the same as being outside the window.
  if (x < 0 || x >= 800 || y < 0 || y >= 600) x = y = -1;
  int hotspotbefore = input.currenthotspot;
  int shapebefore = pointer.currentshape;
  pointer.pointermoved = 0;
  if (x != pointer.pointerx || y != pointer.pointery) {
    // A move restarts the hover countdown and takes down any balloon.
    resethover();
    pointer.pointerx = x;
    pointer.pointery = y;
    pointer.pointermoved = 1;
  }
  // The hotspot is looked up on every poll, not only after a move, so hotspots that change under a
  // resting pointer are picked up.
  int n = hotspotat(pointer.pointerx, pointer.pointery);
  input.currenthotspot = n;
  setpointershape(n ? hotspotstate.hotspots[n].pointershape : 0);
  if (input.currenthotspot != hotspotbefore) drawhotspots();
  // A poll with no change presents nothing.
  if (pointer.currentshape != shapebefore || pointer.pointermoved || input.currenthotspot != hotspotbefore) present();
}

void pollinput() {
  // The queue is only looked at: the window procedure still gets these.
  if (win::peekmessagetype(win::WM_LBUTTONUP)) {
    input.leftheld = 0;
    input.paintheld = 0;
  }
  if (win::peekmessagetype(win::WM_LBUTTONDOWN)) {
    input.leftheld = 1;
    input.paintheld = 1;
  }
  // When hotkeyroute returns true, the pointer is not polled on this call.
  if (hotkeyroute()) return;
  pollpointer();
}

void present() {
  // Cleared before the overlays are drawn, so drawballoon can set it again.
  states.refreshneeded = 0;
  const bool brush = brushshown();
  const bool balloon = pointer.hovershown != 0;
  const bool drawn = pointer.pointerhidden == 0;
  if (brush) drawbrush();
  if (balloon) drawballoon();
  if (drawn) drawpointer();
  setactivepage(0);
  kit::copytodisplay(0, 799, 0, 599, 0, 599);
  // Removal runs in the reverse order of drawing, so each saved area goes back under the overlays
  // that were drawn before it.
  if (drawn) removepointer();
  if (balloon) removeballoon();
  if (brush) removebrush();
}

void hovercountdownstep() {
  pointer.hovercountdown -= 1;
  // With HOVERSTART 3, the third step reaches 0 and the balloon can show; the count then stays at
  // 0.
  if (pointer.hovercountdown >= 1) return;
  pointer.hovercountdown = 0;
  const Hotspot* h = hotspotof(input.currenthotspot);
  // The balloon appears once, and only over a hotspot with non-empty hover text.
  if (pointer.hovershown == 0 && h && h->hovertext[0]) {
    pointer.hovershown = 1;
    states.refreshneeded = 1;
  }
}

bool hoverstepidle() {
  if (pointer.hovercountdown != 0) return false;
  const Hotspot* h = hotspotof(input.currenthotspot);
  return pointer.hovershown != 0 || !h || !h->hovertext[0];
}

void resetpointer() { pointer = PointerFields{}; }
