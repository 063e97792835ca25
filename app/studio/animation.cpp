/*
 * The animation editor screen: animals from the master data are placed on a canvas, and each moves
 * inside its own bounds rectangle, bouncing off the edges. animationeditor runs build once (phase
 * 0), react on later passes and leave in phase 2. The handler that build adds calls movefigures at
 * an interval taken from the speed, and paintanimation redraws from sprites.items. Clicks on item
 * n arrive on hotspot 13 + n, which itemhotspot keeps over the drawn picture or moves off screen.
 */
#include "studio/animation.h"

#include <algorithm>
#include <cstdio>

#include "base/copytext.h"
#include "base/masterdata.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "screen/dumpfields.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sheets.h"
#include "screen/speechwait.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "studio/chooser.h"
#include "studio/drawing.h"

// Holds the frames and sizes cut by cutanimalframes, the speed, the selection and the mover's
// handler slot; resetanimation sets its start values.
AnimationEditor editor;

namespace {

struct Button {
  int hotspot, left, top, picture;
  const char* hovertext;
  int clicksound;
};

// Hotspot numbers are the ones react dispatches on; Start (10) changes its picture while the
// animation plays.
constexpr Button kButtons[] = {
    {34, 90, 5, 52, "Delete All", 4},     {7, 150, 5, 43, "Delete", 4},
    {38, 240, 5, 51, "Direction", 55},    {40, 300, 5, 39, "Expand Left", 54},
    {41, 358, 5, 45, "Expand Right", 54}, {42, 416, 5, 27, "Expand Up", 54},
    {43, 474, 5, 33, "Expand Down", 54},  {39, 744, 80, 6, "Cursor", 4},
    {8, 744, 194, 24, "Anim- ations", 4}, {35, 744, 260, 54, "Speed", 55},
    {10, 744, 320, 38, "Start", 56},      {11, 744, 450, 5, "Screens", 4},
    {12, 744, 490, 23, "Load", 4},
};

constexpr int kCanvas = 33;

// The clamp keeps every index inside items, so an out-of-range n reads slot 0 or slot
// ANIMATEDITEMS.
AnimatedItem& item(int n) { return sprites.items[std::clamp(n, 0, ANIMATEDITEMS)]; }

// Type 0 marks an empty slot; only items 1..EDITORITEMS with a type from 1 to FRAMEDINOSAURS are
// drawn, moved or clicked.
bool shown(int n) { return n >= 1 && n <= EDITORITEMS && item(n).type >= 1 && item(n).type <= FRAMEDINOSAURS; }

// Width and height of item n's picture as drawn (a quarter turn swaps them).
void drawnsize(const AnimatedItem& it, int& w, int& h) {
  const int t = std::clamp(it.type, 0, FRAMEDINOSAURS);
  w = editor.framew[t];
  h = editor.frameh[t];
  // Odd orientations are quarter turns, so a 60 by 40 animal is drawn 40 by 60.
  if (it.orientation % 2 == 1) std::swap(w, h);
}

void setstartpicture(int picture) { hotspotstate.hotspots[10].imageindex = picture; }

void stopanimation() {
  sprites.animationplaying = 0;
  setstartpicture(38);
}

// Rebuilt on every react pass so the canvas follows whether an animal is carried; unlike build's
// canvas hotspot, it has no click sound.
void makecanvashotspot() {
  makehotspot({.number = kCanvas, .left = 0, .top = 45, .right = 739, .bottom = 555, .kind = 0, .pointershape = 1,
               .imageset = 1, .imageindex = 14, .leftstate = STATE_ANIMATION, .rightstate = STATE_ANIMATION,
               .extra = 1, .active = 1, .font = 1, .clicksound = 0});
  // Without an animal at the pointer the canvas takes no clicks, so they reach the items.
  if (pointer.brushpreview == 0) hotspotstate.hotspots[kCanvas].left = 740;
}

void build(int& phase) {
  // Frames are cut before anything is painted. Every item type is cleared below, so the editor
  // always opens empty.
  cutanimalframes();
  studiotexts("Animation");
  phase = 1;
  canvasrect = {0, 739, 45, 555};
  // The animal carried at the pointer is cut to the canvas, whatever screen
  // set the carried picture's rectangle last.
  pointer.brushminx = 0, pointer.brushmaxx = 739, pointer.brushminy = 45, pointer.brushmaxy = 555;
  editor.pathsshown = 0;
  editor.selecteditem = 0;
  sprites.animationplaying = 0;
  clearhotspots();
  standardhotspots();
  studio.brushready = 0;
  pointer.brushpreview = 0;
  for (const Button& b : kButtons)
    makehotspot({.number = b.hotspot, .left = b.left, .top = b.top, .kind = 4, .pointershape = 1, .imageset = 1,
                 .imageindex = b.picture, .leftstate = STATE_ANIMATION, .rightstate = STATE_ANIMATION, .extra = 1,
                 .hovertext = b.hovertext, .active = 1, .font = 1, .clicksound = b.clicksound});
  makehotspot({.number = kCanvas, .left = 0, .top = 45, .right = 739, .bottom = 555, .kind = 0, .pointershape = 1,
               .leftstate = STATE_ANIMATION, .rightstate = STATE_ANIMATION, .extra = 1, .active = 1, .font = 1,
               .clicksound = 4});
  // 43 is Expand Down, the highest number made here; item hotspots 14 to 32 start off screen.
  hotspotstate.hotspotcount = 43;
  pointer.canvashotspot = kCanvas;
  for (int n = 14; n <= 32; ++n)
    makehotspot({.number = n, .left = OFFSCREEN, .top = 45, .right = 739, .bottom = 555, .kind = 0,
                 .pointershape = 1, .imageset = 0, .imageindex = 14, .leftstate = STATE_ANIMATION,
                 .rightstate = STATE_ANIMATION, .extra = 1, .active = 1, .font = 1, .clicksound = 0});
  loadpicture("border", 0, 0, 0, BMPMODE);
  for (int n = 1; n <= ANIMATEDITEMS; ++n) sprites.items[n].type = 0;
  setactivepage(8);
  kit::setcolour(0);
  kit::fillrect(0, 739, 45, 555);
  loadpicture("border", 2, 0, 0, BMPMODE);
  loadpicture("border", 3, 0, 0, BMPMODE);
  loadpicture("spd_tags", 8, 0, 0, BMPMODE);
  backupscreen();
  clearlayers();
  dissolvein();
  sound.naturebackground = 0;
  // Background 0 plays back0.WAV on channel 9 while the editor is open; leave replaces it with
  // music.
  playnature();
  // The slot is kept so react can change the interval and leave can free it.
  editor.moverslot = addeventhandler({.action = ACTION_ANIMATEDITEMS, .ownerstate = STATE_ANIMATION, .phase = 1,
                                      .due = 3, .interval = moverinterval(editor.animspeed), .unique = 1});
  phase = 1;
  refreshscreen();
  StateRecord& r = staterecord(STATE_ANIMATION);
  // Spoken on the first visit only; the pushed speech wait holds the screen until the phrase ends
  // or is cut short.
  if (r.introspoken == 0) {
    speak("createmenu3", 0, 0);
    incrementprogramstate(SPEECHWAITSTATE);
    r.introspoken = 1;
  }
}

void deleteitem(int n) {
  if (n < 1 || n > EDITORITEMS) return;
  item(n).type = 0;
  itemhotspot(n);
}

// The expand buttons: a left click widens the selected item's bounds by 5, a right click narrows them.
void expand(int button, bool widen) {
  if (!shown(editor.selecteditem)) return;
  AnimatedItem& it = item(editor.selecteditem);
  switch (button) {
    case 40:
      if (widen && it.minx > 5) it.minx -= 5;
      // Narrowing needs the edge more than 6 from the opposite one: minx 100 with maxx 110 moves
      // to 105, after which 105 < 104 fails.
      if (!widen && it.minx < 794 && it.minx < it.maxx - 6) it.minx += 5;
      break;
    case 41:
      if (widen && it.maxx > 5) it.maxx += 5;
      if (!widen && it.maxx < 794 && it.maxx > it.minx + 6) it.maxx -= 5;
      break;
    case 42:
      if (widen && it.miny > 5) it.miny -= 5;
      if (!widen && it.miny < 594 && it.miny < it.maxy - 6) it.miny += 5;
      break;
    case 43:
      if (widen && it.maxy > 5) it.maxy += 5;
      if (!widen && it.maxy < 594 && it.maxy > it.miny + 6) it.maxy -= 5;
      break;
    default:
      break;
  }
}

void react() {
  makecanvashotspot();
  if (input.clickkind == 0) return;
  setactivepage(0);
  setcliprect(0, 799, 0, 599);
  const int h = input.clickedhotspot;
  // Start and Speed return before stopanimation, so they leave the animation running; every other
  // click stops it.
  if (h == 10) {
    sprites.animationplaying = sprites.animationplaying >= 1 ? 0 : 1;
    setstartpicture(sprites.animationplaying ? 42 : 38);
    states.refreshneeded = 1;
    return;
  }
  if (h == 35) {
    // Speed steps 25, 20, 15, 10, 5, 0 and back to 25; only 0 - 5 falls below zero.
    editor.animspeed = editor.animspeed - 5 < 0 ? 25 : editor.animspeed - 5;
    if (editor.moverslot >= 1 && editor.moverslot <= EVENTHANDLERS)
      hotspotstate.handlers[editor.moverslot].interval = moverinterval(editor.animspeed);
    states.refreshneeded = 1;
    return;
  }
  stopanimation();
  if (h == kCanvas) {
    if (studio.currenttool == 31) placeitem(pointer.pointerx, pointer.pointery);
    states.refreshneeded = 1;
  } else if (h == 8 || h == 11 || h == 12) {
    chooser.chooserkind = h == 8 ? CHOOSE_DINOSAUR : h == 11 ? CHOOSE_BACKGROUND : CHOOSE_LOADPICTURE;
    incrementprogramstate(STATE_IMAGECHOOSER);
  } else if (h == 7) {
    deleteitem(editor.selecteditem);
    states.refreshneeded = 1;
  } else if (h == 39) {
    pointer.brushpreview = 0;
    setpointershape(0);
  } else if (h == 34) {
    pointer.brushpreview = 0;
    setpointershape(0);
    for (int n = 1; n <= EDITORITEMS; ++n) deleteitem(n);
    states.refreshneeded = 1;
  } else if (h == 38) {
    editor.pathsshown = editor.pathsshown ? 0 : 1;
    refreshscreen();
  } else if (h >= 40 && h <= 43) {
    // A left click (kind 1) widens; any other kind narrows.
    expand(h, input.clickkind == 1);
    states.refreshneeded = 1;
  } else if (h >= 14 && h <= 13 + EDITORITEMS && shown(h - 13)) {
    pointer.brushpreview = 0;
    if (input.clickkind == 2) {
      editor.optionsitem = h - 13;
      incrementprogramstate(STATE_ANIMATIONOPTIONS);
    } else {
      editor.selecteditem = h - 13;
      states.refreshneeded = 1;
    }
  }
}

void leave(int& phase) {
  // playmusic stops channel 9 first, so the nature background ends here even when music is off.
  playmusic();
  phase = 0;
  freeeventhandler(editor.moverslot);
  editor.moverslot = 0;
  stopanimation();
  clearprogramstates();
}

// Draws item n's current frame, turned and mirrored, clipped to the canvas.
void drawitem(const AnimatedItem& it) {
  const int t = it.type;
  const int w = editor.framew[t], h = editor.frameh[t];
  if (w < 1 || h < 1) return;
  const kit::Pixel* picture = editor.frames[t][std::clamp(it.frame, 1, 6) - 1].data();
  int dw = w, dh = h;
  // Normalised to 0..3 even when negative: -1 gives 3 quarter turns.
  const int turns = ((it.orientation % 4) + 4) % 4;
  if (turns != 0) {
    // The turned picture is written to image buffer 2 and drawn from there.
    kit::rotateimage(picture, imagebuffers[2].pixels, w, h, turns);
    picture = imagebuffers[2].pixels;
    if (turns % 2 == 1) std::swap(dw, dh);
  }
  kit::moveto(it.x, it.y);
  if (it.flip == 1) kit::putimagemirror(picture, dw, dh);
  else kit::putimagetransclip(picture, dw, dh);
}

int directionpicture(int dx, int dy) {
  // Rows are the sign of dx and columns the sign of dy. Vertical motion and rest are answered
  // first, so the middle row is never read. For example, dx 2 with dy -1 gives picture 2.
  static const int pictures[3][3] = {{0, 7, 6}, {1, 3, 5}, {2, 3, 4}};  // [sign dx + 1][sign dy + 1]
  const int sx = signof(dx), sy = signof(dy);
  if (sx == 0 && sy == 0) return 3;
  if (sx == 0) return sy < 0 ? 1 : 5;
  return pictures[sx + 1][sy + 1];
}

void drawpath(int n, const AnimatedItem& it) {
  // The white box is the bounds; the thicker box is the carried rectangle, red for the selected
  // item, with its direction picture at the centre.
  kit::setcolour(pictures.colours.white);
  kit::boxdepth(it.minx, it.maxx, it.miny, it.maxy, 1, 1);
  kit::setcolour(n == editor.selecteditem ? pictures.colours.brightred : pictures.colours.offwhite);
  kit::boxdepth(it.left, it.right, it.top, it.bottom, 3, 3);
  const int p = directionpicture(it.dx, it.dy);
  kit::moveto((it.left + it.right) / 2, (it.top + it.bottom) / 2);
  kit::putimagetransclip(sheets.smallframes[p].data(), SMALLFRAMEW, SMALLFRAMEH);
}

void writeanimation(std::string& out) {
  dumpnumber(out, "speed", editor.animspeed);
  dumpnumber(out, "playing", sprites.animationplaying);
  dumpnumber(out, "selected", editor.selecteditem);
  dumpnumber(out, "paths", editor.pathsshown);
  dumpnumber(out, "optionsitem", editor.optionsitem);
  int types[EDITORITEMS], xs[EDITORITEMS], ys[EDITORITEMS], sounds[EDITORITEMS], hl[EDITORITEMS];
  for (int n = 1; n <= EDITORITEMS; ++n) {
    const AnimatedItem& it = item(n);
    types[n - 1] = it.type;
    xs[n - 1] = it.x;
    ys[n - 1] = it.y;
    sounds[n - 1] = it.sound;
    // The left edge shows OFFSCREEN for hidden items.
    hl[n - 1] = hotspotstate.hotspots[13 + n].left;
  }
  dumpnumbers(out, "types", types, EDITORITEMS);
  dumpnumbers(out, "x", xs, EDITORITEMS);
  dumpnumbers(out, "y", ys, EDITORITEMS);
  dumpnumbers(out, "sounds", sounds, EDITORITEMS);
  dumpnumbers(out, "hotspotleft", hl, EDITORITEMS);
}

// Runs during static initialisation; the && chain stops at the first registration that fails.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_ANIMATION, .routine = animationeditor, .paint = paintanimation,
                    .actions = {{ACTION_ANIMATEDITEMS, [](int) { movefigures(); }}}}) &&
    registerscreen({.state = STATE_ANIMATIONOPTIONS, .routine = animationoptions}) &&
    registerdumpsection("animation", writeanimation);

}  // namespace

