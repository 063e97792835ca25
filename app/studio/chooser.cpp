/*
 * Runs the image chooser pop-up. `build` fills the entries for the current kind, saves the screen
 * and the hotspot table, and draws a scrolling 4 by 3 grid of thumbnails over a stone panel. On
 * each later pass `react` scrolls, cancels or picks, and a pick goes through `actonpick`, which
 * loads, saves or makes a brush according to the kind. `closechooser` restores what `build` saved
 * and pops the state. Everything shares the global `chooser` record, and its phase (0 build, 1
 * grid, 5 empty-list message) decides what `imagechooser` does on a pass.
 */
#include "studio/chooser.h"

#include <algorithm>
#include <cstdio>

#include "base/config.h"
#include "base/masterdata.h"
#include "base/trouble.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "kit/kit.h"
#include "screen/dumpfields.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "studio/drawing.h"

// Shared through the header with the drawing screen; `resetchooser` sets it back to the defaults.
ChooserState chooser;

namespace {

// Thumbnails are square, the same size as a cell (190 - 70 = 120).
constexpr int kThumb = 120;

// Page 5 is the stamps screen's text layer; the stone panel is loaded over it
// for a moment and it is put back from here.
std::array<kit::Pixel, kit::kPageWidth * kit::kPageHeight> keptpage5;

const char* titleof(int kind) {
  static const char* const titles[] = {"",           "Background Image", "Brush Image", "Load Drawing",
                                       "Load Animation", "Save Drawing", "Load Stamps", "Borders"};
  // Kinds outside 1-7 get an empty title rather than indexing past the table.
  return kind >= 1 && kind <= 7 ? titles[kind] : "";
}

void setentry(int i, const char* name, int number) {
  SavedEntry& e = chooser.entries[i];
  std::snprintf(e.name, sizeof e.name, "%.15s", name);  // names are cut to 15 characters
  e.number = number;
}

struct Cell {
  int left, top, right, bottom;
};
// Four cells per row on a 125-pixel pitch, each 120 wide. For example, i = 5 gives row 1, column
// 1: left/top 195 and right/bottom 315.
Cell cellof(int i) {
  const int r = i / 4, c = i % 4;
  return {70 + 125 * c, 70 + 125 * r, 190 + 125 * c, 190 + 125 * r};
}

// The picture a thumbnail is cut from, loaded onto page 3; its block's size.
void loadthumbsource(int i, int& w, int& h) {
  const SavedEntry& e = chooser.entries[i];
  // Every branch leaves the picture on page 3 and sets w and h to the block the thumbnail is
  // scaled from.
  switch (chooser.chooserkind) {
    case CHOOSE_BACKGROUND:
      loadpicture(e.name, 3, 0, 0, JPEGMODE);
      w = 574, h = 431;
      return;
    case CHOOSE_BORDER:
      loadpicture(e.name, 3, 0, 0, BMPMODE);
      w = 740, h = 510;
      return;
    case CHOOSE_DINOSAUR:
      loadpicture(e.name, 3, 0, 0, BMPMODE);
      w = 183, h = 170;
      return;
    case CHOOSE_STAMP: {
      char name[16];
      std::snprintf(name, sizeof name, "stamp%02d", i);
      loadpicture(name, 3, 0, 0, BMPMODE);
      // The clamp keeps a cell index beyond the stamp table inside it.
      const int s = std::clamp(i, 0, STAMPS);
      // The empty stamp's table entry is 5 x 5 (nothing to stamp); its cell
      // shows the picture at the size the data gives it.
      const StampRecord& r = e.name[0] == '\0' && chooser.emptystampcell.width > 0 ? chooser.emptystampcell
                                                                                     : master.stamps[s];
      w = r.width, h = r.height;
      return;
    }
    case CHOOSE_BRUSH: {
      // A damaged file shows what could be read on black.
      setactivepage(3);
      kit::setcolour(0);
      kit::fillrect(0, 400, 0, 400);
      // If `savedsize` fails, w and h stay 0 and `drawthumbnail` raises them to 1.
      w = h = 0;
      if (savedsize(e.name, w, h) == 0) showsaved(e.name, 3, 0, 0);
      return;
    }
    default:  // saved drawings
      setactivepage(3);
      kit::setcolour(0);
      kit::fillrect(0, 739, 0, 510);
      showsaved(e.name, 3, 0, 0);
      w = 574, h = 431;
      return;
  }
}

void drawthumbnail(int i, const Cell& c) {
  int w = 0, h = 0;
  loadthumbsource(i, w, h);
  // The block must lie on the page; what a header claims beyond it is cut.
  w = std::clamp(w, 1, 800);
  h = std::clamp(h, 1, 599);
  // When the block cannot be read, the cell keeps only its white frame.
  if (!GetBuffer(3, 1, 0, h, w, h)) return;
  kit::scaleimage(imagebuffers[1].pixels, imagebuffers[2].pixels, w, h, kThumb, kThumb);
  setactivepage(0);
  // The scaled picture goes from buffer 2 onto page 0 at the cell's left-bottom corner.
  kit::moveto(c.left, c.bottom);
  kit::putimage(imagebuffers[2].pixels, kThumb, kThumb);
}

// Fills the cell plus a 2-pixel margin (kept on the screen) with white, then draws light grey left
// and top edges and dark grey right and bottom edges.
void framedbox(const Cell& c) {
  const int minx = std::max(c.left - 2, 0), maxx = std::min(c.right + 2, 800);
  const int miny = std::max(c.top - 2, 0), maxy = std::min(c.bottom + 2, 600);
  setactivepage(0);
  kit::setcolour(pictures.colours.white);
  kit::fillrect(minx, maxx, miny, maxy);
  kit::setcolour(pictures.colours.grey127);
  kit::moveto(minx, maxy);
  kit::lineto(minx, miny);
  kit::lineto(maxx, miny);
  kit::setcolour(pictures.colours.grey46);
  kit::lineto(maxx, maxy);
  kit::lineto(minx, maxy);
}

// Hotspots 1, 3 and 4 scroll up, cancel and scroll down; hotspots 5-16 are the cells in `cellof`
// order.
void makechooserhotspots() {
  makehotspot({.number = 1, .left = 200, .top = 460, .kind = 4, .pointershape = 1, .imageset = 1,
               .imageindex = 27, .leftstate = STATE_IMAGECHOOSER, .rightstate = STATE_IMAGECHOOSER, .extra = 1,
               .hovertext = "Scroll Up", .active = 1, .font = 1, .clicksound = 4});
  makehotspot({.number = 3, .left = 312, .top = 460, .kind = 4, .pointershape = 1, .imageset = 1,
               .imageindex = 34, .leftstate = STATE_IMAGECHOOSER, .rightstate = STATE_IMAGECHOOSER, .extra = 1,
               .hovertext = "Cancel", .active = 1, .font = 1, .clicksound = 4});
  makehotspot({.number = 4, .left = 425, .top = 460, .kind = 4, .pointershape = 1, .imageset = 1,
               .imageindex = 33, .leftstate = STATE_IMAGECHOOSER, .rightstate = STATE_IMAGECHOOSER, .extra = 1,
               .hovertext = "Scroll Down", .active = 1, .font = 1, .clicksound = 4});
  for (int i = 0; i < CHOOSERCELLS; ++i) {
    const Cell c = cellof(i);
    makehotspot({.number = 5 + i, .left = c.left, .top = c.top, .right = c.right, .bottom = c.bottom, .kind = 0,
                 .pointershape = 1, .imageset = 1, .imageindex = 40, .leftstate = STATE_IMAGECHOOSER,
                 .rightstate = STATE_IMAGECHOOSER, .extra = 1, .hovertext = "Select Image", .active = 1,
                 .font = 1, .clicksound = 0});
  }
  // The Quit button of the screen beneath goes off the screen meanwhile.
  hotspotstate.hotspots[2].left = 900;
  // Hotspots numbered above 16 from the screen beneath drop out until `restorehotspots` puts the
  // table back.
  hotspotstate.hotspotcount = 16;
}

void closechooser() {
  // These undo `savescratch(1)` and `savehotspots` from `build`, in the reverse order.
  restorescratch(1);
  restorehotspots();
  // Phase 0 makes the next opening build afresh.
  staterecord(STATE_IMAGECHOOSER).phase = 0;
  decrementprogramstate();
  if (topstate() != STATE_DRAWING) refreshscreen();
}

// The stamp (entry e of the stamp table) or a dinosaur as the brush: its
// picture onto page 6 and its own rectangle from x `fromx` into buffer 3.
void brushfrompicture(const char* name, int w, int h, int fromx) {
  setactivepage(6);
  kit::erase();
  loadpicture(name, 6, 0, 0, BMPMODE);
  // Keeps fromx + w within column 799. For example, fromx 1 and w 900 give w 798; the height stays
  // within 1-599.
  w = std::clamp(w, 1, 799 - fromx), h = std::clamp(h, 1, 599);
  pointer.brushwidth = w;
  pointer.brushheight = h;
  // Buffer 3 holds the brush, which `showbrush` then puts on the pointer.
  GetBuffer(6, 3, fromx, h, w, h);
  restorescratch(0);
  showbrush();
}

// Acts on entry e; false when the chooser has already closed itself.
bool actonpick(int e) {
  SavedEntry& entry = chooser.entries[e];
  switch (chooser.chooserkind) {
    case CHOOSE_BACKGROUND:
      chooser.lastpick = e;
      loadpicture(entry.name, 2, 0, 45, JPEGMODE);
      restorescratch(0);
      states.refreshneeded = 1;
      // The background number also chooses the nature sound that `playnature` plays.
      sound.naturebackground = e;
      playnature();
      return true;
    case CHOOSE_BORDER:
      loadpicture(entry.name, 8, 0, 45, BMPMODE);
      restorescratch(0);
      states.refreshneeded = 1;
      return true;
    case CHOOSE_BRUSH:
      if (loadbrush(entry.name)) {
        restorescratch(0);
        showbrush();
      }
      return true;
    case CHOOSE_SAVEPICTURE:
      // A real file is saved over; the extra empty entry at `choosercount` is the new-picture
      // cell, which makes a new file.
      if (e < chooser.choosercount) saveregion(1, 0, 739, 45, 555, entry.name);
      else savenewpicture();
      return true;
    case CHOOSE_LOADPICTURE:
      chooser.lastpick = e;
      chooser.lastpickfile = entry;
      // The drawing it replaces can be brought back with "OOPS".
      if (chooser.beneath == STATE_DRAWING) saveoops();
      setactivepage(1);
      kit::setcolour(0);
      kit::fillrect(0, 799, 0, 599);
      showsaved(entry.name, 1, 0, 45);
      states.refreshneeded = 1;
      // Load closes here because the chooser must be gone before the caller would close it a
      // second time; that is why this branch returns false.
      closechooser();
      return false;
    case CHOOSE_DINOSAUR:
      chooser.pickedanimal = e;
      animalbrush(e);
      return true;
    case CHOOSE_STAMP: {
      chooser.lastpick = e;
      // Over the stamps screen the pick is only remembered in `lastpick`; elsewhere the stamp
      // becomes the brush.
      if (chooser.beneath == STATE_STAMPS) return true;
      const int s = std::clamp(e, 0, STAMPS);
      brushfrompicture(entry.name, master.stamps[s].width, master.stamps[s].height, 1);
      return true;
    }
    default:
      return true;
  }
}

void build(int& phase) {
  chooser.picked = 0;
  // The state just below the chooser on the stack, or 0 when the stack holds nothing else.
  chooser.beneath = states.counter > 0 ? states.stack[states.counter - 1] : 0;
  // The drawing screen names what it opens the chooser for in its own state.
  if (chooser.beneath == STATE_DRAWING) chooser.chooserkind = studio.chooserkind;
  chooserfillentries();
  chooser.nothingshown = 0;
  // With nothing to show, no screen or hotspot table is saved. The message state is pushed over
  // the chooser, and phase 5 handles the return from it.
  if (chooser.choosercount < 1) {
    phase = 5;
    chooser.nothingshown = 1;
    // The question text in use is kept in `popups.savedquestion` before the message text replaces
    // it.
    std::snprintf(popups.savedquestion, sizeof popups.savedquestion, "%s", screentexts.questiontext);
    std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "%s", "No images saved");
    incrementprogramstate(STATE_MESSAGE);
    return;
  }
  // Each opening starts scrolled to the top.
  chooser.chooserpick = 1;
  chooser.chooserfirst = 1;
  phase = 1;
  // These saves must come before the chooser hotspots overwrite the table and the grid overwrites
  // the screen.
  savescratch(1);
  savehotspots();
  makechooserhotspots();
  drawchooser();
  states.refreshneeded = 1;
}

