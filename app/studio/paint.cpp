// The painting step of every drawing tool, run once a pass while a button
// is held on the canvas (and once more when a shape is released or a key is
// typed with the text tool), and the brush operations.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/trouble.h"
#include "core/popups.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sheets.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "studio/drawing.h"

namespace {

constexpr int kMinX = 0, kMaxX = 739, kMinY = 45, kMaxY = 555;  // the canvas
constexpr kit::Pixel kBucketSkip = 0x2104;  // red, green and blue 32: the bucket leaves it alone

// The kit keeps a clipping rectangle per page: a page is made active first,
// then clipped to the canvas; the step ends with page 0 and the drawing
// layer clipped to the whole page again.
void canvasclip() { setcliprect(kMinX, kMaxX, kMinY, kMaxY); }
void pageclip() { setcliprect(0, 799, 0, 599); }
void drawon(int page) {
  setactivepage(page);
  canvasclip();
}
void unclip() {
  for (int page : {0, drawinglayer()}) {
    setactivepage(page);
    pageclip();
  }
}

kit::Pixel colourofslot(int slot) { return slot >= 0 && slot < 32 ? pictures.drawingcolours[slot] : 0; }

struct Drag {
  int sx, sy, px, py, minx, maxx, miny, maxy;
};

Drag dragto(int px, int py) {
  Drag d{studio.shapestartx, studio.shapestarty, px, py, 0, 0, 0, 0};
  d.minx = std::min(d.sx, d.px), d.maxx = std::max(d.sx, d.px);
  d.miny = std::min(d.sy, d.py), d.maxy = std::max(d.sy, d.py);
  return d;
}

// The preview last put on page 0, so that a still pointer is not shown again.
int previewx = -1, previewy = -1;

bool insidecanvas(const Drag& d) { return d.maxx <= kMaxX && d.maxy <= kMaxY && d.minx >= kMinX && d.miny >= kMinY; }

// One shape on the active page, in the current colour.
void drawshape(int tool, const Drag& d, int s) {
  switch (tool) {
    case TOOL_LINE:
      for (int i = 0; i <= s; ++i) {
        kit::moveto(d.sx + i, d.sy + i);
        kit::lineto(d.px + i, d.py + i);
      }
      break;
    case TOOL_GETBRUSH:
    case TOOL_SIZEBRUSH:
      kit::boxdepth(d.minx, d.maxx, d.miny, d.maxy, 1, 1);
      break;
    case TOOL_SPIRAL:
      for (int i = s - 20; i <= s + 20; i += 2) {
        kit::moveto(d.sx, d.sy);
        kit::lineto(d.px + i, d.py + i);
      }
      break;
    case TOOL_FILLEDSQUARE:
      if (d.minx == d.maxx || d.miny == d.maxy) {
        kit::moveto(d.minx, d.miny);
        kit::lineto(d.maxx, d.maxy);
      } else {
        kit::fillrect(d.minx, d.maxx, d.miny, d.maxy);
      }
      break;
    case TOOL_SQUARE: {
      const int t = d.maxx - d.minx > s && d.maxy - d.miny > s ? s : 1;
      kit::boxdepth(d.minx, d.maxx, d.miny, d.maxy, t, t);
      break;
    }
    case TOOL_FILLEDCIRCLE: {
      // Radii are horizontal distances: a vertical drag has radius 0 and
      // draws nothing (the kit would draw one pixel).
      const int r = std::abs(d.sx - d.px);
      if (!insidecanvas(d) || r < 1) break;
      kit::moveto(d.sx, d.sy);
      kit::circlefilled(r);
      break;
    }
    case TOOL_CIRCLE: {
      if (!insidecanvas(d)) break;
      const int r = d.maxx - d.minx;
      kit::moveto(d.sx, d.sy);
      for (int k = r; k >= r - s && k >= 1; --k) kit::circle(k);
      break;
    }
    case TOOL_ELLIPSE: {
      if (!insidecanvas(d)) break;
      const int r = d.maxx - d.minx;
      const int rx = std::abs(d.sx - d.px), ry = std::abs(d.sy - d.py);
      kit::moveto(d.sx, d.sy);
      for (int i = r; i >= r - s; --i)
        if (rx + i >= 1) kit::ellipse(rx + i, ry);
      break;
    }
    case TOOL_FILLEDELLIPSE: {
      if (!insidecanvas(d)) break;
      const int rx = std::abs(d.sx - d.px), ry = std::abs(d.sy - d.py);
      if (rx < 1 && ry < 1) break;
      kit::moveto(d.sx, d.sy);
      kit::ellipsefilled(rx, ry);
      break;
    }
    default: break;
  }
}

constexpr long kBrushMax = static_cast<long>(sizeof imagebuffers[1].pixels / sizeof(kit::Pixel));

// "Get Brush" on release: the inside of the outline, from the drawing layer
// only. A drag without an inside takes no brush.
void takebrush(const Drag& d) {
  const int w = d.maxx - d.minx - 1, h = d.maxy - d.miny - 1;
  if (w < 1 || h < 1) return;
  if (!GetBuffer(drawinglayer(), 3, d.minx + 1, d.maxy - 1, w, h)) return;
  pointer.brushwidth = w;
  pointer.brushheight = h;
  pointer.brushpreview = 1;
  showbrush();
}

// "Size Brush" on release: the brush scaled to the drag rectangle. A drag
// without width or height leaves the brush as it was.
void sizebrush(const Drag& d) {
  const int w = d.maxx - d.minx, h = d.maxy - d.miny;
  const int bw = pointer.brushwidth, bh = pointer.brushheight;
  if (w < 1 || h < 1 || bw < 1 || bh < 1 || static_cast<long>(w) * h > kBrushMax ||
      static_cast<long>(bw) * bh > kBrushMax)
    return;
  kit::scaleimage(imagebuffers[3].pixels, imagebuffers[1].pixels, bw, bh, w, h);
  std::memcpy(imagebuffers[3].pixels, imagebuffers[1].pixels, sizeof(kit::Pixel) * w * h);
  pointer.brushwidth = w;
  pointer.brushheight = h;
  studio.brushready = 1;
  pointer.brushpreview = 1;
  showbrush();
}

void tail() {
  if (input.shapeunderway == 1 && studio.currenttool != TOOL_GETBRUSH) {
    drawon(0);
    kit::moveto(studio.shapestartx, studio.shapestarty + 16);
    kit::putimagetransclip(sheets.smallmark.data(), 16, 16);
  }
  unclip();
}

void freehand(int tool) {
  drawon(drawinglayer());
  if (tool == TOOL_ERASE || tool == TOOL_BIGERASE) {
    kit::setcolour(0);
    studio.worksize = tool == TOOL_ERASE ? 10 : 30;
  }
  const int x = pointer.pointerx, y = pointer.pointery, s = studio.worksize;
  if (x + s > kMaxX || y + s > kMaxY || x < 0 || x > 734 || y < kMinY || y > kMaxY) return;
  int r = s / 2;
  r = std::min({r, kMaxX - x, kMaxY - y});
  if (r < 1) return;
  kit::moveto(x + r, y + r);
  kit::circlefilled(2 * r);
  refreshscreen();
  tail();
}

void shapes(int tool) {
  if (input.strokestarted == 0) {
    studio.shapestartx = pointer.pointerx;
    studio.shapestarty = pointer.pointery;
    input.strokestarted = 1;
  }
  int px = pointer.pointerx, py = pointer.pointery;
  // Let go off the page (in the bars beside the picture on a wide screen,
  // where the pointer reads -1): the shape lands where its preview showed it.
  if (input.shapeunderway == 0 && px < 0 && previewx >= 0) px = previewx, py = previewy;
  const Drag d = dragto(px, py);
  if (input.shapeunderway == 1) {
    restorecanvas();
    drawon(0);
    drawshape(tool, d, studio.worksize);
    tail();
    // The preview is shown at once when it moved; a still pointer is not
    // shown again.
    if (d.px != previewx || d.py != previewy) {
      previewx = d.px, previewy = d.py;
      present();
    }
    return;
  }
  previewx = previewy = -1;
  if (tool == TOOL_SIZEBRUSH) {
    sizebrush(d);
  } else if (tool == TOOL_GETBRUSH) {
    takebrush(d);
  } else {
    drawon(drawinglayer());
    drawshape(tool, d, studio.worksize);
  }
  tail();
}

void stampbrush() {
  input.shapeunderway = 0;
  input.paintheld = 0;
  if (input.clickx == 0 && input.clicky == 0) {
    unclip();
    return;
  }
  drawon(drawinglayer());
  if (pointer.brushpreview == 1 && studio.brushready == 1) {
    const int w = pointer.brushwidth, h = pointer.brushheight;
    if (w >= 1 && h >= 1 && static_cast<long>(w) * h <= kBrushMax) {
      // Where the preview shows it: its top-left corner at the pointer.
      kit::moveto(pointer.pointerx, pointer.pointery + h);
      kit::putimagetransclip(imagebuffers[3].pixels, w, h);
    }
    unclip();
    refreshscreen();
  }
  tail();
}

void bucket() {
  input.shapeunderway = 0;
  input.paintheld = 0;
  const int x = input.clickx, y = std::min(input.clicky, kMaxY);
  drawon(drawinglayer());
  if (kit::getpixel(x, y) != kBucketSkip) {
    playsoundnumber(47, 0);
    kit::floodfill(x, y);
    refreshscreen();
  }
  tail();
}

void spray() {
  drawon(drawinglayer());
  const int x = pointer.pointerx, y = pointer.pointery, r = 5 * studio.worksize;
  kit::moveto(x, y);
  kit::circlefilled(r);
  kit::setcolour(0);
  for (int py = y - r; py <= y + r; ++py)
    for (int px = x - r; px <= x + r; ++px)
      if (nextrandom() % 4 >= 2) kit::setpixel(px, py);
  refreshscreen();
  tail();
}

// A picked colour always paints: the empty value of the drawing layer (and
// the grey the screens use for black) become the darkest value that paints.
kit::Pixel paintable(kit::Pixel v) {
  if (v == 0 || v == pictures.colours.grey30) return kit::colourvalue(8, 4, 8);
  return v;
}

void dropper() {
  input.shapeunderway = 0;
  setactivepage(0);
  playsoundnumber(51, 0);
  const kit::Pixel v = kit::getpixel(pointer.pointerx, pointer.pointery);
  if (input.leftheld) {
    pictures.drawingcolours[30] = paintable(v);
    studio.leftcolour = 30;
  }
  if (input.rightheld) {
    pictures.drawingcolours[31] = paintable(v);
    studio.rightcolour = 31;
  }
  hotspotstate.hotspots[CANVASHOTSPOT].pointershape = 2;
  studio.currenttool = TOOL_CRAYON;
  setpointershape(2);
  drawfontsample();
  tail();
}

void text() {
  input.shapeunderway = 0;
  if (input.leftheld) {
    studio.textx = pointer.pointerx;
    studio.texty = pointer.pointery;
    return;
  }
  char* key = keyboard.keytext;
  // "`" is the key code of Escape, not a character: it writes nothing (the
  // Quit question takes it).
  if (!std::strcmp(key, "`")) key[0] = 0;
  if (!key[0]) return;
  playsoundnumber(50, 0);
  const FontEntry& f = textstate.fonts[6];
  if (!std::strcmp(key, "~") || !std::strcmp(key, "]")) {
    studio.texty += f.height;
    studio.typingstart = studio.oopscounter;
  } else if (!std::strcmp(key, "[")) {
    studio.texty -= f.height;
    studio.typingstart = studio.oopscounter;
  } else if (!std::strcmp(key, "}")) {
    studio.textx += f.width;
    studio.typingstart = studio.oopscounter;
  } else if (!std::strcmp(key, "{")) {
    studio.textx -= f.width;
    studio.typingstart = studio.oopscounter;
  } else if (!std::strcmp(key, "/")) {
    logtroublef("oopscounter=%d tooltext=%d", studio.oopscounter, studio.typingstart);
    if (studio.oopscounter > studio.typingstart) {
      undooops();
      studio.textx -= f.width;
    }
  } else {
    studio.textx = std::clamp(studio.textx, kMinX, kMaxX);
    studio.texty = std::clamp(studio.texty, kMinY, kMaxY);
    saveoops();
    drawon(drawinglayer());
    drawtext(1, 1, key, studio.textx, studio.texty, 6, colourofslot(studio.leftcolour), -1);
    studio.textx += f.width;
    key[0] = 0;
    refreshscreen();
    tail();
    return;
  }
  key[0] = 0;
  if (topstate() == STATE_STAMPS) refreshscreen();
  tail();
}

}  // namespace

