#pragma once
// Dinosaur digging, "Dino Digging" (state 402): twelve dig spots hide the six
// bones of a target dinosaur and six of a decoy. The child digs a spot, picks
// its bone up (it follows the pointer as the brush, image buffer 3) and lays
// it on the skeleton frame, where the target's bones snap into the outline,
// or drops it in the discard box, where the decoy's belong. Wrong moves and
// (by level) digging cost tries; below zero the game is lost and earth is
// shovelled over the screen. Six target bones placed win. Nothing is
// recorded in the player record.

#include <array>

#include "kit/kit.h"

constexpr int DIGSPOTS = 12;
constexpr int DIGBONES = 6;
constexpr int DIGDINOSAURS = 8;   // the used table's dinosaurs 1-8
constexpr int NOBONE = 99;        // carried: nothing on the pointer
constexpr int OFFPAGE = 900;      // a spot's x and y while its bone is carried or discarded
constexpr int BONEIMAGEBYTES = 510489;
constexpr int BONEIMAGEPIXELS = BONEIMAGEBYTES / 2;

// Spot states.
constexpr int SPOT_BURIED = 0;
constexpr int SPOT_UNCOVERED = 2;
constexpr int SPOT_DISCARDED = 3;
constexpr int SPOT_PLACED = 4;
// Owners: the page the bone's dinosaur picture is on.
constexpr int OWNER_TARGET = 7;
constexpr int OWNER_DECOY = 4;

struct DigSpot {
  int x = 0, y = 0;  // where the bone is drawn (lower-left corner); OFFPAGE when not drawn
  int state = SPOT_BURIED;
  int owner = 0;
  int bone = 0;      // 1-6 within its dinosaur, 0 none
};

struct DiggingState {
  int level = 1;
  int tries = 0;
  int target = 0, decoy = 0;
  std::array<int, DIGDINOSAURS + 1> used{};  // 1: lately the target (kept for the run)
  int carried = NOBONE;  // spot of the bone on the pointer
  int labelshown = 0;    // the discard box's label is on the screen
  int result = 0;        // 0 playing, 1 won, 2 lost
  int uncovered = 0;     // the level's start (phase 9) has run for this game
  std::array<DigSpot, DIGSPOTS> spots{};
};
extern DiggingState digging;

// One bone cut out of a dinosaur's picture.
struct BoneImage {
  int width = 0, height = 0;  // 0 when not cut
  std::array<kit::Pixel, BONEIMAGEPIXELS> pixels{};
};
// Dinosaur k (1-8), bone j (0-5).
BoneImage& boneimage(int k, int j);

void diggingscreen();  // the routine of state 402
void paintdigging();   // its branch of the full refresh
void cutbones();
void drawbone(int s, int x, int y);
void discardlabel();
void showsign(int k);
void earthwipe();
// One step of the earth falling: the figure at (300, y) shown, then the
// earth copied over from row y - 98 down (the step earthwipe repeats).
void earthstep(int frame, int y);

void resetdigging();