void react() {
  if (input.clickkind == 0) return;
  const int h = input.clickedhotspot;
  if (h == 1) {
    // Scrolling moves one row (4 entries) and stops at entry 1.
    chooser.chooserfirst = std::max(chooser.chooserfirst - 4, 1);
    drawchooser();
    states.refreshneeded = 1;
  } else if (h == 4) {
    // Downward scrolling stops at the last entry. For example, with 30 entries: 25, then 29, then
    // 30, then 30 again.
    chooser.chooserfirst = std::min(chooser.chooserfirst + 4, chooser.choosercount);
    drawchooser();
    states.refreshneeded = 1;
  } else if (h == 3) {
    closechooser();
  } else if (h >= 5 && h <= 16) {
    playsoundnumber(55, 0);
    // A click past the last filled cell picks the last entry. For example, first 1, count 4 and
    // cell hotspot 12 give min(8, 4) = 4, the new-picture cell.
    chooser.chooserpick = std::min(chooser.chooserfirst + h - 5, chooser.choosercount);
    chooser.picked = 1;
    // `actonpick` returns false when it has already closed the chooser.
    if (actonpick(chooser.chooserpick)) closechooser();
  }
}

void writechooser(std::string& out) {
  dumpnumber(out, "kind", chooser.chooserkind);
  dumpnumber(out, "count", chooser.choosercount);
  dumpnumber(out, "first", chooser.chooserfirst);
  dumpnumber(out, "pick", chooser.chooserpick);
  dumpnumber(out, "picked", chooser.picked);
  dumpnumber(out, "lastpick", chooser.lastpick);
  dumptext(out, "lastpickfile", chooser.lastpickfile.name);
  dumpnumber(out, "pickedanimal", chooser.pickedanimal);
  dumptext(out, "saved", lastsavedname);
  // The names shown in the cells now.
  std::string names;
  // Covers the same range of entries that `drawchooser` shows, up to 12 starting at
  // `chooserfirst`.
  for (int i = chooser.chooserfirst; i <= std::min(chooser.chooserfirst + 11, chooser.choosercount); ++i) {
    if (!names.empty()) names += ',';
    names += chooser.entries[i].name;
  }
  dumptext(out, "cells", names.c_str());
}

