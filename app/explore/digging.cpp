/*
 * Runs the dinosaur digging game as a phase machine kept in the digging state's record: phase 0
 * builds a game, phase 9 starts the level, and phase 1 plays, ending in a won or lost question.
 * The game lives in the global `digging` and the bone images in `bones`. `cutbones` must fill the
 * images before `imageof` can find anything to carry or draw. Each play pass first checks the
 * outcome, then routes one click to digging, laying a bone on the frame or discarding it.
 * `paintdigging` redraws everything from the spots' state whenever the screen is refreshed.
 */
#include "explore/digging.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/copytext.h"
#include "base/masterdata.h"
#include "base/trouble.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "explore/exploremenu.h"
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
#include "studio/drawing.h"

DiggingState digging;

namespace {

constexpr const char* kTitle = "Dino Digging";

// Indexed [dinosaur - 1][bone - 1]; an entry with width 0 was never cut.
std::array<std::array<BoneImage, DIGBONES>, DIGDINOSAURS> bones;

// The phase that runs `uncover`; `build` leaves it set so the next pass starts the level.
constexpr int PHASE_UNCOVER = 9;
constexpr int PHASE_ENDING = 15;
constexpr int FIRSTSPOT = 5;      // dig spot s is hotspot 5 + s
constexpr int DISCARDBOX = 17;
constexpr int SKELETONFRAME = 18;
constexpr int LOSTMARK = 6;       // hotspot whose value1 2 marks a lost game

struct SpotRect {
  int left, top, right, bottom;
};
// Pixel bounds of each column and row: spot s sits in column s % 3 and row s / 3.
constexpr int kColumns[3][2] = {{17, 141}, {156, 283}, {293, 442}};
constexpr int kRows[4][2] = {{25, 161}, {169, 293}, {300, 431}, {439, 580}};

// Example: s = 4 gives column 1 and row 1, so 156-283 by 169-293; only spot 11 has its bottom at
// 570 instead of 580.
SpotRect spotrect(int s) {
  const int c = s % 3, r = s / 3;
  SpotRect rect{kColumns[c][0], kRows[r][0], kColumns[c][1], kRows[r][1]};
  if (s == 11) rect.bottom = 570;
  return rect;
}

// The dinosaurs the digging can use: 1 to 8 (the used table's size).
int usablecount() { return std::clamp(master.dinosaurcount, 0, DIGDINOSAURS); }

Hotspot& hotspot(int n) { return hotspotstate.hotspots[n]; }

// Clamping keeps any index inside the master table, so a bad index reads an end record instead of
// straying.
const DinosaurRecord& dinosaur(int n) { return master.dinosaurs[std::clamp(n, 0, DINOSAURS)]; }

// Any owner other than the decoy, 0 included, is read as the target.
int spotdinosaur(const DigSpot& spot) { return spot.owner == OWNER_DECOY ? digging.decoy : digging.target; }

const Bone& boneof(const DigSpot& spot) {
  return dinosaur(spotdinosaur(spot)).bones[std::clamp(spot.bone, 1, BONES)];
}

// The bone image of a spot; null when there is none.
const BoneImage* imageof(const DigSpot& spot) {
  const int k = spotdinosaur(spot);
  // Unset spots (bone 0) and dinosaurs outside the bones table give null, as do bones that were
  // not cut.
  if (k < 1 || k > DIGDINOSAURS || spot.bone < 1 || spot.bone > DIGBONES) return nullptr;
  const BoneImage& b = bones[k - 1][spot.bone - 1];
  return b.width > 0 ? &b : nullptr;
}

// The bone of spot s goes on the pointer as the drawing studio's brush
// (image buffer 3), shown by the studio's own operation.
void carrybone(int s) {
  const DigSpot& spot = digging.spots[s];
  const BoneImage* image = imageof(spot);
  if (!image) return;
  // The copy is at most BONEIMAGEPIXELS pixels, because `cutbones` refuses larger bones.
  std::memcpy(imagebuffers[3].pixels, image->pixels.data(),
              sizeof(kit::Pixel) * static_cast<std::size_t>(image->width) * image->height);
  pointer.brushwidth = image->width;
  pointer.brushheight = image->height;
  showbrush();
}

// No brush at all: neither shown nor ready to be shown again.
void forgetbrush() {
  pointer.brushpreview = 0;
  studio.brushready = 0;
}

// Draws up to 100 times for a dinosaur not marked as used; when all are used, the last draw is
// kept. More than 65 draws clears every flag before the new target is marked. Dinosaur 4 becomes 3
// even when 3 is marked.
int choosetarget() {
  const int count = usablecount();
  int t = 0, draws = 0;
  do {
    t = randomrange(1, count);
    ++draws;
  } while (digging.used[t] == 1 && draws < 100);
  if (t == 4) t = 3;
  if (draws > 65) digging.used.fill(0);
  digging.used[t] = 1;
  return t;
}

// With at least two dinosaurs, a draw other than the target almost always comes within the bound.
int choosedecoy() {
  const int count = usablecount();
  for (int draws = 0; draws < 1000; ++draws) {
    int d = randomrange(1, count);
    if (d != digging.target) return d;
  }
  return digging.target == 1 ? 2 : 1;  // a bounded draw: the first other dinosaur
}

// Puts bones 1-6 of the target and then of the decoy on random empty spots; twelve bones fill the
// twelve spots exactly. It needs every spot's bone at 0 first, which `build` sees to.
void deal() {
  for (int owner : {OWNER_TARGET, OWNER_DECOY}) {
    for (int b = 1; b <= DIGBONES; ++b) {
      int s = randomrange(0, DIGSPOTS - 1);
      for (int draws = 1; digging.spots[s].bone != 0 && draws < 1000; ++draws) s = randomrange(0, DIGSPOTS - 1);
      // After 1000 failed draws, a scan takes the first empty spot; it stops at the last spot, so
      // s stays in range.
      if (digging.spots[s].bone != 0)
        for (s = 0; s < DIGSPOTS - 1 && digging.spots[s].bone != 0; ++s) {
        }
      digging.spots[s].bone = b;
      digging.spots[s].owner = owner;
    }
  }
}

// Any failure here leaves the screen for the explore menu; otherwise it ends at phase 9 after the
// introduction is spoken.
void build(int& phase) {
  if (usablecount() < 2) {
    // The target and the decoy must be two different dinosaurs of 1 to 8.
    logtroublef("Too few dinosaurs to dig: %d in the master data, 2 needed", master.dinosaurcount);
    replaceprogramstate(STATE_EXPLOREMENU);
    return;
  }
  cutbones();
  digging.result = 0;
  digging.uncovered = 0;
  clearhotspots();
  standardhotspots();
  clearlayers();
  pointer.canvashotspot = 0;
  digging.carried = NOBONE;
  // The template every spot hotspot copies; the discard box and the frame change the pointer to
  // shape 1.
  const HotspotFields plain{.pointershape = 13, .leftstate = STATE_DIGGING, .rightstate = STATE_DIGGING, .extra = 1,
                          .hovertext = "Dig Here", .active = 1, .font = 1};
  for (int s = 0; s < DIGSPOTS; ++s) {
    const SpotRect r = spotrect(s);
    HotspotFields h = plain;
    h.number = FIRSTSPOT + s, h.left = r.left, h.top = r.top, h.right = r.right, h.bottom = r.bottom;
    makehotspot(h);
  }
  HotspotFields h = plain;
  h.number = DISCARDBOX, h.left = 541, h.top = 450, h.right = 723, h.bottom = 546, h.pointershape = 1;
  makehotspot(h);
  // h still holds pointer shape 1 from the discard box, so the frame keeps it.
  h.number = SKELETONFRAME, h.left = 480, h.top = 50, h.right = 783, h.bottom = 333;
  makehotspot(h);
  digging.labelshown = 0;

  digging.target = choosetarget();
  digging.decoy = choosedecoy();
  forgetbrush();

  char name[16];
  std::snprintf(name, sizeof name, "dino%d", digging.target);
  // The target's picture goes on page 7 and the decoy's on page 4, the same numbers as the owner
  // values.
  loadpicture(name, 7, 0, 0, BMPMODE);
  std::snprintf(name, sizeof name, "dino%d", digging.decoy);
  loadpicture(name, 4, 0, 0, BMPMODE);
  loadpicture("digsprte", 3, 0, 0, BMPMODE);
  loadpicture("digback", 2, 0, 0, JPEGMODE);
  loadpicture("digback", DISSOLVEPAGE, 0, 0, JPEGMODE);
  loadpicture("digdinos", 6, 0, 0, BMPMODE);

  for (int s = 0; s < DIGSPOTS; ++s) {
    const SpotRect r = spotrect(s);
    // Clears every spot's bone and owner, so `deal` sees all twelve as empty.
    digging.spots[s] = DigSpot{.x = r.left, .y = r.bottom - 2};
  }
  deal();
  // Covers the hotspots up to the skeleton frame, number 18.
  hotspotstate.hotspotcount = 18;
  phase = PHASE_UNCOVER;
  speakintroduction(STATE_DIGGING, "dinodig");
}

// A spot hotspot's value1 is its dug mark: 0 buried, 1 dug (the hole is drawn), 2 lost.
void setspots(int value1, int state) {
  for (int s = 0; s < DIGSPOTS; ++s) {
    hotspot(FIRSTSPOT + s).value1 = value1;
    digging.spots[s].state = state;
  }
}

// Level 1 shows every bone with 8 tries. Level 2 shows them for 950 cycles, buries them again and
// gives 10 tries. Level 3 leaves them buried as built, with 10 tries. The brush limits keep a
// carried bone above row 545.
void uncover(int& phase) {
  phase = 1;
  digging.uncovered = 1;
  digging.level = std::clamp(gameflow.level, 1, 3);
  switch (digging.level) {
    case 1:
      setspots(1, SPOT_UNCOVERED);
      digging.tries = 8;
      break;
    case 2:
      setspots(1, SPOT_UNCOVERED);
      refreshscreen();
      waitloop(950);
      setspots(0, SPOT_BURIED);
      digging.tries = 10;
      refreshscreen();
      break;
    default: digging.tries = 10; break;
  }
  pointer.brushminx = 0;
  pointer.brushmaxx = 799;
  pointer.brushminy = 0;
  pointer.brushmaxy = 545;
  refreshscreen();
}

void askagain(const char* question) {
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "%s", question);
  // The answer code of choice 1 starts a new game.
  screentexts.answercodes[1] = ANSWER_STAY;  // Yes: a new game
  screentexts.answercodes[2] = ANSWER_LEAVE;
  incrementprogramstate(STATE_QUESTION);
}

