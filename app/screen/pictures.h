#pragma once
// Named pictures: loose PCX, BMP and JPEG files and the entries of the
// graphics resource file, drawn onto pages; the dissolve that brings a new
// screen onto the display; the colour table recomputed after every load.

#include <array>

#include "kit/kit.h"

constexpr int PCXMODE = 1;
constexpr int JPEGMODE = 2;
constexpr int BMPMODE = 3;
constexpr int DISSOLVEPAGE = -1;  // any negative page: page 0, then dissolvein
constexpr int REFRESHPAGE = 999;  // page 0, then a full refresh

// Colour values of fixed red, green, blue triples, named as the painters use them.
struct NamedColours {
  kit::Pixel grey30 = 0;     // 30, 30, 30
  kit::Pixel black = 0;      // 0, 0, 0
  kit::Pixel brightred = 0;  // 255, 0, 0
  kit::Pixel white = 0;      // 255, 255, 255
  kit::Pixel red = 0;        // 127, 0, 0
  kit::Pixel steelblue = 0;  // 0, 64, 128
  kit::Pixel grey127 = 0;    // 127, 127, 127
  kit::Pixel green = 0;      // 0, 127, 0
  kit::Pixel offwhite = 0;   // 254, 254, 250
  kit::Pixel mustard = 0;    // 171, 161, 20
  kit::Pixel navy = 0;       // 0, 0, 79
  kit::Pixel grey46 = 0;     // 46, 46, 46
  kit::Pixel brown = 0;      // 128, 64, 0
  kit::Pixel maroon = 0;     // 64, 0, 0
  kit::Pixel magenta = 0;    // 255, 0, 255
};

struct Pictures {
  int graphicsfile = 0;  // handle of the open graphics resource file, 0 none
  // The studio's colour slots: 1-16 the drawing palette (recomputed after
  // every load), 17 and 18 stay 0, 30 and 31 belong to the eye dropper.
  std::array<kit::Pixel, 32> drawingcolours{};
  NamedColours colours;
};
extern Pictures pictures;

int loadpicture(const char* name, int page, int x, int y, int mode);

// The two halves of loadpicture's drawing, for tools that draw as it does.
// picturename: the name as used (the mode's extension added when it has no
// '.'); false when it does not fit in 63 characters. `loose` is set when the
// name holds both '/' and '\'.
bool picturename(const char* name, int mode, char (&used)[64], bool& loose);
// Draws at the graphics position of the active page: the result of the kit
// (0, a decoder or resource code) or 1 for an unknown mode.
int drawpicture(const char* used, bool loose, int mode);
void dissolvepage(int from, int to);
void dissolvein();
void dissolveout();
void computecolours();  // the colour table from its triples

void resetpictures();  // back to the start values (tests); closes nothing