// Runs during static initialisation, so the screen routine and the dump section exist before any
// state runs.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_IMAGECHOOSER, .routine = imagechooser}) &&
    registerdumpsection("chooser", writechooser);

}  // namespace

// Entries are numbered from 1; entry 0 is never filled.
void chooserfillentries() {
  chooser.choosercount = 0;
  chooser.title = titleof(chooser.chooserkind);
  char name[32];
  switch (chooser.chooserkind) {
    case CHOOSE_BACKGROUND:
    case CHOOSE_BORDER:
      // Both fixed kinds get exactly two names, "back1"/"back2" or "border1"/"border2".
      for (int k = 1; k <= 2; ++k) {
        std::snprintf(name, sizeof name, chooser.chooserkind == CHOOSE_BACKGROUND ? "back%d" : "border%d", k);
        setentry(k, name, k);
      }
      chooser.choosercount = 2;
      break;
    case CHOOSE_BRUSH:
    case CHOOSE_LOADPICTURE:
    case CHOOSE_SAVEPICTURE: {
      SavedList list;
      const bool brushes = chooser.chooserkind == CHOOSE_BRUSH;
      // Brushes are listed from "PIC" files ending ".bsh"; drawings from "USR" files ending
      // ".usr".
      chooser.choosercount = listsaved(brushes ? "PIC" : "USR", brushes ? ".bsh" : ".usr", list);
      for (int i = 1; i <= chooser.choosercount; ++i) chooser.entries[i] = list.entries[i];
      // Saving always adds an empty-named last entry, so even with no files the count is 1.
      if (chooser.chooserkind == CHOOSE_SAVEPICTURE) setentry(++chooser.choosercount, "", 0);
      break;
    }
    case CHOOSE_DINOSAUR:
      chooser.choosercount = std::clamp(master.dinosaurcount, 0, DINOSAURS);
      // The count is clamped to the table size before the table is indexed.
      for (int k = 1; k <= chooser.choosercount; ++k) setentry(k, master.dinosaurs[k].picturename, k);
      break;
    case CHOOSE_STAMP:
      for (int k = 1; k <= 2; ++k) {
        std::snprintf(name, sizeof name, "stamp%02d", k);
        setentry(k, name, k);
      }
      chooser.choosercount = 2;
      if (chooser.beneath == STATE_STAMPS) {
        setentry(3, "", 3);
        // An entry with a name is the data's; an empty name is the chooser's own.
        if (master.stamps[3].name[0] != '\0') chooser.emptystampcell = master.stamps[3];
        // On a second opening, entry 3 is already the nameless empty stamp, so the check above
        // leaves the size kept at the first opening in place.
        master.stamps[3] = StampRecord{};
        master.stamps[3].width = master.stamps[3].height = 5;
        chooser.choosercount = 3;
      }
      break;
    default:
      break;
  }
}