void won(int& phase) {
  phase = PHASE_ENDING;
  speak(dinosaur(digging.target).name, 0, 0);
  for (DigSpot& s : digging.spots) s.state = SPOT_BURIED;
  // Back to phase 0, so the next pass of this state builds a new game.
  phase = 0;
  askagain("You won! Again?");
}

void lost(int& phase) {
  phase = PHASE_ENDING;
  // A bone still on the pointer would float over the earth and the question.
  if (pointer.brushpreview) dropbrush();
  // `paintdigging` draws only the background while this mark is 2.
  hotspot(LOSTMARK).value1 = 2;
  earthwipe();
  setspots(2, SPOT_DISCARDED);
  waitloop(250);
  phase = 0;
  speak("gamephrase2", 0, 0);
  waitforchannel(8, 0);
  askagain("Sorry! Play Again?");
}

// The outcome test at the start of every pass of play: true when the game
// ended this pass.
bool decided(int& phase) {
  // A game is won when every target spot is placed and lost when tries fall below 0. Loss is
  // checked second, so it wins out: all six placed with tries at -1 is a loss.
  bool all = true;
  for (const DigSpot& s : digging.spots)
    if (s.owner == OWNER_TARGET && s.state != SPOT_PLACED) all = false;
  digging.result = all ? 1 : 0;
  if (digging.tries < 0) digging.result = 2;
  if (digging.result == 1) won(phase);
  if (digging.result == 2) lost(phase);
  return digging.result != 0;
}