void itemhotspot(int n) {
  if (n < 1 || n > EDITORITEMS) return;
  Hotspot& h = hotspotstate.hotspots[13 + n];
  const AnimatedItem& it = item(n);
  int w = 0, ht = 0;
  drawnsize(it, w, ht);
  // x is the left edge and y the bottom row, cut to the canvas: x 700 with width 60 gives right
  // 739, and y 50 with height 20 gives top 45.
  const int left = std::max(it.x, 0), right = std::min(it.x + w - 1, 739);
  const int top = std::max(it.y - ht + 1, 45), bottom = std::min(it.y, 555);
  // A hidden item, or one with an empty rectangle after the cut, gets only its left edge moved to
  // OFFSCREEN.
  if (!shown(n) || left > right || top > bottom) {
    h.left = OFFSCREEN;
    return;
  }
  h.left = left;
  h.right = right;
  h.top = top;
  h.bottom = bottom;
}

int placeitem(int px, int py) {
  const int t = chooser.pickedanimal;
  if (t < 1 || t > FRAMEDINOSAURS) return 0;
  // Uses the first empty slot below EDITORITEMS; when all of them are full, the last slot is
  // overwritten.
  int n = EDITORITEMS;
  for (int k = 1; k < EDITORITEMS; ++k)
    if (item(k).type == 0) {
      n = k;
      break;
    }
  const int w = pointer.brushwidth, h = pointer.brushheight;
  AnimatedItem& it = item(n);
  it.x = px;
  // The item's top sits at the pointer. With the pointer at 100, 200 and a 40 by 30 picture: x
  // 100, y 230, bounds 90..150 by 190..240.
  it.y = py + h;
  it.frame = 1;
  it.type = t;
  it.orientation = 0;
  it.flip = 0;
  it.left = it.minx = px - 10;
  it.right = it.maxx = px + w + 10;
  it.top = it.miny = py - 10;
  it.bottom = it.maxy = py + h + 10;
  it.dx = master.dinosaurs[t].editorx;
  it.dy = master.dinosaurs[t].editory;
  itemhotspot(n);
  editor.selecteditem = n;
  return n;
}