void drawchooser() {
  // The stone panel behind the grid, loaded on page 5 for the moment.
  const kit::Pixel* p5 = kit::pagepixels(pages.kitpage[5]);
  // Page 5 is copied aside only when its pixels can be reached, and restored under the same
  // condition.
  if (p5) std::copy(p5, p5 + keptpage5.size(), keptpage5.begin());
  loadpicture("bigstone", 5, 0, 0, BMPMODE);
  copyblock(0, 0, 639, 0, 505, 20, 550, 5, 0, 1);
  if (kit::Pixel* back = kit::pagepixels(pages.kitpage[5])) std::copy(keptpage5.begin(), keptpage5.end(), back);
  setactivepage(0);
  // Draws up to 12 cells. For example, first 29 and count 30 fill cells 0 and 1 only; the other
  // cells show the panel.
  const int last = std::min(chooser.chooserfirst + CHOOSERCELLS - 1, chooser.choosercount);
  for (int i = chooser.chooserfirst; i <= last; ++i) {
    const Cell c = cellof(i - chooser.chooserfirst);
    framedbox(c);
    // In save mode, the last entry is drawn as the dark grey "NEW PICTURE" cell instead of a
    // thumbnail.
    if (chooser.chooserkind == CHOOSE_SAVEPICTURE && i == chooser.choosercount) {
      setactivepage(0);
      kit::setcolour(pictures.colours.grey30);
      kit::fillrect(c.left, c.right, c.top, c.bottom);
      drawtext(0, 0, "NEW", c.left + 19, c.bottom - 40, 2, pictures.colours.red, -1);
      drawtext(0, 0, "PICTURE", c.left + 10, c.bottom - 25, 2, pictures.colours.red, -1);
      continue;
    }
    drawthumbnail(i, c);
  }
  setactivepage(0);
  setpointershape(0);
  drawhotspots();
}

