// The create menu (200), the drawing screen (201) with its buttons, crayon
// bar and canvas, the tool cycling pop-up (957), `selecttool`, the status
// area and the blinking tool picture (action 26).
#include "studio/drawing.h"

#include <cstdio>

#include "base/copytext.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "core/window.h"
#include "screen/buttons.h"
#include "screen/dumpfields.h"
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
#include "studio/brushfiles.h"

DrawingState studio;

namespace {

// The tool table: name (hover text), small button picture, canvas pointer,
// chosen at once by the tool cycling. Numbers without a tool stay empty.
constexpr std::array<ToolInfo, DRAWINGTOOLS> kTools = [] {
  std::array<ToolInfo, DRAWINGTOOLS> t{};
  t[1] = {"Drawing", 1, 2, true};
  t[2] = {"Unfilled Square", 2, 3, true};
  t[3] = {"Unfilled Circle", 14, 4, true};
  t[4] = {"Brush", 12, 1, false};
  t[5] = {"Erase", 25, 5, true};
  t[6] = {"Erase", 31, 11, true};
  t[8] = {"Painting", 3, 6, true};
  t[9] = {"Eye Dropper", 15, 8, false};
  t[10] = {"Air Spray", 9, 7, true};
  t[11] = {"Draw Spiral", 13, 2, true};
  t[14] = {"Filled Square", 8, 3, true};
  t[16] = {"Draw Line", 7, 2, true};
  t[17] = {"Filled Circle", 20, 4, true};
  t[18] = {"Write", 19, 14, true};
  t[19] = {"Filled Ellipse", 32, 4, true};
  t[20] = {"Unfilled Ellipse", 26, 4, true};
  t[21] = {"Clear", 37, 12, false};
  t[22] = {"Get Brush", 4, 9, false};
  t[23] = {"Rotate Brush", 22, 1, false};
  t[24] = {"Size Brush", 16, 1, false};
  t[25] = {"Flip Brush", 10, 1, false};
  t[26] = {"Load Brush", 35, 9, false};
  t[27] = {"Save Brush", 41, 9, false};
  t[29] = {"Printing", 17, 1, false};
  t[30] = {"Screens", 5, 1, false};
  t[32] = {"Load Stamp", 28, 1, false};
  return t;
}();

// The tools each tool button cycles through, by hotspot. "Save Brush" sits
// on the "Get Brush" button after "Load Brush", so a brush can be saved.
constexpr std::array<std::array<int, CYCLELENGTH>, CYCLEBUTTONS> kCycles = [] {
  std::array<std::array<int, CYCLELENGTH>, CYCLEBUTTONS> c{};
  c[5] = {TOOL_CRAYON, TOOL_LINE, TOOL_SPIRAL, TOOL_BRUSH};
  c[6] = {TOOL_SQUARE, TOOL_FILLEDSQUARE};
  c[7] = {TOOL_CIRCLE, TOOL_FILLEDCIRCLE, TOOL_ELLIPSE, TOOL_FILLEDELLIPSE};
  c[8] = {TOOL_ERASE, TOOL_BIGERASE, TOOL_CLEAR};
  c[9] = {TOOL_PAINT, TOOL_SPRAY};
  c[10] = {TOOL_DROPPER};
  c[11] = {TOOL_ROTATEBRUSH, TOOL_FLIPBRUSH, TOOL_SIZEBRUSH};
  c[15] = {TOOL_GETBRUSH, TOOL_LOADBRUSH, TOOL_SAVEBRUSH, TOOL_LOADSTAMP};
  return c;
}();

}  // namespace

const ToolInfo& toolinfo(int tool) {
  static const ToolInfo none{};
  return tool >= 0 && tool < DRAWINGTOOLS ? kTools[tool] : none;
}

const std::array<int, CYCLELENGTH>& cyclelist(int hotspot) {
  static const std::array<int, CYCLELENGTH> none{};
  return hotspot >= 0 && hotspot < CYCLEBUTTONS ? kCycles[hotspot] : none;
}

int cyclelength(int hotspot) {
  int n = 0;
  for (int t : cyclelist(hotspot))
    if (t) ++n;
  return n;
}

bool ondrawingscreen() {
  const int top = topstate();
  return top == STATE_DRAWING || (top == STATE_IMAGECHOOSER && states.counter > 0 &&
                                  states.stack[states.counter - 1] == STATE_DRAWING);
}

