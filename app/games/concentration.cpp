/*
 * Runs the Concentration game screen as a phase machine driven by concentrationscreen: phase 0
 * builds the deal, hotspots and pictures, phases 1 and 45 play, 15 asks whether to play again and
 * 2 leaves. Each pass of play handles at most one card click through turncard, which holds the
 * first turned card as firstcard (card number plus one) until a second is turned, then either
 * removes the pair or turns both back. Card changes only set a redraw flag, and drawconcentration,
 * registered as the screen's paint routine, repaints flagged cards, the walking figure and the
 * status line. The walking figure is an event handler moved by walkfigure, and writeconcentration
 * adds the deal and card states to the replay dump.
 */
#include "games/concentration.h"

#include <cstdio>
#include <string>

#include "base/trouble.h"
#include "games/gameflow.h"
#include "screen/dumpfields.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"

Concentration concentration;

namespace {

constexpr int FIRSTCARDHOTSPOT = 5;  // card k is hotspot 5 + k
constexpr int CARDW = 76, CARDH = 98;  // the hotspot: right = left + 76, bottom = top + 98
constexpr int OUTOFPLAY = 801;        // a left edge that takes a hotspot out of hit-testing

int& phase() { return staterecord(STATE_CONCENTRATION).phase; }

// Card k's top-left corner: column k % 8 in 82-pixel steps from x 48, row k / 8 in 114-pixel steps
// from y 85; card 9 sits at (130, 199).
int cardleft(int k) { return 48 + 82 * (k % CARDSPERROW); }
int cardtop(int k) { return 85 + 114 * (k / CARDSPERROW); }

// Bounded by count, not MAXCARDS, so a click index or card number beyond this level's cards is
// ignored.
bool validcard(int k) { return k >= 0 && k < concentration.count; }

void redraw(int k) {
  if (validcard(k)) concentration.cards[k].redraw = 1;
}

void build() {
  Concentration& g = concentration;
  g.result = 0;
  clearhotspots();
  const int level = gameflow.level;
  // Chances shrink with level: level 1 gives 28, level 3 gives 20.
  gameflow.gamelives = (8 - level) * 4;
  gameflow.gamepoints = 0;
  // Eight cards per level, clamped to 2..40: level 2 gives 16, level 6 would give 48 and is cut to
  // 40.
  g.count = 8 * level > MAXCARDS ? MAXCARDS : 8 * level < 2 ? 2 : 8 * level;
  g.firstcard = g.secondcard = 0;
  deal(g.count);
  standardhotspots();
  for (int k = 0; k < g.count; ++k) {
    g.cards[k].redraw = 1;
    g.cards[k].state = CARD_DOWN;
    // Card k becomes hotspot 5 + k, and both buttons name this state, so play sees every card
    // click.
    makehotspot({.number = FIRSTCARDHOTSPOT + k, .left = cardleft(k), .top = cardtop(k), .right = cardleft(k) + CARDW,
                 .bottom = cardtop(k) + CARDH, .kind = 0, .pointershape = 1, .leftstate = STATE_CONCENTRATION,
                 .rightstate = STATE_CONCENTRATION, .hovertext = "Select Card", .active = 1, .font = 1,
                 .clicksound = 0});
  }
  // Page 3 holds the card sheet read through cardsource, page 4 the walking figure's frames, and
  // page 1 the background that drawcard, drawwalker and drawstatus copy back under what they
  // paint.
  loadpicture("cards", 3, 0, 0, BMPMODE);
  loadpicture("conback", 1, 0, 0, JPEGMODE);
  loadpicture("dinokid", 4, 0, 0, BMPMODE);
  loadpicture("conback", DISSOLVEPAGE, 0, 0, JPEGMODE);
  phase() = 1;
  // Five hotspots before the cards plus one per card: 13 for level 1.
  hotspotstate.hotspotcount = g.count + 5;
  states.refreshneeded = 1;
  // The figure starts at (275, 560); its slot is kept only when addeventhandler returns a positive
  // slot.
  int slot = addeventhandler({.action = ACTION_WALKER, .ownerstate = STATE_CONCENTRATION, .phase = 1, .due = 0,
                              .interval = 180, .x = 275, .y = 560, .unique = 1});
  if (slot > 0) g.walker = slot;
  refreshscreen();
  speakintroduction(STATE_CONCENTRATION, "dinoconcentration");
}

// Turns card k face up through its three turning frames.
void turnup(int k) {
  // Each step is marked for redraw and painted after a two-cycle wait, so the turn is seen frame
  // by frame before the card stays up.
  for (int s : {CARD_TURNING1, CARD_TURNING2, CARD_TURNING3, CARD_UP}) {
    concentration.cards[k].state = s;
    concentration.cards[k].redraw = 1;
    waitloop(2);
    refreshscreen();
  }
}

// Drops the click in hand and a held left button, so a click made while a pair vanishes is not
// taken as the next card.
void forgetclick() {
  input.clickkind = 0;
  input.currenthotspot = 0;
  input.clickedhotspot = 0;
  input.leftheld = 0;
}

// A pair found: it sparkles away and stays as two removed-card faces that no
// click reaches.
void removepair(int a, int b) {
  Card& ca = concentration.cards[a];
  Card& cb = concentration.cards[b];
  redraw(a);
  redraw(b);
  playsoundnumber(66, 0);
  // A frame is painted only when waitloop returns 0, but the click is forgotten after every frame
  // either way.
  for (int s : {CARD_VANISHING1, CARD_VANISHING2, CARD_VANISHING3}) {
    ca.state = cb.state = s;
    if (waitloop(50) == 0) {
      redraw(a);
      redraw(b);
      refreshscreen();
    }
    forgetclick();
  }
  ca.state = cb.state = CARD_REMOVED;
  redraw(a);
  redraw(b);
  gameflow.gamepoints += 1;
  refreshscreen();
  // Moving the left edge to 801 keeps the removed face drawn, since drawcard works from cardleft,
  // while hit-testing no longer finds the card.
  hotspotstate.hotspots[FIRSTCARDHOTSPOT + a].left = OUTOFPLAY;
  hotspotstate.hotspots[FIRSTCARDHOTSPOT + b].left = OUTOFPLAY;
}

void turncard(int k) {
  Concentration& g = concentration;
  // firstcard holds the card number plus one, so 0 means none is up: card 0 turned first is stored
  // as 1.
  if (g.firstcard == 0) {
    playsoundnumber(67, 0);
    turnup(k);
    g.firstcard = k + 1;
    return;
  }
  // The same card clicked again only plays sound 1 and stays the first card.
  if (g.firstcard == k + 1) {
    playsoundnumber(1, 0);
    return;
  }
  playsoundnumber(67, 0);
  turnup(k);
  g.secondcard = k + 1;
  // The second card stays visible for 150 cycles before the pair is judged.
  waitloop(150);
  const int a = g.firstcard - 1, b = g.secondcard - 1;
  if (g.cards[a].picture == g.cards[b].picture) {
    removepair(a, b);
  } else {
    gameflow.gamelives -= 1;
    // A mismatch costs one chance and turns both back down at once, with no turning frames.
    g.cards[a].state = g.cards[b].state = CARD_DOWN;
    redraw(a);
    redraw(b);
  }
  // Cleared after either outcome, so the next click starts a new pair.
  g.firstcard = g.secondcard = 0;
  refreshscreen();
}

void play() {
  Concentration& g = concentration;
  // Decided and recorded in an earlier pass, its question phase undone by a
  // focus change: the question, and no second recording.
  if (g.result != RESULT_NONE && phase() == 1) {
    phase() = 15;
    askplayagain(phase(), g.result, true);
    return;
  }
  // An empty table is never a win: allremoved starts false when count is 0.
  bool allremoved = g.count > 0;
  for (int k = 0; k < g.count; ++k)
    if (g.cards[k].state != CARD_REMOVED) allremoved = false;
  int& p = phase();
  // Phase 45 marks the win for the check below; result is set afresh each pass, so it stays
  // non-zero only on a deciding pass.
  if (allremoved) {
    g.result = RESULT_WON;
    p = 45;
  } else {
    g.result = RESULT_NONE;
  }
  // Checked after the win and overriding it; the lose sound is waited out before the result is
  // set, and chances are clamped at 0.
  if (gameflow.gamelives < 1) {
    waitforchannel(playsoundnumber(3, 0), 1);
    g.result = RESULT_LOST;
    gameflow.gamelives = 0;
  }
  // Phase 15 is set before finishgame so the next pass asks the question; points count only for a
  // win.
  if (p == 45 || g.result == RESULT_LOST) {
    p = 15;
    finishgame(GAME_CONCENTRATION, g.result == RESULT_WON ? gameflow.gamepoints : 0, g.result);
    return;
  }
  // No click, nothing to do; a click that is not on a card only repaints.
  if (input.clickkind == 0) return;
  int k = input.clickedhotspot - FIRSTCARDHOTSPOT;
  if (validcard(k))
    turncard(k);
  else
    refreshscreen();
}

void drawcard(int k) {
  Card& c = concentration.cards[k];
  c.redraw = 0;
  const int left = cardleft(k), top = cardtop(k), right = left + CARDW, bottom = top + CARDH;
  // The background from page 1 is first copied over the card's rectangle and 4 pixels beneath,
  // wiping the old face and sparkle.
  copyblock(0, left, right, top, bottom + 4, left, bottom + 4, 1, 0, 0);
  // Only the vanishing states draw a sparkle: -4 takes it from x 500, -5 from 580, -6 from 660,
  // placed 22 pixels in from the card's left.
  if (c.state <= CARD_VANISHING1 && c.state >= CARD_VANISHING3) {
    int sx = 500 + 80 * (CARD_VANISHING1 - c.state);
    copyblock(0, sx, sx + 40, 409, 494, left + 22, bottom, 3, 0, 1);
  }
  int sx = 0, sy = 0;
  cardsource(c.state, c.picture, sx, sy);
  copyblock(0, sx, sx + 78, sy, sy + 98, left, bottom, 3, 0, 1);
}

void drawwalker() {
  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    const EventHandler& e = hotspotstate.handlers[s];
    if (e.action != ACTION_WALKER) continue;
    // count & 15 picks one of 16 frames on page 4, column count / 4 and row count % 4: count 6
    // draws the frame at (198, 283).
    const int x = e.x, y = e.y, c = e.count & 15;
    copyblock(0, x - 45, x + 245, y - 145, y, x - 45, y, 1, 0, 0);
    static constexpr int kColumns[] = {0, 198, 395, 592};
    static constexpr int kRows[] = {1, 142, 283, 424};
    const int sx = kColumns[c / 4], sy = kRows[c % 4];
    copyblock(0, sx, sx + 196, sy, sy + 140, x, y, 4, 0, 1);
  }
}

