#include "games/maze.h"

#include <cstdio>
#include <cstdlib>

#include "base/trouble.h"
#include "core/popups.h"
#include "core/screentexts.h"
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
#include "sound/sound.h"
#include "win/win.h"

MazeState maze;
MazePictures mazepictures;

namespace {

constexpr int PHASE_BUILD = 0, PHASE_PLAY = 1, PHASE_LEAVE = 2, PHASE_QUESTION = 15, PHASE_DECIDED = 45;

// The four arrow buttons: hotspot, upper-left corner, key, small button, facing and step.
struct Arrow {
  int hotspot, left, top;
  const char* key;
  int picture, facing, dx, dy;
};
constexpr Arrow kArrows[] = {
    {5, 250, 545, "{", 39, 3, -MAZESTEP, 0},
    {6, 350, 545, "}", 45, 1, MAZESTEP, 0},
    {7, 300, 500, "[", 27, 2, 0, -MAZESTEP},
    {8, 300, 545, "]", 33, 4, 0, MAZESTEP},
};

const Arrow* arrowof(int hotspot) {
  for (const Arrow& a : kArrows)
    if (a.hotspot == hotspot) return &a;
  return nullptr;
}

bool overlaps(int x, int y, int fullbox, int bx, int by) {
  const int inset = fullbox ? 0 : 8;
  return rectoverlap(x + inset, y + inset, x + MAZECELL - inset, y + MAZECELL - inset, bx, by, bx + MAZECELL,
                     by + MAZECELL) != 0;
}

// Only the actor half of mazehit: minus the type of the first actor (not
// skipactor) whose 50 x 50 box overlaps.
int actorhit(int x, int y, int skipactor, int fullbox, int* index) {
  for (int a = 0; a < MAZEACTORS; ++a) {
    const MazeActor& m = maze.actors[a];
    if (m.type == ACTOR_NONE || a == skipactor) continue;
    if (overlaps(x, y, fullbox, m.x, m.y)) {
      if (index) *index = a;
      return -m.type;
    }
  }
  return 0;
}

// The player's and the enemies' bounds: x 0-700, y 50-450.
bool inbounds(int x, int y) { return x >= 0 && x <= 700 && y >= 50 && y <= 450; }

void openexits() {
  for (MazeObject& o : maze.objects)
    if (o.type == MAZE_EXIT) o.type = MAZE_OPENEXIT;
}

// A free place for an enemy: the bottom-right cell first, then random
// places where nothing lies. A level too full for random draws to find one
// soon gets the first free cell; with none the enemy stays out.
bool placeenemy(MazeActor& a) {
  int x = 700, y = 450;
  for (int tries = 0; mazehit(x, y, 0, -1, 1) != 0; ++tries) {
    if (tries == 2000) {
      for (int r = 1; r < MAZEROWS; ++r)
        for (int c = 0; c < MAZECOLS; ++c)
          if (mazehit(MAZECELL * c, MAZECELL * r, 0, -1, 1) == 0) {
            a.x = MAZECELL * c;
            a.y = MAZECELL * r;
            return true;
          }
      return false;
    }
    x = randomrange(50, 700);
    y = randomrange(50, 450);
  }
  a.x = x;
  a.y = y;
  return true;
}

// The key goes to an empty cell the dinosaur can reach without pushing a
// block, one where no enemy stands when there is such a cell.
void placekey(const MazeGrid& grid, MazeActor& key) {
  const MazeReach reach = reachablecells(grid);
  for (int pass = 0; pass < 2; ++pass) {
    int cells[MAZEROWS * MAZECOLS];
    int count = 0;
    for (int r = 1; r < MAZEROWS; ++r)
      for (int c = 0; c < MAZECOLS; ++c)
        if (keycell(grid, reach, r, c) && (pass == 1 || mazehit(MAZECELL * c, MAZECELL * r, 0, -1, 1) == 0))
          cells[count++] = r * MAZECOLS + c;
    if (count == 0) continue;
    const int pick = cells[randomrange(1, count) - 1];
    key.x = MAZECELL * (pick % MAZECOLS);
    key.y = MAZECELL * (pick / MAZECOLS);
    return;
  }
}

void showframe() {
  refreshscreen();
  waitloop(15);
}

}  // namespace

