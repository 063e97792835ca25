#pragma once
// The maze (state 303, "Dino-Maze"): the child walks a dinosaur through a
// maze of 15 x 10 cells read from a level file, takes the key that opens the
// exit and reaches the exit while wandering enemies try to touch it. Walls
// are solid, blocks are pushed a whole cell, enemies now and then break the
// walls they bump into. One enemy per level (1-3), each 5 pixels a step per
// level, a step every 144 ms.

#include <array>

#include "games/mazelevel.h"
#include "kit/kit.h"

constexpr int MAZEOBJECTS = 400;  // 1-399; 0 unused
constexpr int MAZEACTORS = 5;     // 0 the dinosaur, 1-L the enemies, L + 1 the key
constexpr int MAZESTEP = 3;       // pixels the dinosaur walks a pass
constexpr int MAZETICK = 144;     // ms between the enemies' steps (action 27)

enum MazeObjectType : int {
  MAZE_EMPTY = 0,
  MAZE_START = 4,
  MAZE_EXIT = 5,      // closed: passable, ends nothing
  MAZE_OPENEXIT = 6,  // the key has been taken: reaching it wins
  MAZE_WALL = 7,
  MAZE_WALL2 = 8,     // the same wall, second look
  MAZE_BLOCK = 9,     // pushed a whole cell
  MAZE_BROKEN = 10,   // a wall an enemy broke: everyone walks through
};

enum MazeActorType : int { ACTOR_NONE = 0, ACTOR_PLAYER = 1, ACTOR_ENEMY = 2, ACTOR_KEY = 3 };

// Facings: 1 right, 2 up, 3 left, 4 down.
struct MazeObject {
  int type = MAZE_EMPTY;
  int x = 0, y = 0;  // top-left corner of its 50 x 50 cell
};

struct MazeActor {
  int type = ACTOR_NONE;
  int facing = 1;
  int frame = 0;     // 0-3
  int x = 0, y = 0;  // top-left corner of its 50 x 50 box
};

struct MazeState {
  std::array<MazeObject, MAZEOBJECTS> objects{};
  std::array<MazeActor, MAZEACTORS> actors{};
  int keytaken = 0;
  int result = 0;       // 0 undecided, 1 won, 2 lost
  int heldarrow = 0;    // the arrow hotspot held down, 0 none, -1 at the build
  int dyingframe = 0;   // 0-3
  int levelfile = 0;    // the level file in play, 1-10; 0 none
  int level = 1;        // enemies and their speed
  int handlerslot = 0;  // action 27
};
extern MazeState maze;

// Images cut from the sprite sheet "mazeback" at the build.
constexpr int MAZETILE = 49;
constexpr int MAZEPLAYER = 99;
struct MazePictures {
  std::array<std::array<std::array<kit::Pixel, MAZETILE * MAZETILE>, 4>, 4> enemy{};  // [facing - 1][frame]
  std::array<std::array<kit::Pixel, MAZETILE * MAZETILE>, 4> key{};
  std::array<std::array<std::array<kit::Pixel, MAZEPLAYER * MAZEPLAYER>, 4>, 4> player{};
  std::array<std::array<kit::Pixel, MAZETILE * MAZETILE>, 11> tile{};  // by object type 4-10
};
extern MazePictures mazepictures;

// The collision test: the box at (x, y) (50 x 50 with fullbox, else the
// inner 34 x 34 from x + 8, y + 8) against every object but skipobject
// (its type is returned) and then every actor but skipactor (minus its
// type). 0 when nothing overlaps. The index of what was hit goes to `index`.
int mazehit(int x, int y, int skipobject, int skipactor, int fullbox, int* index = nullptr);

// Lays out a level for the given level (1-3): objects, the dinosaur at the
// start, the enemies, the key in a reachable empty cell.
void placemazelevel(const MazeGrid& grid, int level);
// Reads a random level file (another one when it is refused) and lays it
// out. False when no level file can be played.
bool loadmazelevel(int level);

// One walking step of the dinosaur by an arrow hotspot (5-8): turns it, or
// walks 3 pixels, taking the key, pushing a block, stopping at walls.
// Returns the step taken in dx, dy.
void mazewalk(int arrow, int& dx, int& dy);
// The touch test: an enemy overlaps the dinosaur's inner box one step on.
bool mazecaught(int dx, int dy);
// Action 27: the dinosaur's frame, the enemies' steps.
void movecreatures(int slot);

void mazescreen();  // routine of state 303
void paintmaze();   // its refresh branch

void resetmaze();