// A try is spent: the count on the screen changes at once.
void spendtry() {
  digging.tries -= 1;
  refreshscreen();
}

// The first click on a buried spot (value1 0) digs it and costs a try from level 2 on. A second
// click picks up the bone of an uncovered spot, so placed and discarded spots give nothing.
void dig(int s) {
  Hotspot& h = hotspot(FIRSTSPOT + s);
  DigSpot& spot = digging.spots[s];
  if (h.value1 == 0) {
    waitforchannel(playsoundnumber(75, 0), 0);
    spot.state = SPOT_UNCOVERED;
    h.value1 = 1;
    if (digging.level >= 2) digging.tries -= 1;
    refreshscreen();
    return;
  }
  if (spot.state != SPOT_UNCOVERED || !imageof(spot)) return;
  carrybone(s);
  digging.carried = s;
  // The spot keeps its state, but at 900 its bone is drawn off the screen while it is carried.
  spot.x = spot.y = OFFPAGE;
  refreshscreen();
}

// A decoy bone costs a try except at level 2 and is refused. A target bone snaps to its place:
// with placex 20, placey 150 and height 180 it lands at (540, 290).
void layonframe() {
  DigSpot& spot = digging.spots[digging.carried];
  if (spot.owner == OWNER_DECOY) {
    if (digging.level != 2) spendtry();
    waitforchannel(playsoundnumber(77, 0), 0);
    showsign(2);
    return;  // the bone stays on the pointer
  }
  waitforchannel(playsoundnumber(76, 0), 0);
  showsign(1);
  spot.state = SPOT_PLACED;
  dropbrush();
  const Bone& b = boneof(spot);
  spot.x = b.placex + 520;
  spot.y = b.placey - dinosaur(digging.target).height + 320;
  digging.carried = NOBONE;
  refreshscreen();
}

