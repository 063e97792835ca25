#pragma once
// What every game screen shares: the level, the game's points and lives,
// the level choice, the result recorded in the player's counters, the win
// celebration (state 970) and the question that ends a game.
//
// A game screen (tic-tac-toe, fruit, maze, concentration; the explore
// screens use the level choice and the pattern) is a routine over phases:
//
//   void mygame() {
//     int& phase = staterecord(STATE_MYGAME).phase;
//     gametexts("help9", "My Game");          // every tick, before the phase
//     switch (phase) {
//       case 0:                                 // build: hotspots, pictures, a new game
//         ...; phase = 1; refreshscreen();
//         speakintroduction(STATE_MYGAME, "mygameintro");   // first visit of the run only
//         break;
//       case 1: ... when decided: result = RESULT_WON / RESULT_LOST / RESULT_TIE; phase = <result phase>;
//       case <result phase>:                    // once per finished game
//         finishgame(GAME_MYGAME, points, result);   // records it; a win pushes the celebration
//         phase = <question phase>;
//         break;
//       case <question phase>:
//         askplayagain(phase, result, waitforspeech);   // phase 0 first, then the question (956)
//         break;
//       case 2:                                 // the question's "No" (answer code 1)
//         leavegame(STATE_MYGAME, phase);       // to the main menu
//         break;
//     }
//   }
//
// The answer "Yes" to the question leaves the phase at 0, so the screen is
// built again with a fresh game at the same level (gameflow.level). A menu
// that offers a game asks for the level with chooselevel() and reads it back
// with chosenlevel() when the choice (959) has popped.

// Game numbers of the player's counters.
constexpr int GAME_TICTACTOE = 1;
constexpr int GAME_FRUIT = 2;
constexpr int GAME_MAZE = 3;
constexpr int GAME_CONCENTRATION = 4;

// How a game ended.
constexpr int RESULT_NONE = 0;
constexpr int RESULT_WON = 1;
constexpr int RESULT_LOST = 2;
constexpr int RESULT_TIE = 3;

constexpr int MAXGAMEPOINTS = 9999;  // a points counter never goes above this

struct GameFlow {
  int level = 1;       // 1 Easy, 2 Medium, 3 Hard
  int gamepoints = 0;  // points of the game under way
  int gamelives = 0;   // lives or chances left in the game under way
  int menubutton = 0;  // games or explore menu: the button clicked before the level choice
  int savefailed = 0;  // the last write of the players' file failed (told once in the trouble log)
};
extern GameFlow gameflow;

// Adds one finished game to the current player's counters (game numbers
// above 4 or below 1 count as game 1; points stop at 9999) and writes the
// players' file at once, so a finished game survives a crash.
void recordgameresult(int game, int points, int wins, int losses);

// Every tick of a game: its help picture, its title and the Quit question
// "Exit <title> ?" (Yes leaves, No stays).
void gametexts(const char* help, const char* title);

// The spoken introduction of a screen, on its first visit of the run only:
// speaks it and pushes the speech wait. True when it did.
bool speakintroduction(int state, const char* phrase);

// The level choice: " Play Level " with " Easy ", " Medium ", " Hard "
// (large pictures 16, 17, 18), pushed over the asking screen.
void chooselevel();
// The entry chosen in it, as a level 1-3 (anything else counts as 1).
int chosenlevel();

// The result phase: records the game (points only on a win or where the game
// gives them) and, on a win, pushes the celebration.
void finishgame(int game, int points, int result);

// The question phase: phase 0 first, then "You Win! Play Again?",
// "Sorry! Play Again?" (with the phrase "gamephrase2") or "Tie! Play
// Again?", Yes = stay (play again), No = leave, and the question pushed.
// waitforspeech: after a loss, wait until the phrase has been said first.
void askplayagain(int& phase, int result, bool waitforspeech);

// Phase 2: the game's handlers freed and back to the main menu.
void leavegame(int state, int& phase);

void resetgameflow();
