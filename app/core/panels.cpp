/*
 * Draws the panels that core screens paint over page 0 during a full refresh: the selected player,
 * the system menu's scores, help or credits, a dinosaur card, the settings, a question and a list
 * message. Plain text goes through say in font 3. The question is placed between the panel's
 * border and the guide's pose frame, and a question too wide for that room is broken at its best
 * blank into two lines.
 */
#include "core/panels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/players.h"
#include "core/screentexts.h"
#include "screen/buttons.h"
#include "screen/hotspots.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"

namespace {
const NamedColours& colours() { return pictures.colours; }

// Font 3 with the given colour and outline, left-aligned over the whole page.
void say(const char* text, int x, int y, int colour, int outline) { drawtext(0, 0, text, x, y, 3, colour, outline); }

// The player-selection handler's count: 1 every other firing while a name is typed.
int typingmark() {
  for (int s = 1; s <= EVENTHANDLERS; ++s)
    if (hotspotstate.handlers[s].action == ACTION_TYPINGMARK) return hotspotstate.handlers[s].count;
  return 0;
}

}  // namespace

void playerpanel() {
  copyblock(1, 1, 431, 297, 587, 150, 390, 4, 0, 0);
  setactivepage(0);
  kit::setcolour(colours().grey46);
  kit::fillrect(355, 482, 125, 146);
  say("Player Selected:", 175, 140, colours().white, colours().black);
  // Room for the longest caption, the cursor mark and a terminator.
  char name[sizeof(Hotspot::caption) + 2] = {};
  int n = players.currentplayer;
  // The hotspot's caption holds the name as it is being typed, which reaches the player table only
  // when the selection is left.
  if (n >= 1 && n < TOTALHOTSPOTS) std::snprintf(name, sizeof name, "%s", hotspotstate.hotspots[n].caption);
  // The mark is added only while typing (phase 9) and on every other firing of the handler, so it
  // blinks. Size 2 writes "|" and its terminator into the two spare bytes.
  if (staterecord(STATE_PLAYERSELECTION).phase == 9 && typingmark() == 1) std::snprintf(name + std::strlen(name), 2, "|");
  say(name, 355, 140, colours().white, colours().black);
}

namespace {
void scoretable() {
  loadpicture("scores", 0, 60, 45, JPEGMODE);
  const NamedColours& c = colours();
  int n = players.currentplayer;
  say(n >= 1 && n < PLAYERSLOTS ? players.table[n].name : "", 90, 115, c.black, c.black);
  say("NAME", 90, 180, c.red, c.black);
  say("PLAYED", 250, 180, c.red, c.black);
  say("SCORE", 370, 180, c.red, c.black);
  say("WON", 470, 180, c.red, c.black);
  say("LOST", 570, 180, c.red, c.black);
  const PlayerRecord& r = players.current;
  // Games 1 to 4 only; game 0 has no row. The rows sit at y 220, 300, 380 and 460.
  for (int g = 1; g <= 4; ++g) {
    int y = 220 + 80 * (g - 1);
    char name[sizeof r.gamenames[0] + 1];
    // A game name may fill its field with no terminator. %.* reads at most the field's size, and
    // the buffer has one more byte for the end.
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof r.gamenames[0]), r.gamenames[g]);
    say(name, 90, y, c.black, c.black);
    // This order matches the headings PLAYED, SCORE, WON and LOST, so points go in the score
    // column.
    const int values[] = {r.played[g], r.points[g], r.wins[g], r.losses[g]};
    const int columns[] = {300, 420, 520, 620};
    for (int k = 0; k < 4; ++k) {
      char number[16];
      std::snprintf(number, sizeof number, "%d", values[k]);
      drawtext(2, 0, number, columns[k], y, 3, c.black, c.black);
    }
  }
}

}  // namespace

void systemmenupanel() {
  switch (screentexts.displaymode) {
    // Help (2) and credits (3) copy the same block; the picture that block shows was loaded to
    // page 4 by the system menu. Any other mode draws nothing.
    case 2:
    case 3: copyblock(0, 0, 639, 0, 505, 60, 550, 4, 0, 1); break;
    case 1: scoretable(); break;
    default: break;
  }
}