int mazehit(int x, int y, int skipobject, int skipactor, int fullbox, int* index) {
  for (int i = 1; i < MAZEOBJECTS; ++i) {
    const MazeObject& o = maze.objects[i];
    if (o.type == MAZE_EMPTY || i == skipobject) continue;
    if (overlaps(x, y, fullbox, o.x, o.y)) {
      if (index) *index = i;
      return o.type;
    }
  }
  return actorhit(x, y, skipactor, fullbox, index);
}

void placemazelevel(const MazeGrid& grid, int level) {
  maze.actors = {};
  maze.objects = {};
  maze.keytaken = 0;
  maze.dyingframe = 0;
  maze.level = level < 1 ? 1 : level > 3 ? 3 : level;
  int n = 1;
  for (int r = 0; r < MAZEROWS; ++r)
    for (int c = 0; c < MAZECOLS; ++c) {
      int type = MAZE_EMPTY;
      switch (grid.cells[r][c]) {
        case 'A': type = randomrange(1, 5) > 3 ? MAZE_WALL2 : MAZE_WALL; break;
        case 'S': type = MAZE_START; break;
        case 'E': type = MAZE_EXIT; break;
        case 'M': type = MAZE_BLOCK; break;
        default: break;
      }
      if (type != MAZE_EMPTY) maze.objects[n++] = {type, MAZECELL * c, MAZECELL * r};
    }
  maze.actors[0] = {ACTOR_PLAYER, 1, 0, MAZECELL * grid.startcol, MAZECELL * grid.startrow};
  for (int e = 1; e <= maze.level; ++e) {
    MazeActor& a = maze.actors[e];
    if (placeenemy(a)) {
      a.type = ACTOR_ENEMY;
      a.facing = 1;
      a.frame = 0;
    }
  }
  MazeActor& key = maze.actors[maze.level + 1];
  placekey(grid, key);
  key.type = ACTOR_KEY;
  key.facing = 1;
  key.frame = 0;
}

bool loadmazelevel(int level) {
  maze.actors = {};
  maze.objects = {};
  maze.keytaken = 0;
  maze.levelfile = 0;
  // A level that is missing or refused is passed over for the next one.
  const int first = randomrange(1, MAZELEVELS);
  for (int k = 0; k < MAZELEVELS; ++k) {
    const int number = (first - 1 + k) % MAZELEVELS + 1;
    MazeGrid grid;
    if (!readmazelevel(number, grid)) continue;
    placemazelevel(grid, level);
    maze.levelfile = number;
    return true;
  }
  logtrouble("No maze level can be played");
  return false;
}

void mazewalk(int arrow, int& dx, int& dy) {
  dx = dy = 0;
  const Arrow* a = arrowof(arrow);
  if (!a) return;
  MazeActor& p = maze.actors[0];
  maze.heldarrow = arrow;
  if (p.facing != a->facing) {
    p.facing = a->facing;  // the first click on a new arrow only turns
  } else {
    dx = a->dx;
    dy = a->dy;
  }
  if (p.x + dx < 0 || p.x + dx > 700) dx = 0;
  if (p.y + dy < 50 || p.y + dy > 450) dy = 0;
  int index = 0;
  const int r = mazehit(p.x + dx, p.y + dy, 0, 0, 0, &index);
  if (r == -ACTOR_KEY) {
    playsoundnumber(41, 0);
    MazeActor& key = maze.actors[index];
    for (int f = 1; f <= 3; ++f) {
      key.frame = f;
      showframe();
    }
    maze.keytaken = 1;
    key.type = ACTOR_NONE;
    openexits();
  } else if (r < 0) {
    maze.result = 2;
    staterecord(STATE_MAZE).phase = PHASE_DECIDED;
  } else if (r == MAZE_OPENEXIT) {
    maze.result = 1;
    staterecord(STATE_MAZE).phase = PHASE_DECIDED;
  } else if (r == MAZE_BLOCK) {
    MazeObject& block = maze.objects[index];
    const int bx = block.x + MAZECELL * signof(dx), by = block.y + MAZECELL * signof(dy);
    // A block stays where the dinosaur can walk: never pushed off the maze.
    if (!inbounds(bx, by) || mazehit(bx, by, index, -1, 1) != 0) {
      dx = dy = 0;
    } else {
      block.x = bx;
      block.y = by;
    }
  } else if (r == MAZE_WALL || r == MAZE_WALL2) {
    dx = dy = 0;
  }
  p.x += dx;
  p.y += dy;
}