void drawstatus() {
  // The status strip is restored from the background first, so new numbers never overprint the
  // old.
  copyblock(0, 0, 300, 565, 599, 0, 599, 1, 0, 0);
  char line[64];
  std::snprintf(line, sizeof line, "Chances %d / Matches %d", gameflow.gamelives, gameflow.gamepoints);
  drawtext(0, 0, line, 5, 585, 3, pictures.colours.black, pictures.colours.red);
}

}  // namespace

void cardsource(int state, int picture, int& sx, int& sy) {
  // Face down is the default corner (1, 401).
  sx = 1;
  sy = 401;
  switch (state) {
    case CARD_DOWN: break;
    case CARD_UP:
      if (picture >= 1 && picture <= CARDPICTURES) {
        // Ten faces per row, 80 by 100 apart: picture 10 is at (721, 1), picture 11 at (1, 101); a
        // picture outside 1..19 keeps the face-down corner.
        sx = 1 + 80 * ((picture - 1) % 10);
        sy = 1 + 100 * ((picture - 1) / 10);
      }
      break;
    case CARD_TURNING1: sx = 81; break;
    case CARD_TURNING2: sx = 161; break;
    // The turning frames stand 80 pixels apart: the third is at 241.
    case CARD_TURNING3: sx = 241; break;
    default:  // vanishing and removed: the removed-card face
      sx = 401;
      sy = 402;
      break;
  }
}

