/*
 * Plays the Dino ID round by the phase of its state record. Phase 0 draws a showable dinosaur and
 * builds the hotspots, pages and answer key, phase 1 handles one click per pass, and phase 2 stops
 * the hall sound and leaves. The round lives in the global museum record: play and choose change
 * it, while paintmuseum and drawhost read it to redraw page 0 from page 1 and the sprite pages 3
 * and 8. The host idles through movehost on a timed handler and cheers after each right answer.
 */
#include "explore/museum.h"

#include <algorithm>
#include <cstdio>

#include "base/copytext.h"
#include "base/masterdata.h"
#include "base/trouble.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "games/gameflow.h"
#include "screen/dumpfields.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/speechwait.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"

MuseumState museum;

namespace {

constexpr const char* kTitle = "Dino ID";

constexpr int NAME = 1;         // the name's answer and category
constexpr int NAMEBUTTON = 5;  // its hotspot
constexpr int FIRSTFACT = 6;   // hotspots 6-9: Period, Diet, Habitat, Travel
constexpr int LASTFACT = 9;
constexpr int FIRSTENTRY = 10;  // hotspots 10-17 (18 only made inactive): the list
constexpr int LASTENTRY = 18;

struct FactButton {
  int hotspot, left, top, right, bottom;
  const char* hovertext;
  int x, y;            // lower-left corner of its picture
  int textx, texty;    // where its answer is written
};

// Listed in category order 2-5, and each hotspot is its category plus 4. play maps clicks with c -
// 4, and paintmuseum indexes this array with category - 2.
constexpr FactButton kFacts[] = {
    {6, 226, 475, 368, 504, "Period", 225, 505, 297, 500},
    {7, 394, 475, 541, 504, "Diet", 395, 505, 466, 500},
    {8, 226, 544, 368, 579, "Habitat", 225, 580, 297, 575},
    {9, 394, 544, 541, 579, "Travel", 395, 580, 466, 575},
};

// The word list of a fact category (2-5).
const std::array<std::array<char, 20>, 4>& wordsof(int category) {
  switch (category) {
    case 2: return factwords.period;
    case 3: return factwords.diet;
    case 4: return factwords.habitat;
    default: return factwords.travel;
  }
}

bool allright() {
  for (int k = 1; k <= MUSEUMANSWERS; ++k)
    if (museum.answer[k] != museum.correct[k]) return false;
  return true;
}

void setactive(int first, int last, int active) {
  for (int h = first; h <= last; ++h) hotspotstate.hotspots[h].active = active;
}

// A random dinosaur the museum can show: drawn as 1 to the master data's
// count and again whenever it is 4 (or one that cannot be named); 0 when
// there is none. Draws are bounded so that unlikely data cannot hang it.
int pickdinosaur() {
  // The scan only proves that some dinosaur is showable and keeps the lowest one as a fallback.
  // The draws range over the whole count, so with 11 dinosaurs the draws of 4 and of 9-11 are
  // rejected.
  const int count = std::min(master.dinosaurcount, MUSEUMNAMES);
  int first = 0;
  for (int n = 1; n <= count && first == 0; ++n)
    if (museumcanshow(n)) first = n;
  if (first == 0) return 0;
  for (int draws = 0; draws < 1000; ++draws) {
    int n = randomrange(1, master.dinosaurcount);
    if (museumcanshow(n)) return n;
  }
  return first;
}

void build(int& phase) {
  // The dinosaur is chosen first (nothing before it draws a random number),
  // so that master data without one the museum can show and name sends the
  // child back to the explore menu before anything is built.
  const int n = pickdinosaur();
  if (n == 0) {
    logtroublef("No dinosaur the museum can show and name: %d dinosaurs in the master data",
                master.dinosaurcount);
    replaceprogramstate(STATE_EXPLOREMENU);
    return;
  }
  museum.hostdetail = 0;
  museum.hostframe = 1;
  clearhotspots();
  museum.winflag = 0;
  standardhotspots();
  // The fact buttons are left inactive here and only become active once play sees the right name.
  const HotspotFields plain{.kind = 0, .pointershape = 1, .leftstate = STATE_MUSEUM, .rightstate = STATE_MUSEUM,
                          .font = 1};
  HotspotFields h = plain;
  h.number = NAMEBUTTON, h.left = 294, h.top = 322, h.right = 480, h.bottom = 366, h.hovertext = "Name", h.active = 1;
  makehotspot(h);
  for (const FactButton& f : kFacts) {
    h = plain;
    h.number = f.hotspot, h.left = f.left, h.top = f.top, h.right = f.right, h.bottom = f.bottom;
    h.hovertext = f.hovertext;
    makehotspot(h);
  }
  for (int k = 0; k < MUSEUMNAMES; ++k) {
    h = plain;
    // Eight name entries, 36 rows apart: entry 0 spans rows 50-86 and entry 7 spans rows 302-338.
    h.number = FIRSTENTRY + k, h.left = 13, h.top = 50 + 36 * k, h.right = 180, h.bottom = 86 + 36 * k;
    h.hovertext = "Select", h.active = 1;
    makehotspot(h);
  }
  loadpicture("mussprt1", 3, 0, 0, BMPMODE);
  loadpicture("mussprt2", 4, 0, 0, BMPMODE);
  loadpicture("musmtag", 8, 0, 0, BMPMODE);
  // unique keeps a rebuild for the next round from adding a second host handler.
  addeventhandler({.action = ACTION_MUSEUMHOST, .ownerstate = STATE_MUSEUM, .phase = 1, .interval = 360,
                   .unique = 1});
  museum.category = NAME;
  museum.dinosaur = n;
  const DinosaurRecord& d = master.dinosaurs[n];
  char picture[16];
  std::snprintf(picture, sizeof picture, "dino%d", n);
  loadpicture(picture, 7, 0, 0, BMPMODE);
  loadpicture("museum", 1, 0, 0, JPEGMODE);
  // The host's backdrop is put back from page 2: the museum's own clean
  // background, not whatever the screen before left there.
  loadpicture("museum", 2, 0, 0, JPEGMODE);
  // The dinosaur, and then part of page 4, are drawn into page 1, the background that paintmuseum
  // copies on each pass. Page 2 keeps the plain hall that drawhost uses behind the host.
  copyblock(0, 1, d.width, 1, d.height - 1, 260, 317, 7, 1, 1);
  copyblock(0, 1, 271, 40, 309, 250, 317, 4, 1, 1);

  // Index 0 is unused. The right name is entry n because name tag n belongs to dinosaur n.
  museum.correct = {0, n, d.period, d.diet, d.habitat, d.travel};
  museum.answer = {};
  phase = 1;
  input.clickedhotspot = 0;
  input.currenthotspot = 0;
  // With the count at 6, the refresh below draws no list entries. fillchoices then raises the
  // count to 17 for the name list.
  hotspotstate.hotspotcount = 6;

  loadpicture("museum", DISSOLVEPAGE, 0, 0, JPEGMODE);
  refreshscreen();
  states.refreshneeded = 1;
  fillchoices();
  museum.loopedchannel = playsoundnumber(71, 1);
  refreshscreen();

  StateRecord& r = staterecord(STATE_MUSEUM);
  // The introduction is spoken only on the state's first build, but the speech wait is pushed on
  // every build.
  if (r.introspoken == 0) {
    speak("museummenu", 0, 0);
    r.introspoken = 1;
  }
  incrementprogramstate(SPEECHWAITSTATE);
}

void win(int& phase) {
  museum.winflag = 1;
  // With phase 0, the museum pass that follows the question builds a new round with a fresh draw.
  phase = 0;
  stopchannel(museum.loopedchannel);
  setactive(NAMEBUTTON, LASTFACT, 0);
  speak(master.dinosaurs[museum.dinosaur].name, 0, 0);
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "%s%s", "You Win", "! Again?");
  screentexts.answercodes[1] = ANSWER_STAY;  // Yes: play again
  screentexts.answercodes[2] = ANSWER_LEAVE;
  incrementprogramstate(STATE_QUESTION);
  museum.hostframe = 1;
}

