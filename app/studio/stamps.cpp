/*
 * Runs the stamps screen as a state routine driven by its phase: 0 builds the hotspots and pages,
 * 1 reacts to clicks, 5 waits for the image chooser to return, and 2 leaves. `drawstampscreen`,
 * registered as the screen's paint, either composes the current screen from layer pages 2, 1, 7
 * and 5 onto page 0, or shrinks all four screens into the overview's row. Each screen's choices
 * stay in the global `stamps` between visits, and `writestamps` dumps them. The chooser hand-off
 * goes through `chooseropen` and `chooseropener`.
 */
#include "studio/stamps.h"

#include <algorithm>
#include <cstdio>

#include "base/copytext.h"
#include "base/masterdata.h"
#include "core/popups.h"
#include "core/screentexts.h"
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
#include "screen/speechwait.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "studio/chooser.h"
#include "studio/drawing.h"

StampsScreen stamps;

namespace {

// The canvas has the highest hotspot number, so it also serves as the hotspot count; the crayons
// 17-31 lie below it.
constexpr int kCanvas = 33;
constexpr int kFirstCrayon = 17, kLastCrayon = 31;  // fifteen pots with colours 2-16

struct Button {
  int hotspot, left, top, picture;
  const char* hovertext;
  int value2, active;
};

// Print (8) and Stamp (16) sit at the same place, 744,65. `setscreenbuttons` keeps only one of
// them active: Print on the overview, Stamp on a screen.
constexpr Button kButtons[] = {
    {5, 744, 252, 65, "Overlay mode", 0, 1}, {6, 744, 110, 23, "Load Picture", 0, 0},
    {7, 744, 165, 5, "Change Background", 0, 0}, {8, 744, 65, 17, "Print", 0, 1},
    {9, 744, 294, 66, "Stamp 1 ", 0, 1},     {10, 744, 336, 67, "Stamp 2", 0, 1},
    {11, 744, 378, 68, "Stamp 3", 0, 1},     {12, 744, 420, 69, "Stamp 4", 0, 1},
    {13, 744, 465, 19, "Text", 18, 0},       {14, 600, 2, 49, "Change Font", 0, 0},
    {15, 744, 515, 37, "Clear", 21, 0},      {16, 744, 65, 28, "Stamp", 21, 0},
};

// The buttons and crayons of a single screen: active there, not on the overview.
void setscreenbuttons(int active) {
  for (int h : {6, 7, 13, 14, 15, 16}) hotspotstate.hotspots[h].active = active;
  for (int h = kFirstCrayon; h <= kLastCrayon; ++h) hotspotstate.hotspots[h].active = active;
  // Print is always the opposite of the screen buttons.
  hotspotstate.hotspots[8].active = active ? 0 : 1;
}

void setcanvaspointer(int shape) { hotspotstate.hotspots[kCanvas].pointershape = shape; }

void build(int& phase) {
  studiotexts("Stamps");
  keyboard.texttyping = 0;
  studio.oopscounter = 0;
  pointer.pointermoved = 0;
  canvasrect = {0, 739, 45, 555};
  textstate.drawingfont = 1;
  studio.leftcolour = 2;
  studio.rightcolour = 3;
  input.paintheld = 0;
  studio.currenttool = 0;
  phase = 1;
  clearhotspots();
  standardhotspots();
  studio.brushready = 0;
  pointer.brushpreview = 0;
  for (const Button& b : kButtons)
    makehotspot({.number = b.hotspot, .left = b.left, .top = b.top, .kind = 4, .pointershape = 1, .imageset = 1,
                 .imageindex = b.picture, .leftstate = STATE_STAMPS, .rightstate = STATE_STAMPS, .extra = 1,
                 .hovertext = b.hovertext, .value2 = b.value2, .active = b.active, .font = 1, .clicksound = 4});
  // Quit asks through the screen itself, which stops the text tool's typing
  // first, so that the question takes its keys.
  hotspotstate.hotspots[2].leftstate = hotspotstate.hotspots[2].rightstate = STATE_STAMPS;
  makehotspot({.number = kCanvas, .left = 0, .top = 45, .right = 739, .bottom = 555, .kind = 0, .pointershape = 0,
               .leftstate = STATE_STAMPS, .rightstate = STATE_STAMPS, .extra = 1, .active = 1, .font = 1,
               .clicksound = 4});
  // The crayons made further down use numbers below this count, so they are still covered by it.
  hotspotstate.hotspotcount = kCanvas;
  pointer.canvashotspot = kCanvas;
  stamps.stampscreen = 0;
  stamps.chooseropen = 0;
  // Page 8 is erased, pages 2-4 get the "drawing" picture, and page 6 gets the overlay, with the
  // status strip at x 700. The text layer (page 5) is then cleared over the canvas.
  setactivepage(8);
  kit::setcolour(0);
  kit::erase();
  loadpicture("drawing", 2, 0, 0, JPEGMODE);
  loadpicture("drawing", 3, 0, 0, JPEGMODE);
  loadpicture("drawing", 4, 0, 0, JPEGMODE);
  loadpicture("soverlay", 6, 0, 0, BMPMODE);
  loadpicture("sstatus", 6, 700, 0, BMPMODE);
  setactivepage(5);
  kit::setcolour(0);
  kit::fillrect(0, 739, 45, 555);
  // One pot each, side by side: pot i gives colour 2 + i; nothing lies right of the last.
  for (int h = kFirstCrayon; h <= kLastCrayon; ++h) {
    const int i = h - kFirstCrayon;
    // Pots are 35 pixels wide at a 35-pixel pitch, so they touch without overlapping: pot 0 spans
    // 45-79, pot 1 spans 80-114, and pot 14 spans 535-569.
    makehotspot({.number = h, .left = 45 + 35 * i, .top = 560, .right = 79 + 35 * i, .bottom = 599, .kind = 0,
                 .pointershape = 1, .leftstate = STATE_STAMPS, .rightstate = STATE_STAMPS, .extra = 1,
                 .hovertext = "Crayon", .active = 0, .font = 1, .clicksound = 4});
  }
  // The base picture goes onto the shown page before the dissolve.
  copypage(4, 0);
  dissolvein();
  sound.naturebackground = 0;
  playnature();
  phase = 1;
  refreshscreen();
  StateRecord& r = staterecord(STATE_STAMPS);
  // The introduction is spoken once per run, through the state record's flag, with the speech-wait
  // state pushed on top.
  if (r.introspoken == 0) {
    speak("createmenu4", 0, 0);
    incrementprogramstate(SPEECHWAITSTATE);
    r.introspoken = 1;
  }
}

void openchooser(int kind, int opener, int& phase) {
  // Typing is stopped so the chooser gets the keys. Phase 5 marks that the screen is waiting for
  // the chooser.
  keyboard.texttyping = 0;
  chooser.chooserkind = kind;
  stamps.chooseropener = opener;
  stamps.chooseropen = 1;
  incrementprogramstate(STATE_IMAGECHOOSER);
  phase = 5;
}

// Back from the chooser: a pick goes into the screen; Cancel changes nothing.
void chooserclosed(int& phase) {
  const int s = stamps.stampscreen;
  // On the overview (s is 0) nothing is stored, and the check keeps every index inside the arrays.
  if (chooser.picked && s >= 1 && s <= STAMPSCREENS) {
    // A drawing is kept as the whole file entry, while a background or stamp is kept as the chosen
    // number.
    if (stamps.chooseropener == 6) stamps.screenpicture[s] = chooser.lastpickfile;
    if (stamps.chooseropener == 7) stamps.screenbackground[s] = chooser.lastpick;
    if (stamps.chooseropener == 16) stamps.screenstamp[s] = chooser.lastpick;
  }
  stamps.chooseropen = 0;
  phase = 1;
  states.refreshneeded = 1;
}

void react(int& phase) {
  const int h = input.clickedhotspot;
  // Quit reacts to any kind of click; every other hotspot reacts only to left clicks (kind 1).
  if (input.clickkind != 0 && h == 2) {
    keyboard.texttyping = 0;
    incrementprogramstate(STATE_QUESTION);
    return;
  }
  if (input.clickkind == 1 && h != 0) {
    if (h >= kFirstCrayon && h <= kLastCrayon) {
      // Only left clicks reach here: the pot is the left colour, the one the
      // text is written in, also when a tap let go of the button already.
      const int slot = h - kFirstCrayon + 2;
      studio.leftcolour = slot;
      refreshscreen();
    } else if (h == 5) {
      // Going back to the overview resets the tool and pointer, silences the nature background and
      // turns off the screen's buttons.
      input.paintheld = 0;
      studio.currenttool = 0;
      setcanvaspointer(0);
      sound.naturebackground = 0;
      playnature();
      setscreenbuttons(0);
      stamps.stampscreen = 0;
      refreshscreen();
    } else if (h >= 9 && h <= 12) {
      keyboard.texttyping = 0;
      input.paintheld = 0;
      setcanvaspointer(0);
      setscreenbuttons(1);
      // Buttons 9-12 pick screens 1-4, and the nature sound follows that screen's background
      // number.
      stamps.stampscreen = h - 8;
      studio.currenttool = 0;
      sound.naturebackground = stamps.screenbackground[stamps.stampscreen];
      playnature();
      refreshscreen();
    } else if (h == 6) {
      openchooser(CHOOSE_LOADPICTURE, 6, phase);
      return;
    } else if (h == 7) {
      openchooser(CHOOSE_BACKGROUND, 7, phase);
      return;
    } else if (h == 16) {
      openchooser(CHOOSE_STAMP, 16, phase);
      return;
    } else if (h == 8) {
      // The overview as shown: the canvas of page 0.
      printdrawing();
    } else if (h == 13) {
      // A snapshot is taken as typing starts, and `typingstart` records the counter at that point.
      studio.currenttool = 18;
      starttexttyping(STATE_STAMPS);
      saveoops();
      studio.typingstart = studio.oopscounter;
      setcanvaspointer(14);
    } else if (h == 14) {
      // The font cycles 1, 2, 3, 1.
      textstate.drawingfont = textstate.drawingfont >= 3 ? 1 : textstate.drawingfont + 1;
      pointer.pointermoved = 0;
      refreshscreen();
      drawfontsample();
    } else if (h == 15) {
      // Clear wipes only the text layer's canvas.
      clearwipe();
      setactivepage(5);
      kit::setcolour(0);
      kit::fillrect(0, 739, 45, 555);
      refreshscreen();
    } else if (h == kCanvas && studio.currenttool == 18) {
      // With the text tool, a canvas click moves the text position to the pointer and marks typing
      // as held.
      studio.textx = pointer.pointerx;
      studio.texty = pointer.pointery;
      input.leftheld = 0;
      input.paintheld = 1;
      refreshscreen();
    }
  }
  // On each pass while typing is held over the canvas, `paintstep` draws the pending key; with any
  // other tool, typing stops.
  if (input.currenthotspot == kCanvas && input.paintheld == 1) {
    if (studio.currenttool == 18) paintstep();
    else keyboard.texttyping = 0;
  }
}

void leave(int& phase) {
  // Phase 0 makes the next entry rebuild the screen.
  phase = 0;
  keyboard.texttyping = 0;
  playmusic();
  clearprogramstates();
}

// The layers of screen k onto pages 2 (background), 1 (drawing) and 7 (stamp).
void loadlayers(int k) {
  // The three layers are cleared first so that an empty choice shows nothing left over from
  // another screen; page 5 is not cleared here.
  for (int p : {1, 2, 7}) {
    setactivepage(p);
    kit::setcolour(0);
    kit::fillrect(0, 739, 45, 555);
  }
  char name[24];
  if (stamps.screenbackground[k] > 0) {
    std::snprintf(name, sizeof name, "back%d", stamps.screenbackground[k]);
    // The background goes in at the canvas top (y 45).
    loadpicture(name, 2, 0, 45, JPEGMODE);
  }
  if (stamps.screenpicture[k].name[0] != 0) showsaved(stamps.screenpicture[k].name, 1, 0, 45);
  if (stamps.screenstamp[k] > 0) drawstamp(k);
}

// Page 2 opaque, then pages 1, 7 and 5 over it, onto a page's canvas.
void composecanvas(int target) {
  copyblock(0, 0, 739, 45, 555, 0, 555, 2, target, 0);
  for (int p : {1, 7, 5}) copyblock(0, 0, 739, 45, 555, 0, 555, p, target, 1);
}

void drawpots() {
  // Each pot image is placed at its hotspot's lower-left corner and flood-filled from 9 right and
  // 15 up. For example, pot 17 is placed at (45,599) and filled from (54,584).
  for (int h = kFirstCrayon; h <= kLastCrayon; ++h) {
    const Hotspot& spot = hotspotstate.hotspots[h];
    setactivepage(0);
    kit::moveto(spot.left, spot.bottom);
    kit::putimagetrans(sheets.pot.data(), 34, 40);
    kit::setcolour(pictures.drawingcolours[h - kFirstCrayon + 2]);
    kit::floodfill(spot.left + 9, spot.bottom - 15);
  }
}

void writestamps(std::string& out) {
  dumpnumber(out, "screen", stamps.stampscreen);
  // Index 0 is skipped, so only screens 1-4 are written.
  dumpnumbers(out, "backgrounds", stamps.screenbackground.data() + 1, STAMPSCREENS);
  dumpnumbers(out, "stamps", stamps.screenstamp.data() + 1, STAMPSCREENS);
  std::string names;
  for (int k = 1; k <= STAMPSCREENS; ++k) {
    // Names are comma-joined, and an empty name leaves an empty field, e.g. ",,USR3.usr,".
    if (k > 1) names += ',';
    names += stamps.screenpicture[k].name;
  }
  dumptext(out, "pictures", names.c_str());
  dumpnumber(out, "opener", stamps.chooseropener);
  dumpnumber(out, "tool", studio.currenttool);
}

// Both registrations run at static initialisation; because of `&&`, the dump section is registered
// only if `registerscreen` returned true.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_STAMPS, .routine = stampsscreen, .paint = drawstampscreen}) &&
    registerdumpsection("stamps", writestamps);

}  // namespace

