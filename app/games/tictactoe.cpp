/*
 * Runs the tic-tac-toe screen as a phase machine and chooses the computer's moves. tictactoescreen
 * builds the board in phase 0 and takes the child's click in phase 1. It answers in phase 11
 * through computerturn, records the result in phase 15 and asks to play again in phase 45. The
 * display board tictactoe.cells is indexed [row 1-3][column 1-3] and holds positions 1-9, while
 * the search uses tictactoe.search, nine ints indexed by position - 1. movecomputer copies one
 * board into the other, runs computerchoice with its negamax search and maps the chosen index back
 * to a row and column.
 */
#include "games/tictactoe.h"

#include <string>

#include "base/trouble.h"
#include "games/gameflow.h"
#include "kit/kit.h"
#include "screen/dumpfields.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"

TicTacToe tictactoe;
// Tests swap this for a fixed draw; resettictactoe puts nextrandom back.
int (*tictactoerandom)() = nextrandom;

namespace {

constexpr int MARKSIZE = 118;
constexpr int FIRSTCELLHOTSPOT = 5;  // hotspot 4 + position

struct CellRect {
  int left, top, right, bottom;
};
// The cells' hotspots 5-13, row-major.
constexpr CellRect kCellRects[BOARDCELLS] = {
    {30, 98, 169, 211},  {188, 98, 395, 211},  {411, 98, 547, 211},
    {30, 241, 169, 367}, {188, 241, 395, 367}, {411, 241, 547, 367},
    {30, 392, 169, 508}, {188, 392, 395, 508}, {411, 392, 547, 508},
};

// The phase lives in the state record, so other code setting it back to 1 is seen here on the next
// pass.
int& phase() { return staterecord(STATE_TICTACTOE).phase; }

BoardCell& cellofposition(int position) {
  // Position 6, for example, gives r = 5 / 3 + 1 = 2 and c = 5 % 3 + 1 = 3; row and column 0 of
  // cells are never used.
  int r = (position - 1) / 3 + 1, c = (position - 1) % 3 + 1;
  return tictactoe.cells[r][c];
}

// Hotspot 5 is position 1 and hotspot 13 is position 9.
bool iscellhotspot(int n) { return n >= FIRSTCELLHOTSPOT && n < FIRSTCELLHOTSPOT + BOARDCELLS; }

void build() {
  tictactoe.result = 0;
  clearhotspots();
  standardhotspots();
  for (int k = 0; k < BOARDCELLS; ++k) {
    const CellRect& r = kCellRects[k];
    makehotspot({.number = FIRSTCELLHOTSPOT + k, .left = r.left, .top = r.top, .right = r.right, .bottom = r.bottom,
                 .kind = 0, .pointershape = 10, .leftstate = STATE_TICTACTOE, .rightstate = STATE_TICTACTOE,
                 .hovertext = "Place X/O", .active = 1, .font = 1, .clicksound = 0});
  }
  // The count is the four standard hotspots plus the nine cells.
  hotspotstate.hotspotcount = 13;
  for (auto& row : tictactoe.cells)
    for (BoardCell& c : row) c.owner = 0;
  // Page 2 is the empty board that drawboard copies to page 0 on each paint; page 4 is where it
  // grabs the two marks from.
  loadpicture("clear", 4, 0, 0, BMPMODE);
  loadpicture("tictac", 2, 0, 0, JPEGMODE);
  loadpicture("ddanim", 3, 0, 0, BMPMODE);
  loadpicture("ddanim2", 1, 0, 0, BMPMODE);
  loadpicture("ttt_wand", 7, 0, 0, BMPMODE);
  sprites.guideframe = 1;
  phase() = 1;
  refreshscreen();
  speakintroduction(STATE_TICTACTOE, "gamemenu2");
}

// The guide shows one frame of its wand, then a short pause.
void showframe(int frame) {
  sprites.guideframe = frame;
  refreshscreen();
  waitloop(randomrange(2, 5));
}

// The guide waves the wand at the chosen cell; its mark appears from frame 28 on.
void wandanimation(BoardCell& chosen) {
  playsoundnumber(41, 0);
  // The mark appears on the twelfth frame shown, after frames 17-21, 22-26 and 27, so the wand is
  // seen before the mark.
  for (int f = 17; f <= 21; ++f) showframe(f);
  waitloop(randomrange(10, 15));
  for (int f = 22; f <= 26; ++f) showframe(f);
  for (int f = 27; f <= 31; ++f) {
    if (f == 28) chosen.owner = MARK_COMPUTER;
    showframe(f);
  }
  for (int f = 21; f >= 17; --f) showframe(f);
  showframe(1);
}

void computerturn() {
  // Setting phase 1 first means an undecided game goes straight back to waiting for the child.
  phase() = 1;
  int result = displaywintest();
  // A child's move that has already decided the game gets no reply.
  if (result == 0) {
    int row = 0, column = 0;
    movecomputer(row, column);
    // Row 0 means movecomputer placed nothing; there is no animation, and the board is tested as
    // it stands.
    if (row >= 1) {
      BoardCell& chosen = tictactoe.cells[row][column];
      // The wand aims at the cell's hotspot, which is 4 + position.
      sprites.wandtarget = 4 + chosen.position;
      chosen.owner = 0;  // drawn only once the wand reaches it
      wandanimation(chosen);
    }
    result = displaywintest();
  }
  tictactoe.result = result;
  // Only a decided game moves on to phase 15, where tictactoescreen records it in the same pass by
  // falling through.
  if (result != 0) {
    refreshscreen();
    phase() = 15;
  }
}

// Marks of one owner on the board.
int marks(int owner) {
  int n = 0;
  for (int p = 1; p <= BOARDCELLS; ++p) n += cellofposition(p).owner == owner ? 1 : 0;
  return n;
}

void childturn() {
  // The button must be click kind 1, and both the hotspot pressed and the one now under the
  // pointer must be cells; anything else leaves the board and the phase as they are.
  if (input.clickkind != 1 || !iscellhotspot(input.clickedhotspot) || !iscellhotspot(input.currenthotspot)) return;
  BoardCell& c = cellofposition(input.currenthotspot - 4);
  if (c.owner != 0) return;
  c.owner = MARK_CHILD;
  refreshscreen();
  // The reply comes on the next pass, in phase 11.
  phase() = 11;
}

// The computer's choice at the level in force: the best move of the search,
// or now and then a random one at the lower levels.
int randomlimit(int level) {
  // A random move is made when a draw of 1-100 exceeds the limit. Level 1 gives about 55 random
  // moves in 100, level 2 about 30 and level 3 about 5.
  switch (level) {
    case 1: return 45;
    case 2: return 70;
    case 3: return 95;
    default: return 100;  // never
  }
}

}  // namespace

