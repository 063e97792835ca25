#pragma once
// Text output and fonts: the program's font table (fonts 1-6 over the kit's
// bitmap fonts), the one text-drawing operation with alignment, clipping and
// outline, the word wrap used by the hover balloon, '*'-separated list lines,
// the directory listing, the user font and number text.
//
// Fonts 4 and 5 have no file of their own. Font 4 draws with font 2's kit
// font and font 5 (the painters' captions and list texts) with font 1's, so
// that they always show a real, fixed font; their height and width stay 0.

#include <array>

constexpr int FONTS = 6;
constexpr int WRAPLINES = 131;
constexpr int WRAPLINECHARS = 131;
constexpr int WRAPSOURCE = 1200;
constexpr int LISTLINES = 200;
constexpr int LISTLINECHARS = 167;
constexpr int LISTNAMECHARS = 15;

struct FontEntry {
  int height = 0;   // line height
  int width = 0;    // character width
  int kitfont = 0;  // the kit's font number; 0 when not loaded
};

struct ListLine {
  char text[LISTLINECHARS + 1] = {};
  int picture = 0;
};

struct TextState {
  std::array<FontEntry, FONTS + 1> fonts{};  // 1-6
  int drawingfont = 1;                       // the user font's number, chosen by the drawing tools

  char wrapsource[WRAPSOURCE] = {};          // filled by the caller of wraptext
  std::array<std::array<char, WRAPLINECHARS + 1>, WRAPLINES + 1> lines{};  // 1-131
  int linecount = 0;
  int wrapfont = 1;
  int widest = 0;

  std::array<ListLine, LISTLINES + 1> listlines{};  // 1-200
  std::array<std::array<char, LISTNAMECHARS + 1>, LISTLINES + 1> names{};  // directory listing, 1-200

  char numbertext[52] = {};
};
extern TextState textstate;

// Loads fonts 1-3 from "font1.fgf" ... (start-up); a font that fails keeps 0.
void loadfonts();
// (Re)loads font 6 from "QLB%d.FGF" with the drawing font number.
void loaduserfont();

// The kit font a program font number draws with (above 6 counts as 1).
int kitfontof(int font);

// align 0 starts at x, 1 centres on x, 2 ends at x; style 0 draws over the
// whole page, 1 inside the clipping rectangle; outline -1 is none, any other
// value the outline colour. y is the font's reference line.
void drawtext(int align, int style, const char* str, int x, int y, int font, int colour, int outline);

int wraptext(int maxwidth, int font);
void drawlines(int first, int count, int x, int y, int colour, int font, int cursor);
int splitlines(const char* str);
int listfiles(const char* pattern);
void numbertext(int n);

void resettext();