// A target bone is refused at no cost.
void discard() {
  DigSpot& spot = digging.spots[digging.carried];
  if (spot.owner == OWNER_TARGET) {
    showsign(2);
    return;  // the bone stays on the pointer
  }
  showsign(1);
  discardlabel();
  waitforchannel(playsoundnumber(78, 0), 0);
  spot.state = SPOT_DISCARDED;
  spot.x = spot.y = OFFPAGE;
  digging.carried = NOBONE;
  dropbrush();
  refreshscreen();
}

void play() {
  const int over = input.currenthotspot;
  // Each call of `discardlabel` flips the label, so it is called only when hovering over the box
  // and the label's state differ.
  if ((over == DISCARDBOX) != (digging.labelshown != 0)) discardlabel();
  const int c = input.clickedhotspot;
  if (input.clickkind == 0 || c == 0) return;
  // NOBONE (99) lies outside 0-11, so it reads as carrying nothing.
  const bool carrying = digging.carried >= 0 && digging.carried < DIGSPOTS;
  if (c >= FIRSTSPOT && c < FIRSTSPOT + DIGSPOTS && !carrying)
    dig(c - FIRSTSPOT);
  else if (c == SKELETONFRAME && carrying)
    layonframe();
  else if (c == DISCARDBOX && carrying)
    discard();
}

}  // namespace

BoneImage& boneimage(int k, int j) {
  return bones[std::clamp(k, 1, DIGDINOSAURS) - 1][std::clamp(j, 0, DIGBONES - 1)];
}

// Each usable dinosaur's picture goes on page 0. Each bone is taken with its lower-left corner at
// (x1, y2) and a size of x2 - x1 by y2 - y1.
void cutbones() {
  const int count = usablecount();
  for (int k = 1; k <= count; ++k) {
    const DinosaurRecord& d = master.dinosaurs[k];
    loadpicture(d.picturename, 0, 0, 0, BMPMODE);
    setactivepage(0);
    for (int j = 0; j < DIGBONES; ++j) {
      const Bone& b = d.bones[j + 1];
      const int w = b.x2 - b.x1, h = b.y2 - b.y1;
      BoneImage& image = bones[k - 1][j];
      // Zeroed first, so a refused bone leaves no old image behind.
      image.width = image.height = 0;
      if (w < 1 || h < 1 || static_cast<long>(w) * h > BONEIMAGEPIXELS) {
        // A bone that has no size or does not fit its image is not cut,
        // and its spot shows nothing to pick up.
        logtroublef("bone %d of dinosaur %d cannot be cut: %d x %d", j + 1, k, w, h);
        continue;
      }
      kit::moveto(b.x1, b.y2);
      kit::getimage(image.pixels.data(), w, h);
      image.width = w;
      image.height = h;
      // An oversized bone is only logged and is still kept.
      if (w > 258 || h > 219) logtroublef("bones too large for frame. i=%d j=%d", k, j);
    }
  }
}