void paintstep() {
  if (studio.pendingsound) {
    playsoundnumber(studio.pendingsound, 0);
    studio.pendingsound = 0;
  }
  studio.worksize = studio.crayonsize;  // each tool clips the page it paints on to the canvas
  kit::setcolour(colourofslot(input.paintbutton == 0 ? studio.leftcolour : studio.rightcolour));
  const int tool = studio.currenttool;
  switch (tool) {
    case TOOL_CRAYON: case TOOL_ERASE: case TOOL_BIGERASE:
      freehand(tool);
      return;
    case TOOL_SQUARE: case TOOL_CIRCLE: case TOOL_SPIRAL: case TOOL_FILLEDSQUARE: case TOOL_LINE:
    case TOOL_FILLEDCIRCLE: case TOOL_FILLEDELLIPSE: case TOOL_ELLIPSE: case TOOL_GETBRUSH: case TOOL_SIZEBRUSH:
      shapes(tool);
      return;
    case TOOL_BRUSH: case TOOL_STAMP: stampbrush(); return;
    case TOOL_PAINT: bucket(); return;
    case TOOL_DROPPER: dropper(); return;
    case TOOL_SPRAY: spray(); return;
    case TOOL_TEXT: text(); return;
    case TOOL_CLEAR: cleardrawing(); return;
    default: unclip(); return;
  }
}

