#pragma once
// Concentration, state 304 ("Dino-Concentration"): pairs of dinosaur cards
// face down in rows of eight; the child turns two at a time, a pair is
// removed with a sparkle and counts as a match, a mismatch costs a chance.
// A small dinosaur walks to and fro along the bottom (action 60).

#include <array>

constexpr int MAXCARDS = 40;
constexpr int CARDPICTURES = 19;  // picture numbers 1-19
constexpr int CARDSPERROW = 8;

// Card states.
constexpr int CARD_DOWN = 0;
constexpr int CARD_UP = 1;
constexpr int CARD_TURNING1 = -1, CARD_TURNING2 = -2, CARD_TURNING3 = -3;
constexpr int CARD_VANISHING1 = -4, CARD_VANISHING2 = -5, CARD_VANISHING3 = -6;
constexpr int CARD_REMOVED = -7;

struct Card {
  int state = CARD_DOWN;
  int picture = 0;  // 1-19; 0 while dealing
  int redraw = 0;   // 1: drawn at the next refresh
};

struct Concentration {
  std::array<Card, MAXCARDS> cards{};
  int count = 0;        // cards in play N: 8 per level, at most 40
  int firstcard = 0;    // card number k + 1 of the first card turned, 0 none
  int secondcard = 0;
  int result = 0;       // 0 undecided, 1 won, 2 lost
  int walker = 0;       // the walking figure's handler slot
};
extern Concentration concentration;

void concentrationscreen();  // the routine of state 304
void drawconcentration();    // its refresh branch: cards, walking figure, status line
void walkfigure(int slot);   // action 60

// Deals count / 2 pictures, each on two free cards.
void deal(int count);
// A card with no picture yet (tries 100 random ones, then the first in order).
int findfreecards();

// The card image on the "cards" sheet for a card state and picture: the
// corner (sx, sy) of its 78 x 98 rectangle.
void cardsource(int state, int picture, int& sx, int& sy);

void resetconcentration();
