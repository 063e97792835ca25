#pragma once
// The pointer as the program sees it: position in page coordinates as last
// read by the input poll ((-1, -1) outside the window), the shape shown and
// its hot-spot offset, which the window procedure adds to a click; the hover
// balloon; the present step that puts page 0 on the display with the drawn
// pointer, the balloon and the brush preview laid over it for that moment.

#include <array>

#include "kit/kit.h"

constexpr int POINTERSHAPES = 16;
constexpr int POINTERW = 32;
constexpr int POINTERH = 31;
constexpr int BALLOONW = 133;
// The balloon's text starts 20 pixels in; its lines wrap at the room the
// picture leaves after that and its outline (wider lines would run across
// the outline and past the area the balloon puts back). A line ends in a
// blank, so its letters end a few pixels before that.
constexpr int BALLOONTEXTWIDTH = BALLOONW - 20 - 5;
constexpr int BALLOONH = 80;
constexpr int HOVERSTART = 3;

struct PointerFields {
  int pointerx = -1;
  int pointery = -1;
  int pointermoved = 0;
  int currentshape = 0;   // 0-15
  int offsetx = 0;        // hot-spot offset of the current shape
  int offsety = 0;
  int pointerhidden = 0;  // a screen hides the drawn pointer

  int hovercountdown = HOVERSTART;
  int hovershown = 0;

  // Brush preview, set by the painting tools: the brush is in image buffer 3.
  int brushpreview = 0;
  int brushwidth = 0, brushheight = 0;
  int brushminx = 0, brushmaxx = 799, brushminy = 0, brushmaxy = 599;  // the tool's canvas
  int canvashotspot = 0;  // hotspot of the picture area; 0 none

  // Save areas of the overlays while they are on page 0.
  std::array<kit::Pixel, 32 * 32> pointersave{};
  int saveleft = 0, savebottom = 0, savewidth = 0, saveheight = 0;
  std::array<kit::Pixel, 134 * 134> balloonsave{};
  int balloonleft = 0, balloonright = 0, balloontop = 0, balloonbottom = 0;
};

extern PointerFields pointer;

// Hot-spot offset of a pointer shape (dx, dy): the click point lies there
// from the pointer position.
struct ShapeOffset {
  int dx = 0, dy = 0;
};
ShapeOffset shapeoffset(int shape);

// Where the balloon goes for a pointer at (px, py): its rectangle and the
// balloon picture (1 to the right of the pointer, 2 to its left).
struct BalloonPlace {
  int left = 0, right = 0, top = 0, bottom = 0, picture = 1;
};
BalloonPlace balloonplace(int px, int py);

// The pointer area saved under the drawn pointer at (px, py): lower-left
// corner (left, bottom), width and height.
struct PointerArea {
  int left = 0, bottom = 0, width = 0, height = 0;
};
PointerArea pointerarea(int px, int py);

void pollinput();
void pollpointer();
// The poll's work for a pointer known to be at (x, y), page position.
void pollpointerat(int x, int y);
void setpointershape(int shape);
void resethover();
void present();
// Action 36: every 180 ms while the top state runs in phase 1.
void hovercountdownstep();
// Whether a countdown step now would change nothing: the count has run out
// and no balloon waits to be shown over the hotspot under the pointer.
bool hoverstepidle();

void resetpointer();  // back to the start values (tests)