int drawinglayer() { return ondrawingscreen() ? 1 : 5; }

void studiotexts(const char* area) {
  copytext(screentexts.screentitle, area);
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "Exit %s Area?", area);
  screentexts.answercodes[1] = ANSWER_LEAVE;
  screentexts.answercodes[2] = ANSWER_STAY;
}

// ---- the create menu (200) ----

namespace {

struct MenuButton {
  int hotspot, top;
  const char *key1, *key2;
  int picture;
  const char* hovertext;
};
constexpr MenuButton kMenu[] = {
    {5, 66, "D", "d", 4, "Drawing"},
    {6, 196, "A", "a", 7, "Animation"},
    {7, 326, "S", "s", 5, "Stamps"},
};

void buildcreatemenu(int& phase) {
  copytext(screentexts.screentitle, "Drawing Menu");
  copytext(screentexts.questiontext, "Return to Main Menu?");
  screentexts.answercodes[1] = ANSWER_LEAVE;
  screentexts.answercodes[2] = ANSWER_STAY;
  standardhotspots();
  for (const MenuButton& b : kMenu)
    makehotspot({.number = b.hotspot, .left = 126, .top = b.top, .key1 = b.key1, .key2 = b.key2, .kind = 4,
                 .pointershape = 1, .imageset = 0, .imageindex = b.picture, .leftstate = STATE_CREATEMENU,
                 .rightstate = STATE_CREATEMENU, .hovertext = b.hovertext, .active = 1, .font = 1,
                 .clicksound = 5});
  hotspotstate.hotspotcount = 7;
  loadpicture("CREATEBK", 0, 0, 0, JPEGMODE);
  loadpicture("CREATEBK", 2, 0, 0, JPEGMODE);
  loadpicture("CREATEBK", 7, 0, 0, JPEGMODE);
  loadpicture("ddanim", 3, 0, 0, BMPMODE);
  drawguide();
  dissolvein();
  phase = 1;
  refreshscreen();
  StateRecord& r = staterecord(STATE_CREATEMENU);
  if (r.introspoken == 0) {
    speak("createmenu1", 0, 0);
    r.introspoken = 1;
    incrementprogramstate(STATE_SPEECHWAIT);
  }
}

}  // namespace

void createmenu() {
  copytext(screentexts.currenthelp, "help2");
  int& phase = staterecord(STATE_CREATEMENU).phase;
  if (phase == 0) {
    buildcreatemenu(phase);
    return;
  }
  if (phase == 2) {
    phase = 0;
    clearprogramstates();
    return;
  }
  if (input.currenthotspot == 5 || input.currenthotspot == 6) guidepose();
  if (input.clickkind != 0 && input.clickedhotspot > 0) {
    phase = 0;
    switch (input.clickedhotspot) {
      case 5: replaceprogramstate(STATE_DRAWING); break;
      case 6: replaceprogramstate(STATE_ANIMATION); break;
      case 7: replaceprogramstate(STATE_STAMPS); break;
      default: break;
    }
  }
}

// ---- the status area ----

void drawfontsample() {
  if (ondrawingscreen()) {
    copyblock(0, 0, 226, 1, 42, 0, 42, 2, 0, 0);
    drawpicture(toolinfo(studio.currenttool).picture, 1, 5, 42, 1);
    setactivepage(0);
    setcliprect(0, 799, 0, 599);
    const int r = 2 * studio.crayonsize;
    auto dot = [r](int x, int y, int slot) {
      kit::moveto(x, y);
      kit::setcolour(slot >= 0 && slot < 32 ? pictures.drawingcolours[slot] : 0);
      kit::circlefilled(r);
      kit::setcolour(pictures.colours.black);
      kit::circle(r);
    };
    dot(86, 25, studio.rightcolour);
    dot(82, 21, studio.leftcolour);
  } else if (topstate() != STATE_STAMPS) {
    return;
  }
  loaduserfont();
  const int slot = studio.leftcolour;
  drawtext(0, 0, "AaZz", 125, 39, 6, slot >= 0 && slot < 32 ? pictures.drawingcolours[slot] : 0, -1);
}