// Buried and discarded spots draw nothing.
void drawbone(int s, int x, int y) {
  if (s < 0 || s >= DIGSPOTS) return;
  const DigSpot& spot = digging.spots[s];
  if (spot.state == SPOT_BURIED || spot.state == SPOT_DISCARDED) return;
  const BoneImage* image = imageof(spot);
  if (!image) return;
  // A bone in the ground is clipped to the 112-wide square above y and moved by its offsets. For
  // spot 4 (156, 291), it is drawn at (156 + dx, 291 - dy).
  if (x < 480) {  // in the ground: cut to its hole
    setcliprect(x, x + 112, y - 112, y);
    const Bone& b = boneof(spot);
    x += b.dx;
    y -= b.dy;
  }
  setactivepage(0);
  kit::moveto(x, y);
  kit::putimagetransclip(image->pixels.data(), image->width, image->height);
  // Puts back the full-screen clip for the drawing that follows.
  setcliprect(0, 799, 0, 599);
}

// The first call shows the label; the next puts the background back and returns the count to 0.
void discardlabel() {
  digging.labelshown += 1;
  if (digging.labelshown == 1) {
    copyblock(1, 2, 180, 1, 54, 538, 481, 3, 0, 0);
    present();
  } else if (digging.labelshown > 1) {
    digging.labelshown = 0;
    copyblock(1, 538, 718, 426, 481, 538, 481, 2, 0, 0);
    present();
  }
}

// Sign 1 goes with sound 73 and any other sign with sound 74; the page is copied to the present
// page before the sound waits.
void showsign(int k) {
  int sound = 74;
  if (k == 1) {
    copyblock(0, 182, 216, 2, 35, 498, 395, 3, 0, 0);
    sound = 73;
  } else {
    copyblock(0, 218, 252, 2, 35, 500, 423, 3, 0, 0);
  }
  copypage(0, PRESENTPAGE);
  waitforchannel(playsoundnumber(sound, 0), 0);
  present();
}

void earthstep(int frame, int y) {
  // Frames 0-2 choose 100-wide columns of the figure sheet, 103 pixels apart.
  const int a = 103 * frame;
  copyblock(0, a, a + 99, 460, 559, 300, y, 7, 0, 3);
  present();
  setactivepage(0);
  copyblock(0, 0, 799, y - 98, 599, 0, 599, 8, 0, 0);
}

// y goes from 553 down by 5 while y - 98 stays at or above 45, so the last step is at 143, 83
// steps in all, with the frames cycling 0, 1, 2. Page 7 is replaced here, which is why the final
// full copy of the earth follows.
void earthwipe() {
  loadpicture("Clear", 7, 0, 0, BMPMODE);
  const int channel = playsoundnumber(72, 0);
  setcliprect(0, 739, 45, 555);
  loadpicture("DigEarth", 8, 0, 0, JPEGMODE);
  setactivepage(0);
  int f = 0;
  for (int y = 553; y - 98 >= 45; y -= 5) {
    earthstep(f, y);
    f = f == 2 ? 0 : f + 1;
    waitloop(15);
  }
  setcliprect(0, 799, 0, 599);
  copyblock(0, 0, 799, 0, 599, 0, 599, 8, 0, 0);
  present();
  stopchannel(channel);
}

