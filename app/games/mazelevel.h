#pragma once
// Maze level files ("maze%d.lev"): ten whitespace-separated words, the rows
// from top to bottom, each giving 15 cells from left to right. "A" is a
// wall, "S" the start, "E" an exit, "M" a block; any other character is an
// empty cell. Level files may be written by a parent or a teacher, so a
// level is checked before it is played: a level that cannot be played or
// won is refused with the reason, never repaired on a guess.

#include <array>
#include <cstddef>

constexpr int MAZECOLS = 15;
constexpr int MAZEROWS = 10;
constexpr int MAZECELL = 50;          // pixels a cell is wide and high
constexpr int MAZELEVELS = 10;        // maze1.lev to maze10.lev
constexpr int MAZELEVELBYTES = 4096;  // a level file is read up to this size

struct MazeGrid {
  std::array<std::array<char, MAZECOLS>, MAZEROWS> cells{};  // [row][column], as written
  int startrow = 0, startcol = 0;
};

// Cells the dinosaur can walk to from the start without pushing a block:
// rows 1-9 (the dinosaur never walks the top row), no wall or block.
using MazeReach = std::array<std::array<bool, MAZECOLS>, MAZEROWS>;
MazeReach reachablecells(const MazeGrid& grid);

// True for a cell the key may lie on: empty, reachable without pushing a block.
bool keycell(const MazeGrid& grid, const MazeReach& reach, int row, int col);

// Reads a level from text. Returns nullptr and fills `grid` when the level
// can be played, else the reason it is refused: fewer than ten rows, a row
// shorter than 15 cells, no start or more than one, the start in the top
// row, no exit that can be reached from the start, no cell for the key.
const char* parsemazelevel(const char* text, std::size_t size, MazeGrid& grid);

// Reads "maze<number>.lev" from the working directory; a file that cannot
// be read or a level that is refused gets a trouble-log line. True when the
// level can be played.
bool readmazelevel(int number, MazeGrid& grid);