namespace {

// Action 26: the current tool's picture in the status area blinks between
// its normal and highlighted forms.
void toolblink(int slot) {
  if (slot < 1 || slot > EVENTHANDLERS) return;
  EventHandler& e = hotspotstate.handlers[slot];
  e.count = e.count >= 2 ? 1 : e.count + 1;
  drawpicture(toolinfo(studio.currenttool).picture, 1, 5, 42, e.count);
  states.refreshneeded = 1;
}

// ---- the drawing screen (201) ----

struct ToolButton {
  int hotspot, left, top, picture, rightstate, tool;
  const char* hovertext;
};
constexpr ToolButton kButtons[] = {
    {5, 744, 40, 1, STATE_TOOLCYCLE, TOOL_CRAYON, "Drawing Tools"},
    {6, 744, 82, 2, STATE_TOOLCYCLE, TOOL_SQUARE, "Squares"},
    {7, 744, 124, 14, STATE_TOOLCYCLE, TOOL_CIRCLE, "Circles"},
    {8, 744, 166, 25, STATE_TOOLCYCLE, TOOL_ERASE, "Erasing"},
    {9, 744, 208, 3, STATE_TOOLCYCLE, TOOL_PAINT, "Painting"},
    {10, 744, 250, 15, STATE_TOOLCYCLE, TOOL_DROPPER, "EyeDrop"},
    {11, 744, 292, 22, STATE_TOOLCYCLE, TOOL_ROTATEBRUSH, "Rotate"},
    {12, 744, 334, 19, STATE_DRAWING, TOOL_TEXT, "Text"},
    {13, 744, 376, 17, STATE_DRAWING, 0, "Print"},
    {14, 744, 418, 5, STATE_DRAWING, 0, "Screens"},
    {15, 744, 460, 4, STATE_TOOLCYCLE, TOOL_GETBRUSH, "Get Brush"},
    {40, 744, 502, 44, STATE_DRAWING, 0, "Border"},
    {34, 682, 2, 36, STATE_DRAWING, 0, "Size Crayon"},
    {35, 265, 2, 23, STATE_DRAWING, 0, "Load Picture"},
    {36, 330, 2, 29, STATE_DRAWING, 0, "Save Picture"},
    {37, 600, 2, 49, STATE_DRAWING, 0, "Change Font"},
    {39, 450, 2, 21, STATE_DRAWING, 0, "OOPS"},
};

void makebuttons() {
  for (const ToolButton& b : kButtons)
    makehotspot({.number = b.hotspot, .left = b.left, .top = b.top, .kind = 4, .pointershape = 1, .imageset = 1,
                 .imageindex = b.picture, .leftstate = STATE_DRAWING, .rightstate = b.rightstate,
                 .hovertext = b.hovertext, .value2 = b.tool, .active = 1, .font = 1, .clicksound = 4});
  // The crayon bar: hotspot 16 + i lies over crayon i (x 45 + 35i to 79 + 35i)
  // and gives its colour, slot 2 + i; right of the last crayon is no hotspot.
  for (int i = 0; i < CRAYONS; ++i)
    makehotspot({.number = FIRSTCRAYON + i, .left = 44 + 35 * i, .top = 560, .right = 80 + 35 * i, .bottom = 600,
                 .pointershape = 1, .leftstate = STATE_DRAWING, .rightstate = STATE_DRAWING, .hovertext = "Crayon",
                 .active = 1, .font = 1, .clicksound = 4});
  makehotspot({.number = CANVASHOTSPOT, .left = 0, .top = 45, .right = 739, .bottom = 555,
               .pointershape = toolinfo(TOOL_CRAYON).pointer, .leftstate = STATE_DRAWING,
               .rightstate = STATE_DRAWING, .active = 1, .font = 1, .clicksound = 4});
  hotspotstate.hotspotcount = 40;
  pointer.canvashotspot = CANVASHOTSPOT;
  pointer.brushminx = 0, pointer.brushmaxx = 739, pointer.brushminy = 45, pointer.brushmaxy = 555;
}

// The fifteen crayons on page 2: the outline picture, filled with its colour.
void paintcrayons() {
  setactivepage(2);
  setcliprect(0, 799, 0, 599);
  for (int i = 0; i < CRAYONS; ++i) {
    kit::moveto(45 + 35 * i, 600);
    kit::putimagetrans(sheets.pot.data(), 34, 40);
    kit::setcolour(pictures.drawingcolours[2 + i]);
    kit::floodfill(54 + 35 * i, 585);
  }
}

void builddrawing(int& phase) {
  keyboard.texttyping = 0;
  canvasrect = {0, 739, 45, 555};
  clearlayers();
  studio.oopscounter = 0;
  saveoops();
  studio.blinkslot = addeventhandler(
      {.action = ACTION_TOOLBLINK, .ownerstate = STATE_DRAWING, .phase = 1, .interval = 54, .unique = 1});
  phase = 1;
  clearhotspots();
  standardhotspots();
  studiotexts("Drawing");
  // Quit asks through the screen itself, which stops the text tool's typing
  // first, so that the question takes its keys.
  hotspotstate.hotspots[2].leftstate = hotspotstate.hotspots[2].rightstate = STATE_DRAWING;
  studio.cycleposition.fill(1);
  studio.brushready = 0;
  pointer.brushpreview = 0;
  makebuttons();

  setactivepage(8);
  setcliprect(0, 799, 0, 599);
  kit::setcolour(pictures.colours.black);
  kit::fillrect(0, 799, 0, 599);
  loadpicture("drawing", 2, 0, 0, JPEGMODE);
  paintcrayons();

  studio.textx = 15, studio.texty = 65;
  copypage(2, 3);
  copypage(2, 0);
  dissolvein();
  sound.naturebackground = 0;
  playnature();
  backupscreen();

  studio.leftcolour = 2, studio.rightcolour = 3;
  studio.currenttool = TOOL_CRAYON;
  textstate.drawingfont = 1;
  studio.crayonsize = 3;
  loaduserfont();
  drawfontsample();
  phase = 1;
  refreshscreen();

  StateRecord& r = staterecord(STATE_DRAWING);
  if (r.introspoken == 0) {
    speak("createmenu2", 0, 0);
    r.introspoken = 1;
    incrementprogramstate(STATE_SPEECHWAIT);
    input.clickedhotspot = input.clickkind = input.currenthotspot = input.paintheld = 0;
    studio.currenttool = TOOL_NONE;
  }
}

bool shapetool(int tool) {
  switch (tool) {
    case TOOL_SQUARE: case TOOL_CIRCLE: case TOOL_SPIRAL: case TOOL_FILLEDSQUARE: case TOOL_LINE:
    case TOOL_FILLEDCIRCLE: case TOOL_FILLEDELLIPSE: case TOOL_ELLIPSE: case TOOL_GETBRUSH: case TOOL_SIZEBRUSH:
      return true;
    default:
      return false;
  }
}

// Left click +1 with a wrap from `last` to `first`, right click -1 the other way.
int stepvalue(int v, int first, int last) {
  if (input.clickkind == 2) return v - 1 < first ? last : v - 1;
  return v + 1 > last ? first : v + 1;
}

void openchooser(int kind) {
  studio.chooserkind = kind;
  incrementprogramstate(STATE_IMAGECHOOSER);
}

// A press on the canvas let go before this pass (a touchpad's tap, a quick
// click): the canvas gets the one step the press would have had. A shape
// needs a drag and takes nothing from a tap.
void tapcanvas() {
  const int tool = studio.currenttool;
  if (shapetool(tool)) return;
  if (tool == TOOL_SIZEBRUSH && studio.brushready == 0) {
    dropbrush();
    return;
  }
  const int left = input.leftheld, right = input.rightheld;
  input.leftheld = input.clickkind == 1;
  input.rightheld = input.clickkind == 2;
  input.paintbutton = input.clickkind == 2 ? 1 : 0;
  input.paintheld = 1;
  paintstep();
  input.paintheld = 0;
  input.leftheld = left, input.rightheld = right;
}

void actonclick() {
  const int h = input.clickedhotspot;
  switch (h) {
    case CANVASHOTSPOT:
      if (input.paintheld == 0) tapcanvas();
      return;
    case 2:
      // Quit: the question takes its keys, also while the text tool typed.
      keyboard.texttyping = 0;
      incrementprogramstate(STATE_QUESTION);
      return;
    case 13: printdrawing(); return;
    case 40: openchooser(CHOOSER_BORDERS); return;
    case 39:
      undooops();
      input.clickedhotspot = input.clickkind = 0;
      return;
    case 34:
      studio.crayonsize = stepvalue(studio.crayonsize, 2, 8);
      drawfontsample();
      return;
    case 14: openchooser(CHOOSER_SCREENS); return;
    case 35: openchooser(CHOOSER_LOADPICTURE); return;
    case 36: openchooser(CHOOSER_SAVEPICTURE); return;
    case 37:
      textstate.drawingfont = stepvalue(textstate.drawingfont, 1, 3);
      drawfontsample();
      return;
    default: break;
  }
  if (h >= FIRSTCRAYON && h < FIRSTCRAYON + CRAYONS) {
    // The button that clicked chooses which colour: a tap may have let go
    // of it before this pass.
    const int slot = h - 14;
    if (input.clickkind == 1) studio.leftcolour = slot;
    else studio.rightcolour = slot;
    drawfontsample();
    return;
  }
  selecttool();
}

void endpress() {
  input.paintheld = 0;
  if (input.shapeunderway == 1) {
    input.shapeunderway = 0;
    paintstep();
    input.strokestarted = 0;
  }
  states.refreshneeded = 1;
}

void leavedrawing(int& phase) {
  phase = 0;
  keyboard.texttyping = 0;
  pointer.brushpreview = 0;
  playmusic();
  clearprogramstates();
  cleareventhandlers(STATE_DRAWING);
}

}  // namespace