int findfreecards() {
  const int n = concentration.count;
  // Up to 100 random picks among the first n cards, then the first free one in order; with none
  // free the trouble is logged and 0 returned.
  for (int t = 0; t < 100; ++t) {
    int k = randomrange(0, n - 1);
    if (validcard(k) && concentration.cards[k].picture == 0) return k;
  }
  for (int k = 0; k < n; ++k)
    if (concentration.cards[k].picture == 0) return k;
  logtrouble("Could not find a free card space in findfreecards");
  return 0;
}

void deal(int count) {
  Concentration& g = concentration;
  g.count = count < 0 ? 0 : count > MAXCARDS ? MAXCARDS : count;
  // All 40 slots are cleared, not just count, so no picture from a larger earlier deal remains.
  for (Card& c : g.cards) {
    c.state = CARD_DOWN;
    c.picture = 0;
  }
  bool used[CARDPICTURES + 1] = {};
  // Each pair takes an unused picture, so none lands on more than two cards; at most 19 pairs are
  // dealt, so the do-while always finds one free.
  for (int pair = 0; pair < g.count / 2 && pair < CARDPICTURES; ++pair) {
    int p = 0;
    do p = randomrange(1, CARDPICTURES);
    while (used[p]);
    used[p] = true;
    g.cards[findfreecards()].picture = p;
    g.cards[findfreecards()].picture = p;
  }
}

