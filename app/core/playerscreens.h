#pragma once
// The screens of the players and settings: the player selection (101), the
// system menu with scores, help, credits and look-up (700), the look-up of a
// dinosaur's picture (702), the options with their three switches (704) and
// the music change (958).

constexpr int NAMELENGTH = 7;  // characters in a player's name

struct PlayerScreens {
  int typinghandler = 0;  // slot of the blinking typing mark (action 80)
};
extern PlayerScreens playerscreens;

void playerselection();  // STATE_PLAYERSELECTION
void systemmenu();       // STATE_SYSTEMMENU
void lookup();           // STATE_LOOKUP
void options();          // STATE_OPTIONS
void musicchange();      // STATE_MUSICCHANGE

void resetplayerscreens();