void drawstamp(int k) {
  // The index is clamped to 0..STAMPSCREENS, and the name is zero-padded: stamp 1 loads "stamp01".
  const int n = stamps.screenstamp[std::clamp(k, 0, STAMPSCREENS)];
  char name[24];
  std::snprintf(name, sizeof name, "stamp%02d", n);
  loadpicture(name, 7, 0, 0, BMPMODE);
  const StampRecord& s = master.stamps[std::clamp(n, 0, STAMPS)];
  // The size is clamped to at least 1 and at most the page, so the grab is never empty and never
  // larger than the page.
  const int w = std::clamp(s.width, 1, 799), h = std::clamp(s.height, 1, 599);
  setactivepage(7);
  // The stamp is grabbed from its lower-left corner at (0,h), scaled to 200 x 200, and put back at
  // (250,400) after the canvas is cleared.
  kit::moveto(0, h);
  kit::getimage(imagebuffers[1].pixels, w, h);
  kit::scaleimage(imagebuffers[1].pixels, imagebuffers[2].pixels, w, h, 200, 200);
  kit::setcolour(0);
  kit::fillrect(0, 739, 45, 555);
  kit::moveto(250, 400);
  kit::putimage(imagebuffers[2].pixels, 200, 200);
}

void composescreen(int k) {
  loadlayers(k);
  composecanvas(3);
}