void drawingscreen() {
  copytext(screentexts.currenthelp, "help5");
  int& phase = staterecord(STATE_DRAWING).phase;
  if (phase == 0) {
    builddrawing(phase);
    return;
  }
  if (phase == 2) {
    leavedrawing(phase);
    return;
  }
  // Back on top after a pop-up: the text tool takes the keys again.
  if (studio.currenttool == TOOL_TEXT) starttexttyping(STATE_DRAWING);
  // The focus went to another window while a button was down (the focus
  // reset lets go of the buttons) and the release went there too: the press
  // ends here as its release would have ended it, so that the crayon does
  // not go on painting and a shape does not hang on the pointer.
  if (input.paintheld == 1 && input.leftheld == 0 && input.rightheld == 0) {
    endpress();
    return;
  }
  if (input.currenthotspot == CANVASHOTSPOT && input.paintheld == 1) {
    if (studio.currenttool == TOOL_SIZEBRUSH && studio.brushready == 0) {
      dropbrush();
      return;
    }
    if (shapetool(studio.currenttool)) {
      input.shapeunderway = 1;
      if (input.strokestarted == 0) {
        input.strokestarted = 1;
        backupscreen();
        studio.shapestartx = pointer.pointerx;
        studio.shapestarty = pointer.pointery;
      }
    }
    paintstep();
    return;
  }
  if (input.clickkind != 0) actonclick();
}

