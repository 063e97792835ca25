/*
 * Turns level text into a checked MazeGrid. parsemazelevel splits the text into ten
 * whitespace-separated words and keeps each word's first 15 characters. It then counts starts and
 * exits, and uses reachablecells, a breadth-first flood from the start over rows 1-9, to require a
 * reachable exit and a reachable empty cell for the key. readmazelevel reads the numbered file
 * into a buffer and hands it to the parser, logging the reason for any failure.
 */
#include "games/mazelevel.h"

#include <cctype>
#include <cstdio>

#include "base/trouble.h"
#include "fs/winfs.h"

namespace {

// Only walls and blocks stop the flood; 'S', 'E' and every other character count as floor.
bool walkable(char c) { return c != 'A' && c != 'M'; }

bool isblank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

MazeReach reachablecells(const MazeGrid& grid) {
  MazeReach seen{};
  // A start outside rows 1-9 or outside the columns gives an all-false map, with not even the
  // start marked.
  if (grid.startrow < 1 || grid.startrow >= MAZEROWS || grid.startcol < 0 || grid.startcol >= MAZECOLS) return seen;
  // Plain search with a fixed queue: every cell enters it at most once.
  std::array<int, MAZEROWS * MAZECOLS> queue{};
  int head = 0, tail = 0;
  seen[grid.startrow][grid.startcol] = true;
  // Cells are queued as row * MAZECOLS + col, so row 2, column 3 is 33, and they are split back
  // with / and %.
  queue[tail++] = grid.startrow * MAZECOLS + grid.startcol;
  constexpr int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (head < tail) {
    const int row = queue[head] / MAZECOLS, col = queue[head] % MAZECOLS;
    ++head;
    for (const auto& s : steps) {
      const int r = row + s[0], c = col + s[1];
      if (r < 1 || r >= MAZEROWS || c < 0 || c >= MAZECOLS) continue;
      // Marking a cell when it is queued, not when it is taken out, is what keeps tail within the
      // queue's 150 slots.
      if (seen[r][c] || !walkable(grid.cells[r][c])) continue;
      seen[r][c] = true;
      queue[tail++] = r * MAZECOLS + c;
    }
  }
  return seen;
}

bool keycell(const MazeGrid& grid, const MazeReach& reach, int row, int col) {
  const char c = grid.cells[row][col];
  // Requiring reach also rules out the top row, which the flood never marks.
  return reach[row][col] && c != 'A' && c != 'M' && c != 'S' && c != 'E';
}

const char* parsemazelevel(const char* text, std::size_t size, MazeGrid& grid) {
  MazeGrid g;
  int rows = 0;
  std::size_t i = 0;
  // Words after the tenth are never read.
  while (rows < MAZEROWS) {
    while (i < size && isblank(text[i])) ++i;
    if (i >= size) break;
    const std::size_t begin = i;
    while (i < size && !isblank(text[i])) ++i;
    if (i - begin < MAZECOLS) return "a row is shorter than 15 cells";
    // A longer word is accepted and only its first 15 characters are kept.
    for (int c = 0; c < MAZECOLS; ++c) g.cells[rows][c] = text[begin + c];
    ++rows;
  }
  if (rows < MAZEROWS) return "fewer than ten rows";
  int starts = 0, exits = 0;
  for (int r = 0; r < MAZEROWS; ++r)
    for (int c = 0; c < MAZECOLS; ++c) {
      if (g.cells[r][c] == 'S') {
        ++starts;
        // Only the last 'S' found is kept, so the checks below refuse more than one start.
        g.startrow = r;
        g.startcol = c;
      }
      if (g.cells[r][c] == 'E') ++exits;
    }
  if (starts == 0) return "no start";
  if (starts > 1) return "more than one start";
  if (exits == 0) return "no exit";
  if (g.startrow == 0) return "the start is in the top row, where the dinosaur cannot walk";
  const MazeReach reach = reachablecells(g);
  bool exitreached = false, roomforkey = false;
  for (int r = 1; r < MAZEROWS; ++r)
    for (int c = 0; c < MAZECOLS; ++c) {
      if (reach[r][c] && g.cells[r][c] == 'E') exitreached = true;
      if (keycell(g, reach, r, c)) roomforkey = true;
    }
  if (!exitreached) return "no exit can be reached from the start";
  if (!roomforkey) return "no empty cell for the key can be reached from the start";
  // Working on the local g leaves the caller's grid untouched on every refusal.
  grid = g;
  return nullptr;
}

bool readmazelevel(int number, MazeGrid& grid) {
  char name[32];
  std::snprintf(name, sizeof name, "maze%d.lev", number);
  std::FILE* f = fs::open(name, "rb");
  if (!f) {
    logtroublef("Unable to open %s", name);
    return false;
  }
  // The buffer is static and reused on each call; a file longer than MAZELEVELBYTES is parsed only
  // up to that size.
  static char text[MAZELEVELBYTES];
  const std::size_t size = std::fread(text, 1, sizeof text, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    logtroublef("Unable to read %s", name);
    return false;
  }
  if (const char* fault = parsemazelevel(text, size, grid)) {
    logtroublef("Maze level %s refused: %s", name, fault);
    return false;
  }
  return true;
}