void drawstampscreen() {
  // Passes in which only the pointer moved leave the shown page as it was.
  if (pointer.pointermoved) return;
  const int s = stamps.stampscreen;
  copypage(4, 0);
  if (s >= 1 && s <= STAMPSCREENS) drawpots();
  // The status strip is taken from page 6's band at x 700-758 and y 45*s to 45*s+43, e.g. 90-133
  // for screen 2.
  copyblock(0, 700, 758, 45 * s, 45 * s + 43, 0, 43, 6, 0, 0);
  if (s >= 1 && s <= STAMPSCREENS) {
    loadlayers(s);
    composecanvas(0);
    // With the text tool, the text cursor is drawn at the text position, clipped to the canvas;
    // the clip is then restored to the whole page.
    if (studio.currenttool == 18) {
      setactivepage(0);
      setcliprect(0, 739, 45, 555);
      kit::moveto(studio.textx, studio.texty);
      kit::putimagetransclip(sheets.pointershapes[14].data(), POINTERW, POINTERH);
      setcliprect(0, 799, 0, 599);
    }
    drawfontsample();
    return;
  }
  for (int p : {0, 1, 2}) {
    setactivepage(p);
    kit::setcolour(0);
    kit::fillrect(0, 739, 45, 555);
  }
  copyblock(0, 0, 697, 1, 196, 10, 250, 6, 0, 0);
  // Each screen is composed onto page 3 and shrunk from 739 x 509 to 133 x 133. It is placed with
  // its bottom at y 217 and its left edge at x 30, 205, 380 or 555. The layer pages are reloaded
  // for every screen.
  for (int k = 1; k <= STAMPSCREENS; ++k) {
    composescreen(k);
    // The canvas of page 3 (739 x 509 from its lower-left corner (0, 554)), made small.
    setactivepage(3);
    kit::moveto(0, 554);
    kit::getimage(imagebuffers[1].pixels, 739, 509);
    kit::scaleimage(imagebuffers[1].pixels, imagebuffers[2].pixels, 739, 509, 133, 133);
    setactivepage(0);
    kit::moveto(30 + 175 * (k - 1), 217);
    kit::putimage(imagebuffers[2].pixels, 133, 133);
  }
}

void stampsscreen() {
  copytext(screentexts.currenthelp, "help7");
  // `phase` refers into the state record, so changes to it last across passes.
  int& phase = staterecord(STATE_STAMPS).phase;
  switch (phase) {
    case 0:
      build(phase);
      return;
    case 2:
      leave(phase);
      return;
    case 1:
    case 5:
      // Back from the chooser (phase 5, or 1 when a focus change reset it).
      if (phase == 5 || stamps.chooseropen) chooserclosed(phase);
      else react(phase);
      // While the screen is on top the keys go to the text tool exactly
      // when it is current: back from the chooser or a No to the question
      // it takes them again, and with the overview or another tool the hot
      // keys work (typed letters would otherwise both write and act).
      if (topstate() == STATE_STAMPS) {
        if (studio.currenttool == 18) starttexttyping(STATE_STAMPS);
        else keyboard.texttyping = 0;
      }
      return;
    default:
      return;
  }
}

// All four screens go back to empty, with the overview shown.
void resetstamps() { stamps = StampsScreen{}; }