void selecttool() {
  const int h = input.clickedhotspot;
  if (h < 5 || h > 15) return;
  Hotspot& button = hotspotstate.hotspots[h];
  keyboard.texttyping = 0;
  dropbrush();
  studio.currenttool = button.value2;
  hotspotstate.hotspots[CANVASHOTSPOT].pointershape = toolinfo(studio.currenttool).pointer;
  saveoops();
  drawfontsample();
  switch (studio.currenttool) {
    case TOOL_TEXT: studio.pendingsound = 0; break;
    case TOOL_CRAYON: studio.pendingsound = 53; break;
    case TOOL_SPRAY: studio.pendingsound = 52; break;
    case TOOL_ERASE: case TOOL_BIGERASE: studio.pendingsound = 46; break;
    case TOOL_SPIRAL: studio.pendingsound = 49; break;
    default: studio.pendingsound = 44; break;
  }
  switch (studio.currenttool) {
    case TOOL_TEXT:
      studio.typingstart = studio.oopscounter;
      starttexttyping(STATE_DRAWING);
      break;
    case TOOL_ROTATEBRUSH:
      playsoundnumber(54, 0);
      rotatebrush(0);
      break;
    case TOOL_FLIPBRUSH:
      playsoundnumber(54, 0);
      flipbrush();
      break;
    case TOOL_SAVEBRUSH: savebrush(); break;
    case TOOL_LOADBRUSH: openchooser(CHOOSER_LOADBRUSH); break;
    case TOOL_BRUSH:
      if (studio.brushready && !pointer.brushpreview) showbrush();
      break;
    case TOOL_LOADSTAMP: openchooser(CHOOSER_LOADSTAMP); break;
    case TOOL_GETBRUSH:
    case TOOL_SIZEBRUSH:
      input.paintheld = 0;
      input.shapeunderway = 0;
      break;
    case TOOL_CLEAR:
      // "Clear" acts on the button, as the other tools that are not chosen
      // at once do.
      cleardrawing();
      break;
    default: break;
  }
}