bool mazecaught(int dx, int dy) {
  // Enemies are looked at before the cells, so that no cell (the start,
  // an exit, a broken wall) hides the dinosaur from them.
  const MazeActor& p = maze.actors[0];
  for (int a = 1; a < MAZEACTORS; ++a) {
    const MazeActor& m = maze.actors[a];
    if (m.type == ACTOR_ENEMY && overlaps(p.x + dx, p.y + dy, 0, m.x, m.y)) return true;
  }
  return false;
}

void movecreatures(int) {
  MazeActor& p = maze.actors[0];
  p.frame = (p.frame + 1) % 4;
  const int speed = 5 * maze.level;
  for (int a = 1; a < MAZEACTORS; ++a) {
    MazeActor& m = maze.actors[a];
    if (m.type != ACTOR_ENEMY) continue;
    if (randomrange(1, 100) == 96) playsoundnumber(64, 0);
    int dx = 0, dy = 0;
    switch (m.facing) {
      case 3: dx = -speed; break;
      case 1: dx = speed; break;
      case 2: dy = -speed; break;
      case 4: dy = speed; break;
      default: break;
    }
    bool blocked = false;
    if (m.x + dx < 0 || m.x + dx > 700) {
      dx = 0;
      blocked = true;
    }
    if (m.y + dy < 50 || m.y + dy > 450) {
      dy = 0;
      blocked = true;
    }
    int index = 0;
    // The dinosaur is found wherever it stands; then the cells as usual.
    int r = overlaps(m.x + dx, m.y + dy, 0, p.x, p.y) ? -ACTOR_PLAYER : mazehit(m.x + dx, m.y + dy, 0, a, 0, &index);
    if ((r == MAZE_WALL || r == MAZE_WALL2 || r == MAZE_BLOCK) && randomrange(1, 100) > 75) {
      maze.objects[index].type = MAZE_BROKEN;
      blocked = true;
    }
    // Enemies walk over the start and the exits like the floor, so no cell
    // is a refuge from them.
    const bool floor = r == MAZE_EMPTY || r == MAZE_BROKEN || r == MAZE_START || r == MAZE_EXIT ||
                       r == MAZE_OPENEXIT;
    if (floor || r == -ACTOR_PLAYER) {
      m.x += dx;
      m.y += dy;
      m.frame += 1;
    }
    if (blocked || !floor) {
      const int t = randomrange(0, 100);
      m.facing = t < 25 ? 3 : t < 50 ? 1 : t < 75 ? 2 : 4;
    }
    if (m.frame > 3) m.frame = 0;
  }
  // The enemies move while the child stands still: show them.
  states.refreshneeded = 1;
}

// ---- the screen ----

