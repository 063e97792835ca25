/*
 * Keeps the program's text state in the one global textstate and draws text through the kit
 * library. loadfonts and loaduserfont fill the font table that kitfontof and drawtext read.
 * wraptext breaks wrapsource into numbered lines, and drawlines then draws them in wraptext's
 * font. splitlines and listfiles fill the list lines, tables start at index 1, and resettext
 * returns everything to its defaults.
 */
#include "screen/text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fs/winfs.h"
#include "kit/kit.h"

TextState textstate;

namespace {

// Appends src to a line of at most limit characters, cutting what does not fit.
void append(char* line, std::size_t limit, const char* src) {
  // Writes from the line's current end, so line must be terminated and have room for limit + 1
  // characters.
  std::size_t n = std::strlen(line);
  while (*src && n < limit) line[n++] = *src++;
  line[n] = '\0';
}

int measure(const char* str) { return kit::textwidth(str); }

}  // namespace

int kitfontof(int font) {
  // Numbers outside 1-6 become font 1, and 4 and 5 map onto 2 and 1, since only entries 1-3 and 6
  // are ever loaded.
  if (font < 1 || font > FONTS) font = 1;
  if (font == 4) font = 2;
  if (font == 5) font = 1;
  return textstate.fonts[font].kitfont;
}

void loadfonts() {
  for (int n = 1; n <= 3; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "font%d.fgf", n);
    FontEntry& f = textstate.fonts[n];
    f.kitfont = kit::fontload(fs::resolve(name).c_str());
    if (f.kitfont) {
      kit::fontselect(f.kitfont);
      f.height = kit::textheight() + 4;
      f.width = kit::textwidth("M") + 4;
    } else {
      f.height = f.width = 0;
    }
  }
}

void loaduserfont() {
  char name[32];
  std::snprintf(name, sizeof name, "QLB%d.FGF", textstate.drawingfont);
  FontEntry& f = textstate.fonts[6];
  // The previous user font is freed before the load, so a failed load leaves entry 6 at 0 with
  // nothing held.
  if (f.kitfont) kit::fontfree(f.kitfont);
  f.kitfont = kit::fontload(fs::resolve(name).c_str());
  if (f.kitfont) {
    kit::fontselect(f.kitfont);
    f.height = kit::textheight() + 2;
    f.width = kit::textwidth("M");
  } else {
    f.height = f.width = 0;
  }
}

void drawtext(int align, int style, const char* str, int x, int y, int font, int colour, int outline) {
  if (!str) return;
  kit::fontselect(kitfontof(font));
  int w = measure(str);
  if (align == 2) x -= w;
  if (align == 1) x -= w / 2;
  auto draw = [&](int px, int py) {
    kit::moveto(px, py);
    if (style == 1)
      kit::drawtextclipped(str);
    else
      kit::drawtextfree(str);
  };
  // Nine copies at every offset of up to one pixel, then the text in colour on top, leave a
  // one-pixel ring.
  if (outline != -1) {
    kit::setcolour(static_cast<kit::Pixel>(outline));
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) draw(x + i, y + j);
  }
  kit::setcolour(static_cast<kit::Pixel>(colour));
  draw(x, y);
}

// Words are the runs between blanks, carriage returns and '*'. Each becomes
// a token with one blank before and one after it; a token that would make
// the line wider than maxwidth, or one ended by '*', starts a new line.
int wraptext(int maxwidth, int font) {
  kit::fontselect(kitfontof(font));
  for (auto& line : textstate.lines) line[0] = '\0';
  textstate.wrapfont = font;
  int current = 1;
  char token[WRAPSOURCE + 3];  // " word "
  std::size_t wordlength = 0;
  std::size_t length = strnlen(textstate.wrapsource, WRAPSOURCE);
  for (std::size_t i = 0; i <= length; ++i) {
    char c = i < length ? textstate.wrapsource[i] : '\0';
    bool separator = c == '\0' || c == '*' || c == '\r' || c == ' ';
    if (!separator) {
      token[1 + wordlength++] = c;
      continue;
    }
    token[0] = ' ';
    token[1 + wordlength] = ' ';
    token[2 + wordlength] = '\0';
    // Widths are added: in font 2, " Change " (42) plus " Music " (36) is 78, which fits 118 but
    // not 77. A token ended by '*' moves to the new line with its word.
    if (measure(token) + measure(textstate.lines[current].data()) > maxwidth || c == '*') {
      if (current < WRAPLINES) ++current;
    }
    append(textstate.lines[current].data(), WRAPLINECHARS, token);
    wordlength = 0;
  }
  textstate.linecount = current;
  textstate.widest = 0;
  for (int l = 0; l <= current; ++l) {
    int w = measure(textstate.lines[l].data());
    if (w > textstate.widest) textstate.widest = w;
  }
  return current;
}

void drawlines(int first, int count, int x, int y, int colour, int font, int cursor) {
  if (count == 0) return;
  if (first < 1) first = 1;
  // Lines first to first + count are drawn, capped at linecount.
  int last = first + count;
  if (last > textstate.linecount) last = textstate.linecount;
  if (font < 1 || font > FONTS) font = 1;
  // Spacing follows the font argument while the text draws in wrapfont; fonts 4 and 5 have height
  // 0, which puts every line at y.
  int spacing = textstate.fonts[font].height;
  for (int l = first; l <= last; ++l) {
    // The bar is written into the stored line and stays there until wraptext rebuilds it, so each
    // call adds another.
    if (cursor == 1 && l == last) append(textstate.lines[l].data(), WRAPLINECHARS, "|");
    drawtext(0, 0, textstate.lines[l].data(), x, y + spacing * (l - first), textstate.wrapfont, colour, -1);
  }
}

// Line 1 starts as 33 blanks and later lines as 29; the characters are
// written over the blanks from the start and '*' starts the next line.
int splitlines(const char* str) {
  if (!str) str = "";
  int line = 1;
  std::size_t column = 0;
  auto start = [&](int l) {
    std::size_t width = l == 1 ? 33 : 29;
    std::memset(textstate.listlines[l].text, ' ', width);
    textstate.listlines[l].text[width] = '\0';
    column = 0;
  };
  start(line);
  for (; *str; ++str) {
    if (*str == '*') {
      // At LISTLINES a '*' ends the split and the rest of the string is dropped.
      if (line == LISTLINES) break;
      start(++line);
      continue;
    }
    if (column < (line == 1 ? 33u : 29u)) textstate.listlines[line].text[column++] = *str;
  }
  return line;
}

int listfiles(const char* pattern) {
  std::vector<std::string> found = fs::list(pattern);
  int count = 0;
  for (const std::string& name : found) {
    // Lines past the count keep their old text, so an empty result changes nothing.
    if (count == LISTLINES) break;
    ++count;
    std::snprintf(textstate.listlines[count].text, LISTLINECHARS + 1, "%s", name.c_str());
    textstate.listlines[count].picture = 9;
    // names keeps at most 15 characters while the text holds up to LISTLINECHARS.
    std::snprintf(textstate.names[count].data(), LISTNAMECHARS + 1, "%s", name.c_str());
  }
  return count;
}

void numbertext(int n) { std::snprintf(textstate.numbertext, sizeof textstate.numbertext, "%d", n); }

void resettext() { textstate = TextState{}; }