// The host's little show for a right answer: frames 5 to 9.
void cheer() {
  // Each frame is presented and then held by waitloop(25), so the pass blocks until the show ends.
  // On a win, frame 9 stays until win sets the frame back to 1.
  for (int f = 5; f <= 9; ++f) {
    museum.hostframe = f;
    drawhost();
    present();
    waitloop(25);
  }
  if (!allright()) {
    museum.hostframe = 1;
    drawhost();
  }
}

void choose(int c) {
  const int k = museum.category;
  if (k < 1 || k > MUSEUMANSWERS) return;
  // Hotspots 10-18 become values 1-9, so hotspot 12 answers 3.
  museum.answer[k] = c - (FIRSTENTRY - 1);
  if (museum.answer[k] != museum.correct[k]) {
    playsoundnumber(70, 0);
    if (k == NAME) museum.answer[k] = 0;  // a wrong fact stays shown
    return;
  }
  playsoundnumber(69, 0);
  // With no category, the list empties, and a further click on an entry stops at the range check
  // above.
  museum.category = 0;
  fillchoices();  // the list empties with its category
  cheer();
  // The host's presents took the refresh asked for above: ask again, so the
  // answer shows before the next pass, also under the winning question.
  states.refreshneeded = 1;
}

void play(int& phase) {
  museum.winflag = 0;
  // The win is tested before the click, so the last right answer is drawn on its own pass and the
  // win is noticed on the next pass.
  if (allright()) {
    win(phase);
    return;
  }
  if (input.clickkind == 0) return;
  states.refreshneeded = 1;
  const int c = input.clickedhotspot;
  if (c >= FIRSTENTRY && c <= LASTENTRY) choose(c);
  const bool named = museum.answer[NAME] == museum.correct[NAME];
  if (named) {
    // Buttons 5-9 are switched on and the name button off on every click. The loop below must come
    // after this to switch right facts off again.
    setactive(NAMEBUTTON, LASTFACT, 1);
    hotspotstate.hotspots[NAMEBUTTON].active = 0;
  }
  for (int k = 2; k <= MUSEUMANSWERS; ++k)
    if (museum.answer[k] == museum.correct[k]) hotspotstate.hotspots[k + 4].active = 0;
  // A fact button opens its list only once the name is right and while that fact is still wrong.
  // For example, hotspot 8 opens category 4.
  if (named && c >= FIRSTFACT && c <= LASTFACT && museum.answer[c - 4] != museum.correct[c - 4]) {
    museum.category = c - 4;
    fillchoices();
  }
}

}  // namespace