namespace {

void cutimages() {
  setactivepage(3);
  auto cut = [](kit::Pixel* into, int x, int y, int size) {
    kit::moveto(x, y);
    kit::getimage(into, size, size);
  };
  for (int facing = 1; facing <= 4; ++facing)
    for (int frame = 0; frame < 4; ++frame) {
      cut(mazepictures.enemy[facing - 1][frame].data(), 1 + 51 * (facing - 1), 278 + 51 * frame, MAZETILE);
      cut(mazepictures.player[facing - 1][frame].data(), 205 + 101 * (facing - 1), 277 + 101 * frame, MAZEPLAYER);
    }
  for (int frame = 0; frame < 4; ++frame) cut(mazepictures.key[frame].data(), 1 + 51 * frame, 584, MAZETILE);
  cut(mazepictures.tile[MAZE_WALL].data(), 1, 482, MAZETILE);
  cut(mazepictures.tile[MAZE_WALL2].data(), 52, 482, MAZETILE);
  cut(mazepictures.tile[MAZE_BLOCK].data(), 103, 533, MAZETILE);
  cut(mazepictures.tile[MAZE_START].data(), 1, 533, MAZETILE);
  cut(mazepictures.tile[MAZE_OPENEXIT].data(), 52, 533, MAZETILE);
  cut(mazepictures.tile[MAZE_EXIT].data(), 154, 533, MAZETILE);
  cut(mazepictures.tile[MAZE_BROKEN].data(), 154, 482, MAZETILE);
}

void leave() {
  maze.handlerslot = 0;
  leavegame(STATE_MAZE, staterecord(STATE_MAZE).phase);
}

void build() {
  StateRecord& r = staterecord(STATE_MAZE);
  maze.result = 0;
  maze.heldarrow = 0;
  input.currenthotspot = 0;
  input.leftheld = 0;
  win::movepointer(200, 200);
  clearhotspots();
  standardhotspots();
  for (const Arrow& a : kArrows)
    makehotspot({.number = a.hotspot, .left = a.left, .top = a.top, .key1 = a.key, .key2 = a.key, .kind = 4,
                 .pointershape = 1, .imageset = 1, .imageindex = a.picture, .leftstate = STATE_MAZE,
                 .rightstate = STATE_MAZE, .active = 1});
  gameflow.gamepoints = 0;
  loadpicture("mazeback", 3, 0, 0, BMPMODE);
  cutimages();
  loadpicture("maze", 1, 0, 0, JPEGMODE);
  loadpicture("maze", DISSOLVEPAGE, 0, 0, JPEGMODE);
  r.phase = PHASE_PLAY;
  if (!loadmazelevel(gameflow.level)) {
    // No level can be played: the maze is left as the Quit answer leaves it.
    leave();
    return;
  }
  hotspotstate.hotspotcount = 8;
  states.refreshneeded = 1;
  maze.handlerslot = addeventhandler({.action = ACTION_MAZECREATURES, .ownerstate = STATE_MAZE, .phase = PHASE_PLAY,
                                      .due = 0, .interval = MAZETICK, .unique = 1});
  refreshscreen();
  speakintroduction(STATE_MAZE, "gamemenu4");
  maze.heldarrow = -1;
  input.leftheld = 0;
  input.paintheld = 0;
  playsoundnumber(60, 0);
}

// Steps 8 and 9: the result recorded, then the question.
void decide() {
  StateRecord& r = staterecord(STATE_MAZE);
  win::confinepointer(0, 799, 0, 599);
  r.phase = PHASE_QUESTION;
  if (maze.result == 1) {
    waitforchannel(playsoundnumber(61, 0), 0);
    finishgame(GAME_MAZE, 0, RESULT_WON);  // and the celebration
    return;
  }
  playsoundnumber(65, 0);
  finishgame(GAME_MAZE, 0, RESULT_LOST);
  static constexpr int kDying[] = {1, 2, 3, 3, 2, 1};
  for (int d : kDying) {
    maze.dyingframe = d;
    showframe();
  }
  maze.dyingframe = 0;
}

void question() {
  askplayagain(staterecord(STATE_MAZE).phase, maze.result == 1 ? RESULT_WON : RESULT_LOST, true);
}

void play() {
  StateRecord& r = staterecord(STATE_MAZE);
  // Decided and recorded in an earlier pass, its question phase undone by a
  // focus change: the question, and no second recording.
  if (maze.result != 0) {
    r.phase = PHASE_QUESTION;
    question();
    return;
  }
  int dx = 0, dy = 0;
  if (maze.heldarrow > 0 && input.currenthotspot == maze.heldarrow && input.leftheld) {
    input.clickedhotspot = maze.heldarrow;  // held down: walks on
    input.clickkind = 1;
  } else {
    maze.heldarrow = 0;
  }
  if (input.clickkind != 0 && arrowof(input.clickedhotspot)) {
    mazewalk(input.clickedhotspot, dx, dy);
    // Shown by the next pass's refresh, together with the enemies' step of
    // that pass: one picture a pass, so walking keeps the pace of the display.
    states.refreshneeded = 1;
  }
  if (mazecaught(dx, dy)) maze.result = 2;
  if (maze.result != 0) decide();
  if (r.phase == PHASE_QUESTION && maze.result == 2) question();
}

}  // namespace