void cutanimalframes() {
  const int count = std::min(master.dinosaurcount, FRAMEDINOSAURS);
  for (int t = 1; t <= count; ++t) {
    const DinosaurRecord& d = master.dinosaurs[t];
    const int w = std::clamp(d.width, 0, FRAMEMAXW), h = std::clamp(d.height, 0, FRAMEMAXH);
    editor.framew[t] = w;
    editor.frameh[t] = h;
    AnimationType& type = sprites.types[t];
    type.width = w;
    type.height = h;
    copytext(type.soundname, d.soundname);
    // A zero-sized type keeps its sizes and sound name but gets no frames; drawitem skips it.
    if (w < 1 || h < 1) continue;
    loadpicture(d.picturename, 0, 0, 0, BMPMODE);
    setactivepage(0);
    // Six frames in two rows of three, stepping w + 1 across and h + 1 down from (1, h + 1).
    int x = 1, y = h + 1;
    for (int f = 0; f < 6; ++f) {
      kit::moveto(x, y);
      kit::getimage(editor.frames[t][f].data(), w, h);
      x += w + 1;
      if (f == 2) {
        x = 1;
        y += h + 1;
      }
    }
  }
}

void movefigures() {
  if (!sprites.animationplaying) return;
  for (int i = 1; i <= EDITORITEMS; ++i) {
    AnimatedItem& it = sprites.items[i];
    // An empty slot has nothing to move.
    if (!shown(i)) continue;
    const AnimationType& t = sprites.types[it.type];
    it.frame = it.frame >= 6 ? 1 : it.frame + 1;
    // dx 2 moves 6 a tick; from x 735 that gives 741, past 739, so dx becomes -2 and flip rises.
    const int stepx = 3 * it.dx, stepy = 3 * it.dy;
    it.x += stepx;
    it.y += stepy;
    if (it.x < 0 || it.x < it.minx) {
      it.dx = -it.dx;
      it.flip += 1;
    }
    if (it.x > 739 || it.x + t.width > it.maxx) {
      it.dx = -it.dx;
      it.flip += 1;
    }
    if (it.y < 45 || it.y < it.miny) {
      it.dy = -it.dy;
      it.orientation += 2;
    }
    if (it.y - t.height > 555 || it.y > it.maxy) {
      it.dy = -it.dy;
      it.orientation += 2;
    }
    // flip only toggles: 1 + 1 = 2 resets to 0.
    if (it.flip > 1) it.flip = 0;
    // A bounce off the top or bottom is a half turn, as in the options.
    if (it.orientation > 3) it.orientation -= 4;
    // The carried rectangle moves by the step the figure took, so it stays on it.
    it.left += stepx;
    it.right += stepx;
    it.top += stepy;
    it.bottom += stepy;
    itemhotspot(i);
    // Plays the animal's sound on an effect channel when randomrange(1, 100) exceeds 95.
    if (it.sound == 1 && randomrange(1, 100) > 95) {
      char name[64];
      std::snprintf(name, sizeof name, "animals/%s", t.soundname);
      playsound(name, 0, 0, 0);
    }
  }
  states.refreshneeded = 1;
}