void concentrationscreen() {
  // Sets the help and title texts on every pass, then runs the current phase; any phase other than
  // 0, 1, 45, 15 and 2 does nothing.
  gametexts("help11", "Dino-Concentration");
  int& p = phase();
  switch (p) {
    case 0:
      build();
      break;
    case 1:
    case 45:
      play();
      break;
    case 15:
      askplayagain(p, concentration.result, true);
      break;
    case 2:
      leavegame(STATE_CONCENTRATION, p);
      break;
    default:
      break;
  }
}

void drawconcentration() {
  for (int k = 0; k < concentration.count; ++k)
    if (concentration.cards[k].redraw) drawcard(k);
  drawwalker();
  drawstatus();
}

void walkfigure(int slot) {
  if (slot < 1 || slot > EVENTHANDLERS) return;
  EventHandler& e = hotspotstate.handlers[slot];
  // Below x 100 or above 500 the count is set to 4 or 8, both standing counts, before and after
  // the step.
  auto turnaround = [&e] {
    if (e.x < 100) e.count = 4;
    if (e.x > 500) e.count = 8;
  };
  // Counts 1-3 step right 5 pixels, 4-11 stand, 12-15 step left 5, and 16 wraps to 0 and steps
  // right: from 275 the figure reaches 290, stands eight firings, falls to 270 and is back at 275
  // after sixteen.
  e.count += 1;
  turnaround();
  if (e.count > 15) e.count = 0;
  if (e.count <= 3) e.x += 5;
  else if (e.count >= 12) e.x -= 5;
  turnaround();
  states.refreshneeded = 1;
}

void resetconcentration() { concentration = Concentration{}; }

namespace {
// The replay dump: the deal (picture of each card), the card states
// (0 face down, 1 face up, -1 to -3 turning, -4 to -6 vanishing, -7 removed)
// and the cards turned.
void writeconcentration(std::string& out) {
  // build and deal both clamp count to MAXCARDS, so these arrays hold every card.
  int pictures[MAXCARDS], cardstates[MAXCARDS];
  const int n = concentration.count;
  for (int k = 0; k < n; ++k) {
    pictures[k] = concentration.cards[k].picture;
    cardstates[k] = concentration.cards[k].state;
  }
  dumpnumber(out, "cards", n);
  dumpnumbers(out, "deal", pictures, n);
  dumpnumbers(out, "cardstates", cardstates, n);
  dumpnumber(out, "firstcard", concentration.firstcard);
  dumpnumber(out, "secondcard", concentration.secondcard);
  dumpnumber(out, "result", concentration.result);
}

// By the short-circuit of &&, the dump section is registered only when the screen registration
// returns true.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_CONCENTRATION, .routine = concentrationscreen, .paint = drawconcentration,
                    .actions = {{ACTION_WALKER, walkfigure}}}) &&
    registerdumpsection("concentration", writeconcentration);
}  // namespace
