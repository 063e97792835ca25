#pragma once
// The animation editor (state 203): dinosaurs picked in the image chooser are
// placed on a background and walk to and fro inside their bounds, each with
// a turn, a mirror and its sound, at one of six speeds; the item options
// pop-up (state 211); the walking frames cut from each dinosaur's picture;
// and action 22, which moves the items.
//
// Item n (1-13) is shown and hit through hotspot 13 + n (14-26), which always
// covers exactly the item's picture on the canvas and lies off the screen
// while the slot is empty, so it can never reach the canvas hotspot (33).

#include <array>

#include "kit/kit.h"

constexpr int EDITORITEMS = 13;   // the editor places items in slots 1-13
constexpr int FRAMEDINOSAURS = 8; // dinosaurs that can walk in the editor
constexpr int FRAMEMAXW = 256, FRAMEMAXH = 192;
constexpr int OFFSCREEN = 801;    // left edge of a hotspot out of play

struct AnimationEditor {
  int selecteditem = 0;
  int pathsshown = 0;
  int animspeed = 25;  // 25, 20, 15, 10, 5 or 0; 25 from start-up on, kept between visits
  int moverslot = 0;   // the event handler of action 22
  int optionsitem = 0;
  // Frame f (0-5) of dinosaur t (1-8), bottom row first, at the dinosaur's size.
  std::array<std::array<std::array<kit::Pixel, FRAMEMAXW * FRAMEMAXH>, 6>, FRAMEDINOSAURS + 1> frames{};
  std::array<int, FRAMEDINOSAURS + 1> framew{}, frameh{};
};
extern AnimationEditor editor;

void animationeditor();   // state 203
void animationoptions();  // state 211
void cutanimalframes();
void movefigures();       // action 22
void paintanimation();    // the editor's branch of the refresh

// Places a copy of the picked dinosaur with its top-left at (px, py); the slot used.
int placeitem(int px, int py);
// Hotspot 13 + n over exactly what item n shows of its picture on the canvas.
void itemhotspot(int n);
// The six speeds in order and their interval in ms.
inline int moverinterval(int speed) { return 18 * speed; }

void resetanimation();  // the values of start-up (speed 25), no frames