// ---- the search ----

int displaywintest() {
  // Mark 1 is tested on all eight lines before mark 2, so a board where both marks hold a line
  // reports the child.
  int b[BOARDCELLS];
  for (int p = 1; p <= BOARDCELLS; ++p) b[p - 1] = cellofposition(p).owner;
  static constexpr int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                       {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
  for (int m = 1; m <= 2; ++m)
    for (const auto& l : kLines)
      if (b[l[0]] == m && b[l[1]] == m && b[l[2]] == m) return m;
  for (int v : b)
    if (v == 0) return 0;
  return 3;
}

int searchwintest(const int* b) {
  // Lines through the centre are tested first, then the two through corner 0 and the two through
  // corner 8. Together these are the eight lines: 0-4-8 is covered by the centre test, and 6-7-8
  // by the corner-8 test.
  int v = b[4];
  if (v != 0 && ((b[0] == v && b[8] == v) || (b[1] == v && b[7] == v) || (b[2] == v && b[6] == v) ||
                 (b[3] == v && b[5] == v)))
    return v;
  v = b[0];
  if (v != 0 && ((b[1] == v && b[2] == v) || (b[3] == v && b[6] == v))) return v;
  v = b[8];
  if (v != 0 && ((b[6] == v && b[7] == v) || (b[2] == v && b[5] == v))) return v;
  for (int i = 0; i < BOARDCELLS; ++i)
    if (b[i] == 0) return 0;
  return 3;
}

int movelist(const int* b, int* list) {
  // A decided board has no moves, which makes it a leaf of the search even when cells are still
  // empty.
  if (searchwintest(b) != 0) return 0;
  int n = 0;
  for (int i = 0; i < BOARDCELLS; ++i)
    if (b[i] == 0) list[n++] = i;
  return n;
}

void boardcopy(int move, int mark, const int* source, int* destination) {
  for (int i = 0; i < BOARDCELLS; ++i) destination[i] = source[i];
  destination[move] = mark;
}

// The score is from the view of mark p, who is to move on b. At a leaf, a draw r of 0-18 adds
// noise of 9 - r, from -9 to 9, and a line adds or takes away 90. A win therefore scores 81 to 99,
// a tie -9 to 9 and a loss -99 to -81, so the noise can choose among moves with the same outcome
// but never changes which outcome is preferred.
int negamax(const int* b, int p) {
  const int q = 3 - p;
  int list[BOARDCELLS];
  int n = movelist(b, list);
  if (n == 0) {
    int r = tictactoerandom() % 19;
    int w = searchwintest(b);
    int score = 9 - r;
    if (w == p) score += 90;
    if (w == q) score -= 90;
    return score;
  }
  int next[BOARDCELLS];
  boardcopy(list[0], p, b, next);
  // Each reply's score is negated because negamax scores it from the opponent's view.
  int best = -negamax(next, q);
  for (int i = 1; i < n; ++i) {
    boardcopy(list[i], p, b, next);
    int s = -negamax(next, q);
    if (s > best) best = s;  // an equal later move never displaces an earlier one
  }
  return best;
}

int computerchoice(int level) {
  int list[BOARDCELLS];
  int n = movelist(tictactoe.search.data(), list);
  if (n == 0) return -1;
  int chosen = 0;
  // On an empty search board the first cell is drawn at random, without a search.
  if (n == BOARDCELLS) {
    chosen = tictactoerandom() % BOARDCELLS;
  } else {
    // A single move needs no search, and chosen stays 0.
    if (n > 1) {
      int next[BOARDCELLS];
      boardcopy(list[0], MARK_COMPUTER, tictactoe.search.data(), next);
      int best = -negamax(next, MARK_CHILD);
      for (int i = 1; i < n; ++i) {
        boardcopy(list[i], MARK_COMPUTER, tictactoe.search.data(), next);
        int s = -negamax(next, MARK_CHILD);
        // Because the comparison is strict, equal scores keep the earliest listed, lowest cell.
        if (s > best) {
          best = s;
          chosen = i;
        }
      }
    }
    // The random move is drawn from every empty cell and may be a losing one; it is counted and
    // logged.
    int k = randomrange(1, 100);
    if (k > randomlimit(level)) {
      chosen = tictactoerandom() % n;
      ++tictactoe.randommoves;
      logtrouble("Tic Tac Toe game made an error");
    }
  }
  tictactoe.chosenindex = list[chosen];
  tictactoe.search[list[chosen]] = MARK_COMPUTER;
  return list[chosen];
}

void movecomputer(int& row, int& column) {
  // Only marks 1 and 2 are copied; any other owner value counts as empty on the search board.
  tictactoe.search.fill(0);
  for (int p = 1; p <= BOARDCELLS; ++p) {
    int owner = cellofposition(p).owner;
    if (owner == 1 || owner == 2) tictactoe.search[p - 1] = owner;
  }
  int index = computerchoice(gameflow.level);
  int count = 0;
  // count runs 0-8 in row-major order, matching index = position - 1. An index of -1 matches no
  // cell and ends at the log line.
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c, ++count)
      if (count == index) {
        // The display cell is marked here; computerturn blanks it again until the wand reaches
        // frame 28.
        tictactoe.cells[r][c].owner = MARK_COMPUTER;
        row = r;
        column = c;
        return;
      }
  logtrouble("Can't figure out computer's move from movecomputer( )");
  row = 0;
  column = 0;
}