void paintanimation() {
  // Speeds 25 to 5 pick offsets 0 to 140, 35 apart; speed 0 is not listed and leaves 175, the
  // sixth band.
  static const int speeds[] = {25, 20, 15, 10, 5};
  int t = 175;
  for (int k = 0; k < 5; ++k)
    if (editor.animspeed == speeds[k]) t = 35 * k;
  copyblock(0, 0, 248, t, t + 35, 305, 596, 8, 0, 0);
  setactivepage(0);
  kit::setcolour(0);
  kit::fillrect(0, 739, 45, 555);
  copyblock(0, 0, 739, 45, 555, 0, 555, 2, 0, 0);
  copyblock(0, 0, 739, 45, 555, 0, 555, 1, 0, 1);
  setactivepage(0);
  // Items and paths are clipped to the canvas, then the clip goes back to the full screen.
  setcliprect(0, 739, 45, 555);
  for (int n = 1; n <= EDITORITEMS; ++n)
    if (shown(n)) drawitem(item(n));
  if (editor.pathsshown)
    for (int n = 1; n <= EDITORITEMS; ++n)
      if (shown(n)) drawpath(n, item(n));
  setcliprect(0, 799, 0, 599);
}

void animationeditor() {
  copytext(screentexts.currenthelp, "help6");
  int& phase = staterecord(STATE_ANIMATION).phase;
  if (phase == 0) build(phase);
  else if (phase == 2) leave(phase);
  else if (phase == 1) react();
}