void backupscreen() { copypage(0, 3); }

void restorecanvas() { copyblock(0, kMinX, kMaxX, kMinY, kMaxY, kMinX, kMaxY, 3, 0, 0); }

void clearlayers() {
  kit::setcolour(0);
  for (int page : {1, 2, 3}) {
    setactivepage(page);
    pageclip();
    kit::fillrect(0, 799, 45, 599);
  }
  restorecanvas();
  setactivepage(4);
  pageclip();
  kit::fillrect(0, 799, 45, 599);
  restorecanvas();
}

// The wiping figure sweeps up the canvas from the bottom, revealing the
// clean background behind it.
void clearwipe() {
  const bool stamps = topstate() == STATE_STAMPS;
  if (stamps) {
    savepagefile(7, "clear99.sav");
    savepagefile(4, "working100.sav");
  }
  loadpicture("Clear", 7, 0, 0, BMPMODE);
  drawon(0);
  copypage(0, 4);
  const int channel = playsoundnumber(72, 1);
  int frame = 0;
  for (int y = 553; y - 98 >= kMinY; y -= 5) {
    copyblock(0, kMinX, kMaxX, kMinY, kMaxY, kMinX, kMaxY, 4, 0, 0);
    copyblock(0, kMinX, kMaxX, y - 98, kMaxY, kMinX, kMaxY, 2, 0, 0);
    copyblock(0, kMinX, kMaxX, y - 98, kMaxY, kMinX, kMaxY, 8, 0, 1);
    const int left = 103 * frame;
    copyblock(0, left, left + 99, 460, 559, 300, y, 7, 0, 3);  // the figure over what it reveals
    present();
    waitloop(2);
    frame = (frame + 1) % 3;
  }
  kit::setcolour(0);
  drawon(drawinglayer());
  kit::fillrect(kMinX, kMaxX, kMinY, kMaxY);
  unclip();
  if (channel > 0) stopchannel(channel);
  if (stamps) {
    showpagefile(7, "clear99.sav");
    showpagefile(4, "working100.sav");
  }
}