bool museumcanshow(int n) {
  if (n < 1 || n > std::min(master.dinosaurcount, MUSEUMNAMES) || n == 4) return false;
  const DinosaurRecord& d = master.dinosaurs[n];
  for (int fact : {d.period, d.diet, d.habitat, d.travel})
    if (fact < 1 || fact > 3) return false;
  return true;
}

void fillchoices() {
  // All of 10-18 go inactive first, so category 0 leaves no entry clickable while the count keeps
  // its last value.
  setactive(FIRSTENTRY, LASTENTRY, 0);
  const int k = museum.category;
  if (k == NAME) {
    hotspotstate.hotspotcount = 17;
    for (int h = FIRSTENTRY; h <= 17; ++h) {
      hotspotstate.hotspots[h].active = 1;
      copytext(hotspotstate.hotspots[h].hovertext, "select");
    }
  } else if (k >= 2 && k <= MUSEUMANSWERS) {
    hotspotstate.hotspotcount = 12;
    for (int i = 1; i <= 3; ++i) {
      Hotspot& h = hotspotstate.hotspots[FIRSTENTRY + i - 1];
      h.active = 1;
      copytext(h.hovertext, wordsof(k)[i].data());
    }
    if (k == 3) {
      hotspotstate.hotspots[13].active = 0;
      hotspotstate.hotspots[13].hovertext[0] = '\0';
    }
  }
}

void drawhost() {
  // The host's area is first restored from page 2, which erases the old frame and detail.
  copyblock(0, 583, 797, 25, 287, 583, 287, 2, 0, 0);
  states.refreshneeded = 1;
  // Body frames 1-5 lie in page 3's row from y 1 and frames 6-9 in its row from y 210. For
  // example, frame 2 copies x 153-303, y 1-208 to lower-left (590, 289).
  static constexpr int kx[] = {0, 1, 153, 305, 457, 608, 1, 153, 305, 457};
  const int f = std::clamp(museum.hostframe, 1, 9);
  const int x = kx[f], y = f <= 5 ? 1 : 210;
  copyblock(0, x, x + 150, y, y + 207, 590, 289, 3, 0, 1);
  const int d = museum.hostdetail;
  if (d >= 1 && d <= 3) {
    const int e = 1 + 76 * (d - 1);
    copyblock(0, e, e + 74, 419, 493, 719, 150, 3, 0, 1);
  }
}

