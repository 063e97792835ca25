// The maze: its level reader, the collision test, the dinosaur's walk, the
// enemies, and the screen run one pass at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/screentexts.h"
#include "core/window.h"
#include "games/gameflow.h"
#include "games/gamestest.h"
#include "games/maze.h"
#include "games/mazelevel.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/speechwait.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "troublelog.h"
#include "win/scripted.h"

namespace {

const char* const kLevel = kSmallLevel;

void writefile(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

MazeGrid parsed(const std::string& text) {
  MazeGrid g;
  const char* fault = parsemazelevel(text.data(), text.size(), g);
  EXPECT_EQ(fault, nullptr) << fault;
  return g;
}

// Replaces row r of the small level.
std::string withrow(int r, const std::string& row) {
  std::string text = kLevel;
  text.replace(16 * r, 15, row);
  return text;
}

TEST(MazeLevelTest, RefusesLevelsThatCannotBePlayedOrWon) {
  struct Case {
    const char* what;
    std::string text;
    const char* fault;
  };
  const std::string nine = std::string(kLevel).substr(0, 16 * 9);
  const Case cases[] = {
      {"empty file", "", "fewer than ten rows"},
      {"nine rows", nine, "fewer than ten rows"},
      {"a short row", withrow(4, ".A..M....A..AA") + "\n", "a row is shorter than 15 cells"},
      {"no start", withrow(1, "......A.......E"), "no start"},
      {"two starts", withrow(9, "..SAA.........."), "more than one start"},
      {"no exit", withrow(1, "S.....A........"), "no exit"},
      {"start in the top row", withrow(0, "SAAAAAAAAAAAAAA").replace(16, 1, "."),
       "the start is in the top row, where the dinosaur cannot walk"},
      {"exit walled in", withrow(1, "S.....A......AE").replace(16 * 2 + 14, 1, "A"),
       "no exit can be reached from the start"},
      {"no room for the key",
       "AAAAAAAAAAAAAAA\nSEAAAAAAAAAAAAA\nAAAAAAAAAAAAAAA\nAAAAAAAAAAAAAAA\nAAAAAAAAAAAAAAA\n"
       "AAAAAAAAAAAAAAA\nAAAAAAAAAAAAAAA\nAAAAAAAAAAAAAAA\nAAAAAAAAAAAAAAA\nAAAAAAAAAAAAAAA\n",
       "no empty cell for the key can be reached from the start"},
  };
  for (const Case& c : cases) {
    MazeGrid g;
    const char* fault = parsemazelevel(c.text.data(), c.text.size(), g);
    ASSERT_NE(fault, nullptr) << c.what;
    EXPECT_STREQ(fault, c.fault) << c.what;
  }
}

TEST(MazeLevelTest, ReadsWordsAndTheirFirstFifteenCells) {
  // Rows may be separated by any blanks and run on past 15 cells; a block
  // behind which the way goes on does not count as a way.
  std::string text = kLevel;
  for (char& c : text)
    if (c == '\n') c = ' ';
  text.insert(15, "XYZ");
  const MazeGrid g = parsed("\n\n" + text + "\t trailing words are ignored");
  EXPECT_EQ(g.startrow, 1);
  EXPECT_EQ(g.startcol, 0);
  EXPECT_EQ(g.cells[1][14], 'E');
  EXPECT_EQ(g.cells[4][4], 'M');
  const MazeReach reach = reachablecells(g);
  EXPECT_TRUE(reach[9][14]);
  EXPECT_FALSE(reach[0][0]);  // the top row is never walked
  EXPECT_FALSE(reach[4][4]);  // a block is not walked through
}

TEST(MazeLevelTest, MissingAndRefusedFilesAreLogged) {
  ScratchDir dir;
  MazeGrid g;
  EXPECT_FALSE(readmazelevel(7, g));
  writefile("MAZE3.LEV", "AAAAAAAAAAAAAAA\n");  // names are matched without regard to case
  EXPECT_FALSE(readmazelevel(3, g));
  std::filesystem::create_directory("maze4.lev");
  EXPECT_FALSE(readmazelevel(4, g));
  writefile("maze5.lev", kLevel);
  EXPECT_TRUE(readmazelevel(5, g));
  const std::vector<std::string> lines = troublelog::lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Unable to open maze7.lev ");
  EXPECT_EQ(lines[1], "Maze level maze3.lev refused: fewer than ten rows ");
  EXPECT_EQ(lines[2], "Unable to read maze4.lev ");
}

// The shipped levels: each is played, and for every level of play and every
// start of the random numbers, the key lies in an empty cell with a way from
// the start to it and from it to an exit, without pushing a block.
TEST(MazeLevelTest, EveryShippedLevelCanBeWonWithItsKey) {
  for (int k = 1; k <= MAZELEVELS; ++k) {
    std::ifstream in(std::string(QLB_DATA_DIR) + "/mazes/maze" + std::to_string(k) + ".lev", std::ios::binary);
    ASSERT_TRUE(in) << k;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MazeGrid g;
    const char* fault = parsemazelevel(text.data(), text.size(), g);
    ASSERT_EQ(fault, nullptr) << "maze" << k << ": " << fault;
    const MazeReach fromstart = reachablecells(g);
    for (int level = 1; level <= 3; ++level)
      for (int seed = 0; seed < 20; ++seed) {
        resetsprites();
        for (int i = 0; i < seed * 7; ++i) nextrandom();
        resetmaze();
    resetgameflow();
        placemazelevel(g, level);
        const MazeActor& key = maze.actors[level + 1];
        ASSERT_EQ(key.type, ACTOR_KEY);
        ASSERT_EQ(key.x % MAZECELL, 0);
        ASSERT_EQ(key.y % MAZECELL, 0);
        const int row = key.y / MAZECELL, col = key.x / MAZECELL;
        ASSERT_EQ(g.cells[row][col], '.') << "maze" << k;
        ASSERT_TRUE(fromstart[row][col]) << "maze" << k;
        // From the key: an exit is reached (the way is the same both ways).
        MazeGrid fromkey = g;
        fromkey.startrow = row;
        fromkey.startcol = col;
        const MazeReach reach = reachablecells(fromkey);
        bool exit = false;
        for (int r = 1; r < MAZEROWS; ++r)
          for (int c = 0; c < MAZECOLS; ++c) exit = exit || (reach[r][c] && g.cells[r][c] == 'E');
        ASSERT_TRUE(exit) << "maze" << k;
        for (int e = 1; e <= level; ++e) EXPECT_EQ(maze.actors[e].type, ACTOR_ENEMY) << "maze" << k;
      }
  }
}

class MazeTest : public gamestest::OnGames {
 protected:
  // The small level at a level of play, the enemies and the key then put
  // where a test wants them.
  void lay(int level = 1) {
    placemazelevel(parsed(kLevel), level);
    for (int a = 1; a < MAZEACTORS; ++a) maze.actors[a].type = ACTOR_NONE;
  }
  MazeActor& enemy(int a, int x, int y, int facing) {
    maze.actors[a] = {ACTOR_ENEMY, facing, 0, x, y};
    return maze.actors[a];
  }
  MazeActor& player() { return maze.actors[0]; }
  int objectat(int col, int row) {
    for (int i = 1; i < MAZEOBJECTS; ++i)
      if (maze.objects[i].type != MAZE_EMPTY && maze.objects[i].x == MAZECELL * col &&
          maze.objects[i].y == MAZECELL * row)
        return i;
    return 0;
  }
  // Walks by an arrow (5 left, 6 right, 7 up, 8 down) n times.
  void walk(int arrow, int n = 1) {
    for (int i = 0; i < n; ++i) {
      int dx, dy;
      mazewalk(arrow, dx, dy);
    }
  }
};

TEST_F(MazeTest, CollisionTestFindsObjectsBeforeActorsAndTouchingIsNoOverlap) {
  lay();
  // The start (0, 50), walls above and below (50, 50): a box exactly beside a cell does not overlap it.
  EXPECT_EQ(mazehit(50, 50, 0, 0, 1), 0);
  int index = 0;
  EXPECT_EQ(mazehit(0, 50, 0, 0, 1, &index), MAZE_START);
  EXPECT_EQ(index, objectat(0, 1));
  // The full box reaches the wall above; the inner box (8 pixels in) does not.
  EXPECT_NE(mazehit(50, 49, 0, -1, 1), 0);
  EXPECT_EQ(mazehit(50, 42, 0, -1, 0), 0);
  EXPECT_NE(mazehit(50, 41, 0, -1, 0), 0);
  // Skipping the start finds the dinosaur standing on it: minus its type.
  EXPECT_EQ(mazehit(0, 50, objectat(0, 1), -1, 1, &index), -ACTOR_PLAYER);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(mazehit(0, 50, objectat(0, 1), 0, 1), 0);
}

TEST_F(MazeTest, FirstClickOnANewArrowOnlyTurnsThenEachWalksThreePixels) {
  lay();
  player() = {ACTOR_PLAYER, 1, 0, 100, 150};
  int dx, dy;
  mazewalk(8, dx, dy);  // down: a turn
  EXPECT_EQ(player().facing, 4);
  EXPECT_EQ(player().y, 150);
  mazewalk(8, dx, dy);
  EXPECT_EQ(dy, 3);
  EXPECT_EQ(player().y, 153);
  mazewalk(6, dx, dy);  // right: a turn again
  EXPECT_EQ(player().x, 100);
  mazewalk(6, dx, dy);
  EXPECT_EQ(player().x, 103);
}

TEST_F(MazeTest, WallsStopAndBlocksArePushedAWholeCell) {
  lay();
  // Row 4 is ".A..M....A..AA.": the block in column 4, a wall in column 9.
  const int block = objectat(4, 4);
  ASSERT_NE(block, 0);
  player() = {ACTOR_PLAYER, 1, 0, 100, 200};
  int moves = 0;
  while (maze.objects[block].x == 200 && moves < 30) {
    walk(6);
    ++moves;
  }
  // The step whose inner box reaches the block (x + 3 + 42 > 200) pushes it a whole cell.
  EXPECT_EQ(maze.objects[block].x, 250);
  EXPECT_EQ(maze.objects[block].y, 200);
  EXPECT_EQ(player().x, 160);
  // Pushed on until the wall is behind it: then neither moves.
  walk(6, 100);
  EXPECT_EQ(maze.objects[block].x, 400);
  EXPECT_EQ(player().x, 358);
  // A block at the edge is not pushed off the maze: row 9 ends in free cells.
  maze.objects[block] = {MAZE_BLOCK, 700, 450};
  player() = {ACTOR_PLAYER, 1, 0, 640, 450};
  walk(6, 10);
  EXPECT_EQ(maze.objects[block].x, 700);
  EXPECT_EQ(player().x, 658);  // stopped with its inner box at the block's edge
  // A wall: column 1, walked into from column 2.
  player() = {ACTOR_PLAYER, 3, 0, 100, 200};
  walk(5, 10);
  EXPECT_EQ(player().x, 94);  // one more step would put the inner box over x 100
}

TEST_F(MazeTest, ClosedExitIsPassableAndTheKeyOpensItToWin) {
  lay();
  // The exit (14, 1): walked onto without the key, to the right edge (x 698).
  player() = {ACTOR_PLAYER, 1, 0, 650, 50};
  walk(6, 20);
  EXPECT_EQ(player().x, 698);
  EXPECT_EQ(maze.result, 0);
  EXPECT_EQ(maze.objects[objectat(14, 1)].type, MAZE_EXIT);
  // The key just left of the dinosaur: taken, and the exit opens.
  maze.actors[2] = {ACTOR_KEY, 1, 0, 610, 50};
  player() = {ACTOR_PLAYER, 3, 0, 650, 50};
  walk(5);
  EXPECT_EQ(maze.keytaken, 1);
  EXPECT_EQ(maze.actors[2].type, ACTOR_NONE);
  EXPECT_EQ(maze.objects[objectat(14, 1)].type, MAZE_OPENEXIT);
  walk(6, 5);  // a turn, then steps until the inner box reaches the exit
  EXPECT_EQ(maze.result, 1);
  EXPECT_EQ(staterecord(STATE_MAZE).phase, 45);
}

TEST_F(MazeTest, EnemiesAtLevelThreeStepFifteenPixelsAndBreakWallsTheyBump) {
  lay(3);
  player() = {ACTOR_PLAYER, 1, 0, 0, 450};
  enemy(1, 400, 450, 3);
  enemy(2, 500, 450, 1);
  enemy(3, 700, 150, 4);
  movecreatures(0);
  EXPECT_EQ(maze.actors[1].x, 385);
  EXPECT_EQ(maze.actors[2].x, 515);
  EXPECT_EQ(maze.actors[3].y, 165);
  EXPECT_EQ(states.refreshneeded, 1);  // shown moving while the child stands still
  // An enemy facing a wall bumps it until it breaks (one time in four).
  lay(1);
  const int wall = objectat(6, 5);  // row 5 "...AAAA.....A.."
  ASSERT_EQ(maze.objects[wall].type == MAZE_WALL || maze.objects[wall].type == MAZE_WALL2, true);
  int bumps = 0;
  while (maze.objects[wall].type != MAZE_BROKEN && bumps < 200) {
    enemy(1, 300, 296, 2);  // facing up: its next step's inner box reaches the wall
    movecreatures(0);
    ++bumps;
  }
  EXPECT_EQ(maze.objects[wall].type, MAZE_BROKEN);
  EXPECT_GT(bumps, 1);
  // A broken wall is walked through by the dinosaur.
  player() = {ACTOR_PLAYER, 2, 0, 300, 303};
  walk(7, 5);
  EXPECT_EQ(player().y, 288);
}

TEST_F(MazeTest, AnEnemyCatchesTheDinosaurStandingStillWhereverItStands) {
  struct Case {
    const char* where;
    int x, y;
  };
  // Open floor, and the start: no cell hides the dinosaur.
  for (const Case& c : {Case{"floor", 150, 150}, Case{"start", 0, 50}}) {
    lay();
    player() = {ACTOR_PLAYER, 1, 0, c.x, c.y};
    enemy(1, c.x + 50, c.y, 3);  // beside it, walking towards it
    bool caught = false;
    for (int i = 0; i < 10 && !caught; ++i) {
      movecreatures(0);
      caught = mazecaught(0, 0);
    }
    EXPECT_TRUE(caught) << c.where;
  }
}

// ---- the screen, one pass at a time ----

class MazeScreenTest : public MazeTest {
 protected:
  void SetUp() override {
    MazeTest::SetUp();
    for (int k = 1; k <= MAZELEVELS; ++k) writefile(("maze" + std::to_string(k) + ".lev").c_str(), kLevel);
    states.counter = 0;
    states.stack[0] = STATE_MAZE;
  }
  void pass() {
    input.clockstamp += 17;
    framestep();
    mazescreen();
    input.clickkind = 0;
  }
};

TEST_F(MazeScreenTest, BuildsArrowsWithTheirKeysAndOneEnemyHandler) {
  mazescreen();
  // The introduction is spoken the first time.
  ASSERT_EQ(topstate(), SPEECHWAITSTATE);
  states.counter = 0;
  EXPECT_EQ(staterecord(STATE_MAZE).phase, 1);
  EXPECT_EQ(hotspotstate.hotspotcount, 8);
  const char* keys[] = {"{", "}", "[", "]"};
  const int lefts[] = {250, 350, 300, 300}, tops[] = {545, 545, 500, 545};
  for (int n = 5; n <= 8; ++n) {
    const Hotspot& h = hotspotstate.hotspots[n];
    EXPECT_STREQ(h.key1, keys[n - 5]);
    EXPECT_STREQ(h.key2, keys[n - 5]);
    EXPECT_EQ(h.left, lefts[n - 5]);
    EXPECT_EQ(h.top, tops[n - 5]);
    EXPECT_EQ(h.leftstate, STATE_MAZE);
  }
  EXPECT_STREQ(screentexts.questiontext, "Exit Dino-Maze ?");
  int handlers = 0;
  for (int s = 1; s <= EVENTHANDLERS; ++s)
    if (hotspotstate.handlers[s].action == ACTION_MAZECREATURES) {
      ++handlers;
      EXPECT_EQ(hotspotstate.handlers[s].interval, MAZETICK);
    }
  EXPECT_EQ(handlers, 1);
  EXPECT_EQ(maze.actors[0].x, 0);
  EXPECT_EQ(maze.actors[0].y, 50);
  EXPECT_EQ(maze.heldarrow, -1);
}

TEST_F(MazeScreenTest, HoldingAnArrowWalksOnAndMovingOffStops) {
  staterecord(STATE_MAZE).introspoken = 1;
  mazescreen();
  for (int a = 1; a < MAZEACTORS; ++a)
    if (maze.actors[a].type == ACTOR_ENEMY) maze.actors[a].type = ACTOR_NONE;
  maze.actors[2].type = ACTOR_NONE;
  // A press on "down" with the pointer on it: a turn, then 3 pixels a pass.
  input.currenthotspot = 8;
  input.clickedhotspot = 8;
  input.clickkind = 1;
  input.leftheld = 1;
  pass();
  EXPECT_EQ(maze.actors[0].facing, 4);
  EXPECT_EQ(maze.actors[0].y, 50);
  for (int i = 0; i < 10; ++i) pass();
  EXPECT_EQ(maze.actors[0].y, 80);
  input.currenthotspot = 0;  // the pointer slides off the button
  pass();
  pass();
  EXPECT_EQ(maze.actors[0].y, 80);
  EXPECT_EQ(maze.heldarrow, 0);
}

TEST_F(MazeScreenTest, CaughtStandingStillEndsWithTheDyingFramesAndTheQuestion) {
  staterecord(STATE_MAZE).introspoken = 1;
  mazescreen();
  for (int a = 1; a < MAZEACTORS; ++a)
    maze.actors[a].type = ACTOR_NONE;
  enemy(1, 100, 50, 3);  // two cells right of the start, walking left
  for (int i = 0; i < 200 && topstate() == STATE_MAZE; ++i) pass();
  EXPECT_EQ(maze.result, 2);
  EXPECT_EQ(maze.dyingframe, 0);
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "Sorry! Play Again?");
  EXPECT_EQ(screentexts.answercodes[1], 2);  // Yes plays again
  EXPECT_EQ(screentexts.answercodes[2], 1);
  EXPECT_EQ(staterecord(STATE_MAZE).phase, 0);
}

TEST_F(MazeScreenTest, NoPlayableLevelLeavesTheMaze) {
  for (int k = 1; k <= MAZELEVELS; ++k) std::filesystem::remove("maze" + std::to_string(k) + ".lev");
  writefile("maze2.lev", "S");
  states.counter = 1;
  states.stack[0] = STATE_MAINMENU;
  states.stack[1] = STATE_MAZE;
  mazescreen();
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(staterecord(STATE_MAZE).phase, 0);
  for (int s = 1; s <= EVENTHANDLERS; ++s) EXPECT_NE(hotspotstate.handlers[s].action, ACTION_MAZECREATURES);
  const std::vector<std::string> lines = troublelog::lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "No maze level can be played ");
}