void lookuppanel() {
  char name[32];
  std::snprintf(name, sizeof name, "Dino%d", screentexts.chosendinosaur);
  loadpicture(name, 0, 60, 45, JPEGMODE);
}

void settingspanel() {
  const NamedColours& c = colours();
  copyblock(0, 4, 431, 297, 587, 150, 380, 4, 0, 1);
  const Settings& s = players.settings;
  char line[64];
  std::snprintf(line, sizeof line, "Speech Status:%s", s.speechon ? " Enabled" : " Disabled");
  say(line, 200, 140, c.red, c.black);
  std::snprintf(line, sizeof line, "Music Status:%s", s.musicon ? " Enabled" : " Disabled");
  say(line, 200, 185, c.red, c.black);
  std::snprintf(line, sizeof line, " Printing:%s", s.printingallowed ? " Allowed" : " Not Allowed");
  say(line, 200, 230, c.red, c.black);
}

namespace {
// The question stands between the panel's left border and the guide's pose
// frame (x 410 on). Centred at 294 as long as it fits there; a longer one
// ends just before the frame; one wider than the whole room is broken at a
// blank into two lines, so no letter is ever hidden under the guide.
constexpr int QUESTIONLEFT = 164, QUESTIONRIGHT = 404, QUESTIONCENTRE = 294;

void questionline(const char* text, int y) {
  const NamedColours& c = colours();
  kit::fontselect(kitfontof(3));
  int w = kit::textwidth(text);
  // For example, a width of 100 starts at x 244 and fits. A width of 230 would end at 409, so it
  // moves back to start at 174. Only a line wider than 240 is pinned at 164 and runs past the
  // right edge.
  int x = QUESTIONCENTRE - w / 2;
  if (x + w > QUESTIONRIGHT) x = QUESTIONRIGHT - w;
  if (x < QUESTIONLEFT) x = QUESTIONLEFT;
  drawtext(0, 0, text, x, y, 3, c.steelblue, c.black);
}

void drawquestion(const char* question) {
  kit::fontselect(kitfontof(3));
  // A question that fits the 240-pixel room stays on one line at y 220.
  if (kit::textwidth(question) <= QUESTIONRIGHT - QUESTIONLEFT) {
    questionline(question, 220);
    return;
  }
  // The blank that leaves the wider of the two lines narrowest.
  char first[sizeof screentexts.questiontext] = {};
  const char* split = nullptr;
  int best = 1 << 30;
  // Every blank but a leading one is tried, and the one whose wider half is narrowest is kept. The
  // search stops once the first half would not fit the buffer.
  for (const char* p = question; *p; ++p) {
    if (*p != ' ' || p == question) continue;
    std::size_t n = static_cast<std::size_t>(p - question);
    if (n >= sizeof first) break;
    std::memcpy(first, question, n);
    first[n] = '\0';
    int wider = std::max(kit::textwidth(first), kit::textwidth(p + 1));
    if (wider < best) {
      best = wider;
      split = p;
    }
  }
  // With no usable blank, the question is drawn as one line.
  if (!split) {
    questionline(question, 220);
    return;
  }
  std::size_t n = static_cast<std::size_t>(split - question);
  std::memcpy(first, question, n);
  first[n] = '\0';
  // The two lines sit at 208 and 232, on either side of the single line's 220.
  questionline(first, 208);
  questionline(split + 1, 232);
}
}  // namespace

void questionpanel() {
  const NamedColours& c = colours();
  drawtext(1, 1, screentexts.screentitle, 340, 130, 3, c.red, c.black);
  drawquestion(screentexts.questiontext);
  drawposeframe(410, 280, 1);
}

void messagepanel() {
  copyblock(1, 1, 431, 297, 596, 150, 390, 4, 0, 0);
  drawtext(1, 1, screentexts.popupmessage, 340, 140, 3, colours().red, colours().black);
}

