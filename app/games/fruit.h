#pragma once
// The fruit game (state 302, "Fruit for All"): a paddle-and-ball game.
// Three rows of thirteen fruits hang at the top; the ball knocks them down;
// a falling fruit caught in the basket scores, one that reaches the ground
// splats. Every fruit dealt with wins; a ball past the basket costs a life
// and starts a new turn with all the fruit back.

#include <array>

#include "kit/kit.h"

constexpr int FRUITROWS = 3;
constexpr int FRUITCOLUMNS = 13;
constexpr int FRUITS = FRUITROWS * FRUITCOLUMNS;  // k = 13 row + column
constexpr int PADDLESTEP = 6;    // pixels a pass while an arrow is held, once a key event
constexpr int BALLTICK = 64;     // ms between ball steps
constexpr int PADDLEMAX = 693;   // the paddle's x runs 0-693
constexpr int PADDLEY = 439;

// The fastest the ball falls, pixels a step: 8, 10 or 12 by level. Each
// bounce off the top makes it fall faster; without a bound it soon falls
// further in one step than the 37-pixel band in which the basket can meet
// it, and the game can no longer be won.
int ballspeedlimit(int level);

struct Fruit {
  int x = 0, y = 0;
  int state = 0;  // 1 hanging, 2 falling, 0 gone, -1 to -4 splatting
  int kind = 0;   // the row (0-2), or 3 for a bad fruit
  int frame = 0;  // 0 hanging, the picture while falling, 4 splatting, -1 dealt with
};

struct FruitState {
  int lives = 0;
  int score = 0;   // the game points, kept across turns
  int result = 0;  // 0 playing, 1 won, 2 lost
  int ballx = 0, bally = 0;
  int balldx = 0, balldy = 0;
  int ballframe = 0;      // 0-3
  int balllost = 0;       // 0, or -1 to -4 while the lost ball is shown
  int paddlex = 0;
  int paddledirection = 0;  // 1 after a step right, 0 after a step left
  int paddleframe = 0;      // 0-2
  int fruitlock = 0;        // the ball hit a fruit and has not yet touched the basket
  int paddlelock = 0;       // the ball bounced off the basket and has touched nothing since
  int heldarrow = 0;        // 5 or 6 held down, 0 none, -1 at a turn's start
  int messagepending = 0;   // a new turn's "Click to Continue" is still to be shown
  int level = 1;
  int ballslot = 0;         // the ball's handler (action 25)
  std::array<Fruit, FRUITS> fruits{};
};
extern FruitState fruit;

// Pictures cut from the sprite sheet "clear" at the build.
struct FruitPictures {
  std::array<std::array<kit::Pixel, 98 * 50>, 6> paddle{};  // 3 direction + frame
  std::array<std::array<kit::Pixel, 50 * 50>, 5> ball{};
  std::array<std::array<kit::Pixel, 50 * 50>, 20> fruit{};  // 5 kind + frame
  std::array<std::array<kit::Pixel, 98 * 50>, 6> flier{};
  std::array<std::array<kit::Pixel, 59 * 24>, 4> label{};   // 0 "-50", 1-3 "+20" "+30" "+40"
  std::array<std::array<kit::Pixel, 105 * 105>, 5> splat{};
  std::array<std::array<kit::Pixel, 105 * 105>, 5> lostball{};
};
extern FruitPictures fruitpictures;

// A new turn's fruit, ball and basket (the fruit game's phase 3 without
// the pictures and the spoken introduction).
void newfruitturn();
// Every fruit hanging or falling is not yet dealt with.
bool allfruitdealtwith();
void knockdown(int k);

// The frame-step actions (slot: the firing handler).
void ballstep(int slot);      // 25
void fruitfall(int slot);     // 45
void fruitsplat(int slot);    // 50
void flier(int slot);         // 55
void scorelabel(int slot);    // 65
void paddlestep(int slot);    // 81

void fruitscreen();  // routine of state 302
void paintfruit();   // its refresh branch, with the status line

void resetfruit();