// ---- the screen ----

void tictactoescreen() {
  gametexts("help9", "Tic Tac Toe");
  if (ischannelplaying(8)) stopchannel(8);
  int& p = phase();
  switch (p) {
    case 0:
      build();
      break;
    case 1:
      // Another window taking the focus sets a screen's phase back to 1: a
      // decided game still asks its question (it is recorded already), and
      // the child's move is still answered.
      if (tictactoe.result != 0) {
        p = 45;
        break;
      }
      // More child marks than computer marks means the child has moved but phase 11 was lost, so
      // the reply is given now.
      if (marks(MARK_CHILD) > marks(MARK_COMPUTER)) {
        p = 11;
        break;
      }
      childturn();
      break;
    case 11:
      computerturn();
      if (p != 15) break;
      [[fallthrough]];  // decided: the result at once
    case 15:
      finishgame(GAME_TICTACTOE, 0, tictactoe.result);
      p = 45;
      break;
    case 45:
      askplayagain(p, tictactoe.result, false);
      break;
    case 2:
      leavegame(STATE_TICTACTOE, p);
      break;
    default:
      break;
  }
}

void drawboard() {
  copypage(2, 0);
  // The two grabs fill images 1 and 2, so imagebuffers[owner] below picks the child's or the
  // computer's mark.
  GetBuffer(4, 1, 3, 431, MARKSIZE, MARKSIZE);
  GetBuffer(4, 2, 129, 431, MARKSIZE, MARKSIZE);
  setactivepage(0);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) {
      int owner = tictactoe.cells[r][c].owner;
      if (owner != 1 && owner != 2) continue;
      const CellRect& rect = kCellRects[tictactoe.cells[r][c].position - 1];
      // Marks in the middle column are drawn 25 pixels right of the cell's left edge.
      kit::moveto(rect.left + (c == 2 ? 25 : 0), rect.bottom);
      kit::putimagetrans(imagebuffers[owner].pixels, MARKSIZE, MARKSIZE);
    }
  drawguide();
}

void resettictactoe() {
  tictactoe = TicTacToe{};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) tictactoe.cells[r][c].position = 3 * (r - 1) + c;
  tictactoerandom = nextrandom;
}

namespace {
// The replay dump: the board by position (0 empty, 1 the child, 2 the
// computer), the result and the computer's last cell.
void writetictactoe(std::string& out) {
  int board[BOARDCELLS];
  // Owners are listed by position 1-9, the same order as the search board.
  for (int p = 1; p <= BOARDCELLS; ++p) board[p - 1] = cellofposition(p).owner;
  dumpnumbers(out, "board", board, BOARDCELLS);
  dumpnumber(out, "result", tictactoe.result);
  dumpnumber(out, "chosenindex", tictactoe.chosenindex);
  dumpnumber(out, "randommoves", tictactoe.randommoves);
}

// Cell positions are set once, at start-up.
[[maybe_unused]] const bool positioned = (resettictactoe(), true);
// The screen routine, its paint and the dump section are registered when the program starts; the
// flag only holds whether registration succeeded.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_TICTACTOE, .routine = tictactoescreen, .paint = drawboard}) &&
    registerdumpsection("tictactoe", writetictactoe);
}  // namespace