void animalbrush(int k) {
  // Any number outside 1-8 turns off the brush preview and forgets the dinosaur.
  if (k < 1 || k > 8) {
    pointer.brushpreview = 0;
    chooser.pickedanimal = 0;
    return;
  }
  chooser.chooserpick = k;
  char name[16];
  // The picture is loaded by its number ("dino3" for k = 3), and the size comes from the dinosaur
  // table.
  std::snprintf(name, sizeof name, "dino%d", k);
  const DinosaurRecord& d = master.dinosaurs[k];
  brushfrompicture(name, d.width, d.height, 1);
  studio.currenttool = 31;
}

void imagechooser() {
  int& phase = staterecord(STATE_IMAGECHOOSER).phase;
  switch (phase) {
    // Phase 0 builds the grid or, for an empty list, pushes the message and sets phase 5.
    case 0:
      build(phase);
      return;
    case 1:
    case 5:
      // Back from "No images saved" (phase 5, or 1 when a focus change reset
      // it): there is no grid and no saved screen or table to put back.
      if (phase == 1 && !chooser.nothingshown) {
        react();
        return;
      }
      // Leaves the empty-list case without `closechooser`, since nothing was saved to restore;
      // `decrementprogramstate` pops the chooser itself, the message having already gone.
      chooser.nothingshown = 0;
      dropbrush();
      decrementprogramstate();
      phase = 0;
      refreshscreen();
      return;
    default:
      return;
  }
}

// Puts every field back to its default, including `chooserfirst` = 1 and an empty title.
void resetchooser() { chooser = ChooserState{}; }