void paintdigging() {
  copypage(2, 0);
  // A lost game shows only the background.
  if (hotspot(LOSTMARK).value1 == 2) return;
  const DinosaurRecord& t = dinosaur(digging.target);
  copyblock(0, t.sheetx, t.sheetx + t.width, t.sheety, t.sheety + t.height, t.outlinex, t.outliney, 6, 0, 1);
  setactivepage(0);
  drawtext(0, 0, t.name, 588, 388, 3, pictures.colours.black, pictures.colours.white);
  numbertext(digging.tries);
  drawtext(0, 0, textstate.numbertext, 684, 420, 3, pictures.colours.black, pictures.colours.white);
  // The hole picture is held in buffer 1 and drawn on each spot marked as dug.
  GetBuffer(3, 1, 1, 170, 112, 113);
  setactivepage(0);
  for (int s = 0; s < DIGSPOTS; ++s) {
    const Hotspot& h = hotspot(FIRSTSPOT + s);
    if (h.value1 != 1) continue;
    kit::moveto(h.left, h.bottom);
    kit::putimagetrans(imagebuffers[1].pixels, 112, 113);
  }
  for (int s = 0; s < DIGSPOTS; ++s) drawbone(s, digging.spots[s].x, digging.spots[s].y);
}

void diggingscreen() {
  // Marked on every pass, so dinosaur 4 is also steered away from by `choosetarget`.
  digging.used[4] = 1;
  gametexts("help12", kTitle);
  int& phase = staterecord(STATE_DIGGING).phase;
  switch (phase) {
    case 0: build(phase); return;
    case PHASE_UNCOVER: uncover(phase); return;
    case 1:
      // A focus change sets phase 9 to 1: the level's start runs all the
      // same, or the game would go on with the tries of the one before.
      if (!digging.uncovered) {
        uncover(phase);
        return;
      }
      break;
    // Phase 2 leaves the game, with no brush left on the pointer.
    case 2:
      phase = 0;
      forgetbrush();
      clearprogramstates();
      return;
    default: break;
  }
  // The outcome is checked before the click, so a move that wins or loses is noticed on the next
  // pass.
  if (decided(phase)) return;
  if (phase == 1) play();
}

void resetdigging() {
  digging = DiggingState{};
  // Only the sizes are cleared; an image counts as uncut with width 0.
  for (auto& row : bones)
    for (BoneImage& b : row) b.width = b.height = 0;
}

namespace {

void writedigging(std::string& out) {
  dumpnumber(out, "level", digging.level);
  dumpnumber(out, "tries", digging.tries);
  dumpnumber(out, "target", digging.target);
  dumpnumber(out, "decoy", digging.decoy);
  dumpnumber(out, "carried", digging.carried);
  dumpnumber(out, "result", digging.result);
  dumpnumber(out, "labelshown", digging.labelshown);
  std::array<int, DIGSPOTS> states{}, owners{}, boneno{}, dug{};
  int placed = 0, discarded = 0;
  for (int s = 0; s < DIGSPOTS; ++s) {
    const DigSpot& spot = digging.spots[s];
    states[s] = spot.state;
    owners[s] = spot.owner;
    boneno[s] = spot.bone;
    dug[s] = hotspotstate.hotspots[FIRSTSPOT + s].value1;
    // Counts placed spots and the decoy bones that were discarded, for the dump.
    placed += spot.state == SPOT_PLACED;
    discarded += spot.state == SPOT_DISCARDED && spot.owner == OWNER_DECOY;
  }
  dumpnumbers(out, "spotstates", states.data(), DIGSPOTS);
  dumpnumbers(out, "owners", owners.data(), DIGSPOTS);
  dumpnumbers(out, "bones", boneno.data(), DIGSPOTS);
  dumpnumbers(out, "dug", dug.data(), DIGSPOTS);
  dumpnumber(out, "placed", placed);
  dumpnumber(out, "discarded", discarded);
  dumpnumbers(out, "used", digging.used.data(), DIGDINOSAURS + 1);
}

// Registers the screen and its dump section while statics are set up.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_DIGGING, .routine = diggingscreen, .paint = paintdigging, .actions = {}}) &&
    registerdumpsection("digging", writedigging);
}  // namespace