void animationoptions() {
  // Two passes: phase 0 fills the list and pushes the list state; the next pass reads
  // popups.listchoice, applies it and pops back.
  int& phase = staterecord(STATE_ANIMATIONOPTIONS).phase;
  AnimatedItem& it = item(editor.optionsitem);
  if (phase == 0) {
    savehotspots();
    phase = 1;
    copytext(screentexts.popupmessage, " Animation Item Options");
    popups.listlastapart = 0;
    popups.listcount = 5;
    // The entry names the change it makes: with sound on it reads "Sound Off".
    setlistentry(1, it.sound == 1 ? "Sound Off" : "Sound On", "Toggle", 55);
    setlistentry(2, "Rotate Animation", "Rotate", 12);
    setlistentry(3, "Flip Animation", "Flip", 10);
    setlistentry(4, "Delete Animation", "Delete", 43);
    setlistentry(5, "Exit Menu", "Exit", 34);
    incrementprogramstate(STATE_LIST);
    return;
  }
  switch (popups.listchoice) {
    case 1:
      it.sound = it.sound >= 1 ? 0 : 1;
      break;
    case 2:
      // The same half turn and reversed dy as a vertical bounce in movefigures.
      it.orientation += 2;
      if (it.orientation > 3) it.orientation -= 4;
      it.dy = -it.dy;
      break;
    case 3:
      it.flip = it.flip >= 1 ? 0 : 1;
      it.dx = -it.dx;
      break;
    case 4:
      it.type = 0;
      break;
    // Exit Menu, or no choice, leaves the item as it is.
    default:
      break;
  }
  decrementprogramstate();
  phase = 0;
  restorehotspots();
  // The hotspot follows what is left of the item: a deleted or turned item's is put right now.
  itemhotspot(editor.optionsitem);
  states.refreshneeded = 1;
}

void resetanimation() {
  editor.selecteditem = editor.pathsshown = editor.moverslot = editor.optionsitem = 0;
  // 25 is where the Speed cycle starts and picks band 0; zero frame sizes make drawitem skip every
  // type until frames are cut.
  editor.animspeed = 25;
  editor.framew.fill(0);
  editor.frameh.fill(0);
}
