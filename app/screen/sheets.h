#pragma once
// The picture sheets cut at start-up into the image arrays the framework and
// the screens draw from. Pictures are kept bottom row first, as the kit's
// block operations take them. The large pictures and small buttons live with
// the hotspot painter (screen/buttons.h).

#include <array>

#include "kit/kit.h"
#include "screen/pointer.h"

constexpr int WINDOWFRAMEW = 192;
constexpr int WINDOWFRAMEH = 109;
constexpr int DDANIMW = 129;
constexpr int DDANIMH = 126;
constexpr int SMALLFRAMEW = 54;
constexpr int SMALLFRAMEH = 42;

struct SheetPictures {
  std::array<std::array<kit::Pixel, POINTERW * POINTERH>, POINTERSHAPES> pointershapes{};
  // Slots 0-7 are 192 x 109, 8-11 are 142 x 99, 16-31 are 95 x 71: each
  // is kept at the size it was cut.
  std::array<std::array<kit::Pixel, WINDOWFRAMEW * WINDOWFRAMEH>, 32> windowframes{};
  std::array<std::array<kit::Pixel, DDANIMW * DDANIMH>, 6> ddanimframes{};
  std::array<std::array<kit::Pixel, SMALLFRAMEW * SMALLFRAMEH>, 8> smallframes{};
  std::array<kit::Pixel, 34 * 40> pot{};        // the 34 x 40 picture
  std::array<kit::Pixel, 16 * 16> smallmark{};  // the 16 x 16 picture
  std::array<std::array<kit::Pixel, BALLOONW * BALLOONH>, 3> balloons{};  // 1 right, 2 left
};
extern SheetPictures sheets;

void loadsheets();
void resetsheets();
