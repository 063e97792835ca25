#pragma once
// The button pictures the framework draws hotspots with: large pictures of
// 124 x 124 (slots 0-39) and small buttons of 53 x 39 (slots 0-143), cut from
// their sheets at start-up. A picture n has a normal form (slot n) and a
// highlighted one (slot n + 20 large, n + 72 small). Pixels are kept bottom
// row first, as the kit's block operations take them.

#include <array>

#include "kit/kit.h"

constexpr int LARGEPICTURE = 124;
constexpr int SMALLBUTTONW = 53;
constexpr int SMALLBUTTONH = 39;

struct ButtonPictures {
  std::array<std::array<kit::Pixel, LARGEPICTURE * LARGEPICTURE>, 40> largepictures{};
  std::array<std::array<kit::Pixel, SMALLBUTTONW * SMALLBUTTONH>, 144> smallbuttons{};
};
extern ButtonPictures buttonpictures;

// Picture n (0-100) of set 0 (large) or 1 (small), state 1 normal or 2
// highlighted (anything else counts as 1), transparent, lower-left corner at
// (x, y) on page 0. A slot beyond its array, or another set, draws nothing.
void drawpicture(int n, int set, int x, int y, int s);
