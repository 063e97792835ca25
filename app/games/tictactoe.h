#pragma once
// Tic-tac-toe, state 301: the child (mark 1) moves first; the computer
// (mark 2) answers with a full game-tree search whose leaf scores carry a
// little noise, and at the lower levels now and then plays a random cell.
// The guide waves a wand at the cell the computer chose.

#include <array>

constexpr int BOARDCELLS = 9;
constexpr int MARK_CHILD = 1;
constexpr int MARK_COMPUTER = 2;

struct BoardCell {
  int position = 0;  // 1-9, row-major
  int owner = 0;     // 0 empty, 1 the child, 2 the computer
};

struct TicTacToe {
  std::array<std::array<BoardCell, 4>, 4> cells{};  // [row 1-3][column 1-3]
  std::array<int, BOARDCELLS> search{};             // the search board, index = position - 1
  int chosenindex = -1;                             // the computer's cell on the search board
  int result = 0;                                   // 0 undecided, 1 child won, 2 computer won, 3 tie
  int randommoves = 0;                              // random (level noise) moves made, for the record
};
extern TicTacToe tictactoe;

// The raw random draw of the search's leaves and random moves (0-32767); the
// program's generator, replaceable in tests.
extern int (*tictactoerandom)();

void tictactoescreen();  // the routine of state 301
void drawboard();        // its refresh branch

// The search and its helpers, on boards of nine values (index 0-8).
int displaywintest();                       // 0, the winning mark, or 3 for a full board
int searchwintest(const int* board);        // the same on a search board
int movelist(const int* board, int* list);  // empty cells in order; none once decided
void boardcopy(int move, int mark, const int* source, int* destination);
int negamax(const int* board, int mark);    // the score for the side to move
// Chooses the computer's cell on the search board at the given level, marks
// it and returns its index (-1 when there is no move).
int computerchoice(int level);
// Chooses and places the computer's mark on the display board; row and
// column 1-3, or row 0 when the move could not be placed.
void movecomputer(int& row, int& column);

void resettictactoe();  // an empty board, cell positions set