void mazescreen() {
  gametexts("help10", "Dino-Maze");
  StateRecord& r = staterecord(STATE_MAZE);
  switch (r.phase) {
    case PHASE_LEAVE: leave(); break;
    case PHASE_BUILD: build(); break;
    case PHASE_PLAY: play(); break;
    case PHASE_QUESTION: question(); break;
    default: break;
  }
}

void paintmaze() {
  copypage(1, 0);
  setactivepage(0);
  if (maze.keytaken) openexits();
  for (int i = 1; i < MAZEOBJECTS; ++i) {
    const MazeObject& o = maze.objects[i];
    if (o.type < MAZE_START || o.type > MAZE_BROKEN) continue;
    kit::moveto(o.x, o.y + 48);
    const kit::Pixel* image = mazepictures.tile[o.type].data();
    const bool opaque = o.type == MAZE_WALL || o.type == MAZE_WALL2 || o.type == MAZE_BLOCK || o.type == MAZE_EXIT;
    if (opaque)
      kit::putimage(image, MAZETILE, MAZETILE);
    else
      kit::putimagetrans(image, MAZETILE, MAZETILE);
  }
  const MazeActor& p = maze.actors[0];
  if (p.type == ACTOR_PLAYER) {
    kit::moveto(p.x - 25, p.y + 66);
    kit::putimagetrans(mazepictures.player[(p.facing + 3) % 4][p.frame & 3].data(), MAZEPLAYER, MAZEPLAYER);
    if (maze.dyingframe > 0) {
      const int d = maze.dyingframe;
      copyblock(0, 609, 708, 101 * d + 178, 101 * d + 275, p.x - 23, p.y + 63, 3, 0, 1);
    }
  }
  for (int a = 1; a < MAZEACTORS; ++a) {
    const MazeActor& m = maze.actors[a];
    if (m.type != ACTOR_KEY && m.type != ACTOR_ENEMY) continue;
    const kit::Pixel* image =
        m.type == ACTOR_KEY ? mazepictures.key[m.frame & 3].data() : mazepictures.enemy[(m.facing + 3) % 4][m.frame & 3].data();
    setactivepage(0);
    kit::moveto(m.x, m.y + 48);
    kit::putimagetrans(image, MAZETILE, MAZETILE);
  }
}

void resetmaze() { maze = MazeState{}; }

namespace {

void dumpmaze(std::string& out) {
  dumpnumber(out, "levelfile", maze.levelfile);
  dumpnumber(out, "level", maze.level);
  dumpnumber(out, "keytaken", maze.keytaken);
  dumpnumber(out, "result", maze.result);
  dumpnumber(out, "heldarrow", maze.heldarrow);
  dumpnumber(out, "dyingframe", maze.dyingframe);
  int actors[MAZEACTORS * 5];
  for (int a = 0; a < MAZEACTORS; ++a) {
    const MazeActor& m = maze.actors[a];
    const int fields[5] = {m.type, m.facing, m.frame, m.x, m.y};
    for (int f = 0; f < 5; ++f) actors[5 * a + f] = fields[f];
  }
  dumpnumbers(out, "actors", actors, MAZEACTORS * 5);
  // The objects as one string of cells, row by row: "." empty, and the
  // type's letter: S start, E exit, O open exit, A wall, B second-look wall,
  // M block, X broken wall. Blocks that were pushed show where they are now.
  char cells[MAZEROWS * MAZECOLS + 1];
  for (int i = 0; i < MAZEROWS * MAZECOLS; ++i) cells[i] = '.';
  cells[MAZEROWS * MAZECOLS] = '\0';
  for (int i = 1; i < MAZEOBJECTS; ++i) {
    const MazeObject& o = maze.objects[i];
    static const char kLetters[] = "....SEOABMX";
    if (o.type < MAZE_START || o.type > MAZE_BROKEN) continue;
    const int c = o.x / MAZECELL, r = o.y / MAZECELL;
    if (c >= 0 && c < MAZECOLS && r >= 0 && r < MAZEROWS) cells[r * MAZECOLS + c] = kLetters[o.type];
  }
  dumptext(out, "cells", cells);
}

[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_MAZE, .routine = mazescreen, .paint = paintmaze,
                    .actions = {{ACTION_MAZECREATURES, movecreatures}}}) &&
    registerdumpsection("maze", dumpmaze);

}  // namespace
