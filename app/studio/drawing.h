#pragma once
// The drawing studio: the create menu (200), the drawing screen (201) with
// its tool bar, crayon bar and canvas, the tool cycling pop-up (957), the
// painting step of every tool, the brush, undo and printing.
//
// What the other studio screens (the image chooser 202, brushes and drawings
// on disc, the animation editor 203/211, the stamps screen 204) use of it:
//
// - The canvas: the rectangle in `canvasrect` (screen/refresh.h), x 0-739,
//   y 45-555. The drawing layer is page 1 while the drawing screen is on top
//   and page 5 otherwise (`drawinglayer()`); colour value 0 there means
//   nothing is painted. Page 2 holds the background, page 8 the border.
// - The painting state: `studio.currenttool`, `studio.leftcolour` and
//   `studio.rightcolour` (slots of `pictures.drawingcolours`),
//   `studio.crayonsize`, the drawing font `textstate.drawingfont`.
// - The brush: its image in image buffer 3 (bottom row first),
//   `pointer.brushwidth` x `pointer.brushheight`; `studio.brushready` once
//   one exists; `pointer.brushpreview` while it is shown at the pointer. A
//   loaded brush or stamp is put there and shown with `showbrush()` (the
//   stamp tool is 31: set `studio.currenttool` after `showbrush()`).
// - Undo: `saveoops()` takes a snapshot of the drawing layer, `undooops()`
//   takes one back. Load Picture takes one before it replaces the drawing,
//   so that "OOPS" brings it back.
// - Save Brush (tool 27): `savebrush()` (studio/brushfiles.h) writes the
//   brush as a new "PIC<n>.bsh".
// - The chooser: the drawing screen sets `studio.chooserkind` (CHOOSER_*)
//   and pushes state 202; the chooser pops itself and the drawing screen
//   goes on in phase 1.
// - Printing: `printdrawing()` prints the canvas of page 0 as a 6 x 4 inch
//   picture on the default printer (platform/print).

#include <array>

// Drawing tools by number (the table below has room for 0-33).
enum DrawingTool : int {
  TOOL_NONE = 0,
  TOOL_CRAYON = 1,
  TOOL_SQUARE = 2,
  TOOL_CIRCLE = 3,
  TOOL_BRUSH = 4,
  TOOL_ERASE = 5,
  TOOL_BIGERASE = 6,
  TOOL_PAINT = 8,
  TOOL_DROPPER = 9,
  TOOL_SPRAY = 10,
  TOOL_SPIRAL = 11,
  TOOL_FILLEDSQUARE = 14,
  TOOL_LINE = 16,
  TOOL_FILLEDCIRCLE = 17,
  TOOL_TEXT = 18,
  TOOL_FILLEDELLIPSE = 19,
  TOOL_ELLIPSE = 20,
  TOOL_CLEAR = 21,
  TOOL_GETBRUSH = 22,
  TOOL_ROTATEBRUSH = 23,
  TOOL_SIZEBRUSH = 24,
  TOOL_FLIPBRUSH = 25,
  TOOL_LOADBRUSH = 26,
  TOOL_SAVEBRUSH = 27,
  TOOL_PRINT = 29,
  TOOL_SCREENS = 30,
  TOOL_STAMP = 31,
  TOOL_LOADSTAMP = 32,
};
constexpr int DRAWINGTOOLS = 34;  // tools 0-33

// What the image chooser (202) is opened for.
enum ChooserKind : int {
  CHOOSER_SCREENS = 1,
  CHOOSER_LOADBRUSH = 2,
  CHOOSER_LOADPICTURE = 3,
  CHOOSER_SAVEPICTURE = 5,
  CHOOSER_LOADSTAMP = 6,
  CHOOSER_BORDERS = 7,
};

struct ToolInfo {
  const char* name = "";  // also the hover text of a button showing the tool
  int picture = 0;        // small button picture
  int pointer = 0;        // canvas pointer shape while current
  bool atonce = true;     // chosen at once by the tool cycling
};

// The tool table and the tool buttons' cycle lists are constant data.
const ToolInfo& toolinfo(int tool);  // an empty entry outside 0-33
constexpr int CYCLEBUTTONS = 16;     // hotspots 5-15 cycle
constexpr int CYCLELENGTH = 4;
// The tools hotspot h cycles through (0 ends the list); empty for others.
const std::array<int, CYCLELENGTH>& cyclelist(int hotspot);
int cyclelength(int hotspot);

constexpr int CANVASHOTSPOT = 33;
// The crayon bar: hotspot FIRSTCRAYON + i lies over crayon i and gives
// colour slot 2 + i (the hotspot number - 14).
constexpr int FIRSTCRAYON = 16;
constexpr int CRAYONS = 15;
constexpr int UNDOLIMIT = 999;

struct DrawingState {
  int currenttool = TOOL_NONE;
  int leftcolour = 2;   // colour slots of pictures.drawingcolours
  int rightcolour = 3;
  int crayonsize = 3;   // 2-8
  int textx = 15, texty = 65;  // where the text tool writes next
  int chooserkind = 0;
  std::array<int, CYCLEBUTTONS> cycleposition{};  // by hotspot, 1-based

  // The painting step's own values.
  int shapestartx = 0, shapestarty = 0;
  int worksize = 3;
  int pendingsound = 0;  // played once by the next painting step
  int brushready = 0;
  int typingstart = 0;   // the undo counter when typing began

  int oopscounter = 0;   // the newest undo snapshot, 0-999
  int blinkslot = 0;     // the tool picture's handler (action 26)
};
extern DrawingState studio;

// True while the drawing screen is on top, or beneath the image chooser
// opened from it (the chooser then works on the drawing screen's pages).
bool ondrawingscreen();
// The drawing layer: page 1 on the drawing screen, page 5 elsewhere (the
// stamps screen's text layer).
int drawinglayer();

// Screen routines and the tool button's action.
void createmenu();   // 200
void drawingscreen();  // 201
void toolcycle();    // 957
void selecttool();   // the tool of the clicked tool button (hotspots 5-15)
void drawfontsample();
// The title of a studio screen ("Drawing", "Animation", "Stamps") and its quit
// question "Exit <area> Area?", answered Yes to leave and No to stay.
void studiotexts(const char* area);

// The painting step and the operations the tools share (paint.cpp).
void paintstep();
void backupscreen();
void restorecanvas();
void clearlayers();
void clearwipe();
void showbrush();
void dropbrush();
void rotatebrush(int n);
void flipbrush();
// The "Clear" tool: a snapshot, the wiping figure, then the drawing layer
// emptied (the background and the border stay).
void cleardrawing();

// Undo (undo.cpp).
void saveoops();
void undooops();
// The name of snapshot n, "Oops%d.sav".
void oopsname(int n, char (&out)[32]);

// Printing (print.cpp): the canvas of page 0 onto the default printer.
void printdrawing();

void resetstudio();  // back to the start values (tests)