void toolcycle() {
  const int h = input.clickedhotspot;
  const int n = cyclelength(h);
  if (n > 0) {
    int& pos = studio.cycleposition[h];
    pos = pos + 1 > n ? 1 : pos + 1;
    const int t = cyclelist(h)[pos - 1];
    Hotspot& button = hotspotstate.hotspots[h];
    button.imageindex = toolinfo(t).picture;
    copytext(button.hovertext, toolinfo(t).name);
    button.value2 = t;
    if (toolinfo(t).atonce) selecttool();
  }
  decrementprogramstate();
  refreshscreen();
}

namespace {

// The drawing screen's part of the full refresh: background, drawing layer
// and border over the canvas, and the text cursor while the text tool is on.
void drawcanvas() {
  if (input.shapeunderway) return;
  const CanvasRect& c = canvasrect;
  copyblock(0, c.cminx, c.cmaxx, c.cminy, c.cmaxy, c.cminx, c.cmaxy, 2, 0, 0);
  copyblock(0, c.cminx, c.cmaxx, c.cminy, c.cmaxy, c.cminx, c.cmaxy, 1, 0, 1);
  copyblock(0, c.cminx, c.cmaxx, c.cminy, c.cmaxy, c.cminx, c.cmaxy, 8, 0, 1);
  if (studio.currenttool == TOOL_TEXT) {
    setactivepage(0);
    setcliprect(c.cminx, c.cmaxx, c.cminy, c.cmaxy);
    kit::moveto(studio.textx, studio.texty);
    kit::putimagetransclip(sheets.pointershapes[14].data(), POINTERW, POINTERH);
    setcliprect(0, 799, 0, 599);
  }
}

void writestudio(std::string& out) {
  dumpnumber(out, "tool", studio.currenttool);
  dumpnumber(out, "leftcolour", studio.leftcolour);
  dumpnumber(out, "rightcolour", studio.rightcolour);
  dumpnumber(out, "crayonsize", studio.crayonsize);
  dumpnumber(out, "drawingfont", textstate.drawingfont);
  dumpnumber(out, "textx", studio.textx);
  dumpnumber(out, "texty", studio.texty);
  dumpnumber(out, "oopscounter", studio.oopscounter);
  dumpnumber(out, "typingstart", studio.typingstart);
  dumpnumber(out, "brushready", studio.brushready);
  dumpnumber(out, "brushpreview", pointer.brushpreview);
  dumpnumber(out, "brushwidth", pointer.brushwidth);
  dumpnumber(out, "brushheight", pointer.brushheight);
  dumpnumber(out, "chooserkind", studio.chooserkind);
  dumpnumber(out, "shapeunderway", input.shapeunderway);
  dumpnumbers(out, "cycleposition", studio.cycleposition.data(), CYCLEBUTTONS);
  int colours[32];
  for (int i = 0; i < 32; ++i) colours[i] = pictures.drawingcolours[i];
  dumpnumbers(out, "drawingcolours", colours, 32);
  // How much of the canvas is painted on the drawing layer.
  long painted = 0;
  if (const kit::Pixel* p = kit::pagepixels(pages.kitpage[1]))
    for (int y = 45; y <= 555; ++y)
      for (int x = 0; x <= 739; ++x) painted += p[y * 800 + x] != 0;
  dumpnumber(out, "layerpixels", painted);
}

// The window procedure runs the painting step on the drawing screen for a
// typed key while the text tool is current, and when a release completes a
// shape. A modifier going down types nothing of its own: with Shift held
// first, or repeating while held, the letter would be written again.
void typedkey(int scancode) {
  switch (scancode) {
    case win::SC_LSHIFT: case win::SC_RSHIFT: case win::SC_CTRL: case win::SC_ALT: case win::SC_CAPSLOCK:
      return;
    default: break;
  }
  if (studio.currenttool == TOOL_TEXT) paintstep();
}

[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_CREATEMENU, .routine = createmenu, .paint = drawguide}) &&
    registerscreen({.state = STATE_DRAWING,
                    .routine = drawingscreen,
                    .paint = drawcanvas,
                    .actions = {{ACTION_TOOLBLINK, toolblink}}}) &&
    registerscreen({.state = STATE_TOOLCYCLE, .routine = toolcycle}) && registerdumpsection("studio", writestudio) &&
    (paintinghooks = {.typedkey = typedkey, .shapedone = paintstep}, true);

}  // namespace

void resetstudio() { studio = DrawingState{}; }