void cleardrawing() {
  input.shapeunderway = 0;
  input.paintheld = 0;
  studio.currenttool = TOOL_NONE;
  saveoops();
  clearwipe();
  hotspotstate.hotspots[CANVASHOTSPOT].pointershape = 2;
  studio.currenttool = TOOL_CRAYON;
  setpointershape(2);
  drawfontsample();
  sound.naturebackground = 0;
  playnature();
  refreshscreen();
  tail();
}

void showbrush() {
  if (pointer.brushpreview == 1) dropbrush();
  studio.brushready = 1;
  pointer.brushpreview = 1;
  studio.currenttool = TOOL_BRUSH;
  hotspotstate.hotspots[CANVASHOTSPOT].pointershape = 1;
  setpointershape(1);
  drawfontsample();
}

void dropbrush() {
  if (studio.brushready == 0) return;
  if (pointer.brushpreview == 0) showbrush();
  pointer.brushpreview = 0;
  // The chooser opened from the drawing screen drops the brush for it.
  const bool drawing = ondrawingscreen();
  hotspotstate.hotspots[CANVASHOTSPOT].pointershape = drawing ? 2 : 0;
  studio.currenttool = TOOL_CRAYON;
  if (drawing) setpointershape(2);
  drawfontsample();
  states.refreshneeded = 1;
}

void rotatebrush(int n) {
  if (studio.brushready == 0) return;
  const int was = studio.currenttool;
  pointer.brushpreview = 1;
  showbrush();
  if (was == TOOL_STAMP) studio.currenttool = TOOL_STAMP;
  const int w = pointer.brushwidth, h = pointer.brushheight;
  if (w < 1 || h < 1 || static_cast<long>(w) * h > kBrushMax) return;
  kit::rotateimage(imagebuffers[3].pixels, imagebuffers[2].pixels, w, h, n + 1);
  std::memcpy(imagebuffers[3].pixels, imagebuffers[2].pixels, sizeof(kit::Pixel) * w * h);
  for (int i = 0; i < n + 1; ++i) std::swap(pointer.brushwidth, pointer.brushheight);
}

void flipbrush() {
  if (studio.brushready == 0) return;
  const int was = studio.currenttool;
  showbrush();
  if (was == TOOL_STAMP) studio.currenttool = TOOL_STAMP;
  const int w = pointer.brushwidth, h = pointer.brushheight;
  if (w < 1 || h < 1 || w > 800 || h > 599) return;
  setactivepage(7);
  pageclip();
  kit::erase();
  kit::moveto(0, h);
  kit::putimagemirror(imagebuffers[3].pixels, w, h);
  GetBuffer(7, 3, 0, h, w, h);
}