void movehost(int) {
  // The idle frames cycle 1-4, leaving 5-9 to cheer, and the detail cycles 0-3. Frame 4 goes to 1
  // and detail 3 goes to 0.
  museum.hostframe = museum.hostframe >= 4 ? 1 : museum.hostframe + 1;
  museum.hostdetail = museum.hostdetail >= 3 ? 0 : museum.hostdetail + 1;
  drawhost();
}

void paintmuseum() {
  copypage(1, 0);
  const int a = museum.answer[NAME];
  // Name tag a occupies rows 35a-34 to 35a-1 of page 8, so tag 3 takes rows 71-104.
  if (a >= 1 && a <= MUSEUMNAMES) copyblock(0, 0, 179, 35 * a - 34, 35 * a - 1, 299, 363, 8, 0, 0);
  const int k = museum.category;
  if (k >= 1 && k <= MUSEUMANSWERS) {
    const int last = std::min(hotspotstate.hotspotcount, 17);
    for (int h = FIRSTENTRY; h <= last; ++h) {
      const Hotspot& spot = hotspotstate.hotspots[h];
      const bool clicked = h == input.clickedhotspot, over = h == input.currenthotspot;
      const int i = h - FIRSTENTRY;
      if (k == 5) {
        // Travel takes column 540, with 105 rows per entry holding the normal, pointed and clicked
        // faces one under another. For example, entry 1 pointed takes rows 140-175.
        const int b = 105 * i, t = clicked ? 70 : over ? 35 : 0;
        copyblock(0, 540, 719, b + t, b + t + 35, spot.left, spot.bottom, 8, 0, 0);
      } else {
        static constexpr int kstart[] = {0, 0, 280, 385, 490};
        // The other categories keep the three faces side by side at columns 0, 180 and 360,
        // starting from the category's first row. For example, the clicked third habitat entry
        // takes x 360 from row 560.
        const int s = clicked ? 360 : over ? 180 : 0, b = kstart[k] + 35 * i;
        copyblock(0, s, s + 179, b, b + 35, spot.left, spot.bottom, 8, 0, 0);
      }
    }
  }
  for (const FactButton& f : kFacts) {
    const Hotspot& spot = hotspotstate.hotspots[f.hotspot];
    const int u = spot.active && f.hotspot == input.clickedhotspot   ? 375
                  : spot.active && f.hotspot == input.currenthotspot ? 345
                                                                      : 315;
    copyblock(0, 540, 689, u - 1, u + 30, f.x, f.y, 8, 0, 0);
  }
  for (int k2 = 2; k2 <= MUSEUMANSWERS; ++k2) {
    const FactButton& f = kFacts[k2 - 2];
    // The answer is clamped to 0-3, and word 0 is written when there is no answer.
    const int v = std::clamp(museum.answer[k2], 0, 3);
    setactivepage(0);
    drawtext(0, 0, wordsof(k2)[v].data(), f.textx, f.texty, 2, pictures.colours.navy, -1);
  }
  drawhost();
}

void museumscreen() {
  gametexts("help13", kTitle);
  int& phase = staterecord(STATE_MUSEUM).phase;
  switch (phase) {
    case 0: build(phase); break;
    case 1: play(phase); break;
    case 2:
      phase = 0;
      stopchannel(museum.loopedchannel);
      clearprogramstates();
      cleareventhandlers(STATE_MUSEUM);
      break;
    default: break;
  }
}

void resetmuseum() { museum = MuseumState{}; }

namespace {

void writemuseum(std::string& out) {
  dumpnumber(out, "dinosaur", museum.dinosaur);
  dumpnumbers(out, "correct", museum.correct.data() + 1, MUSEUMANSWERS);
  dumpnumbers(out, "answer", museum.answer.data() + 1, MUSEUMANSWERS);
  dumpnumber(out, "category", museum.category);
  dumpnumber(out, "hostframe", museum.hostframe);
  dumpnumber(out, "winflag", museum.winflag);
}

// Through &&, the dump section is registered only if the screen registration returned true. The
// action table sends the host's timed action to movehost.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_MUSEUM, .routine = museumscreen, .paint = paintmuseum,
                    .actions = {{ACTION_MUSEUMHOST, movehost}}}) &&
    registerdumpsection("museum", writemuseum);
}  // namespace