TEST_F(MazeScreenTest, ARefusedLevelIsPassedOverForAnother) {
  for (int k = 1; k <= MAZELEVELS; ++k)
    if (k != 6) std::filesystem::remove("maze" + std::to_string(k) + ".lev");
  staterecord(STATE_MAZE).introspoken = 1;
  mazescreen();
  EXPECT_EQ(maze.levelfile, 6);
  EXPECT_EQ(staterecord(STATE_MAZE).phase, 1);
}

// Another window taking the focus sets the maze's phase back to 1 after the
// celebration of a win: the question is still asked, the win recorded once.
TEST_F(MazeScreenTest, AFocusChangeAfterTheCelebrationAsksTheQuestionAndRecordsOnce) {
  staterecord(STATE_MAZE).introspoken = 1;
  players.currentplayer = 1;
  mazescreen();
  for (int a = 1; a < MAZEACTORS; ++a) maze.actors[a].type = ACTOR_NONE;
  for (MazeObject& o : maze.objects)
    if (o.type == MAZE_EXIT) o.type = MAZE_OPENEXIT;
  maze.keytaken = 1;
  player() = {ACTOR_PLAYER, 1, 0, 660, 50};  // one step left of the exit
  input.currenthotspot = input.clickedhotspot = 6;
  input.clickkind = 1;
  pass();
  ASSERT_EQ(maze.result, 1);
  ASSERT_EQ(topstate(), STATE_CELEBRATION);
  decrementprogramstate();  // the celebration over
  focusreset();
  pass();
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "You Win! Play Again?");
  EXPECT_EQ(players.current.played[GAME_MAZE], 1);
  EXPECT_EQ(players.current.wins[GAME_MAZE], 1);
}

}  // namespace
