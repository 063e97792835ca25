#pragma once
// The win celebration, state 970: a dancing dinosaur with a party picture
// over the game screen for 29 rounds of three frames, ended at once by a
// click or a key (which then goes no further), after which the screen, its
// hotspots and page 4 are as they were.

constexpr int CELEBRATIONROUNDS = 29;
constexpr int CELEBRATIONWAIT = 15;  // wait cycles between frames

enum CelebrationStep { STEP_RESTORE = 0, STEP_DRAW = 1, STEP_ADVANCE = 2 };

struct Celebration {
  int step = STEP_DRAW;
  int column = 0;   // dancer frame column 0-2
  int rounds = 0;   // rounds of three frames shown
  int effectchannel = 0;
  int dancerx = 0, dancery = 0;  // where the last frame was drawn
  int endedbyinput = 0;          // 1 when a click or key cut it short
};
extern Celebration celebration;

void celebrate();  // the routine of state 970

void resetcelebration();
