// One pass of the maze at level 3 and of the fruit game with all 39 fruits
// and the ball in play: the frame step's action, the screen's routine and
// the full refresh with its present. BM_memcpy_960000 (screen/pages_bench.cpp,
// one page's bytes) runs beside them in this binary.
#include <benchmark/benchmark.h>

#include <cstring>

#include "games/fruit.h"
#include "games/gameflow.h"
#include "games/maze.h"
#include "games/mazelevel.h"
#include "games/smalllevel.h"
#include "screen/benchpages.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "win/scripted.h"

namespace {

void setup(int state) {
  benchpages::setup();
  win::usescript();
  resetgameflow();
  states.stack[0] = state;
  staterecord(state).phase = 1;
  staterecord(state).introspoken = 1;
}

void teardown() { benchpages::teardown(); }

template <std::size_t N>
void pattern(std::array<kit::Pixel, N>& a, int seed) {
  for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<kit::Pixel>((i % 7 == 0) ? 0 : i * 13 + seed);
}

// The dinosaur held walking between two cells, three enemies stepping every pass.
void BM_maze_pass_level3(benchmark::State& state) {
  setup(STATE_MAZE);
  for (auto& facing : mazepictures.enemy)
    for (auto& f : facing) pattern(f, 1);
  for (auto& facing : mazepictures.player)
    for (auto& f : facing) pattern(f, 2);
  for (auto& t : mazepictures.tile) pattern(t, 3);
  for (auto& k : mazepictures.key) pattern(k, 4);
  MazeGrid grid;
  parsemazelevel(kSmallLevel, std::strlen(kSmallLevel), grid);
  resetmaze();
  placemazelevel(grid, 3);
  const int slot = addeventhandler({.action = ACTION_MAZECREATURES, .ownerstate = STATE_MAZE, .phase = 1,
                                    .interval = MAZETICK});
  hotspotstate.hotspotcount = 8;
  int pass = 0;
  for (auto _ : state) {
    // Walk down and up the first column; the enemies kept away from it.
    maze.actors[0] = {ACTOR_PLAYER, 4, 0, 0, 150 + 3 * (pass % 40)};
    for (int e = 1; e <= 3; ++e)
      if (maze.actors[e].x < 100) maze.actors[e].x = 500;
    hotspotstate.handlers[slot].due = 0;
    input.clockstamp += 17;
    framestep();
    input.currenthotspot = input.clickedhotspot = 8;
    input.clickkind = 1;
    mazescreen();
    refreshscreen();
    ++pass;
  }
  state.SetLabel("frame step, routine, refresh and present");
  teardown();
}
BENCHMARK(BM_maze_pass_level3);

// All 39 fruits hanging, the ball stepping every pass in mid-air.
void BM_fruit_pass_39_fruits(benchmark::State& state) {
  setup(STATE_FRUIT);
  FruitPictures& p = fruitpictures;
  for (auto& a : p.paddle) pattern(a, 1);
  for (auto& a : p.ball) pattern(a, 2);
  for (auto& a : p.fruit) pattern(a, 3);
  resetfruit();
  fruit.level = 1;
  fruit.lives = 4;
  newfruitturn();
  const int slot = addeventhandler({.action = ACTION_FRUITBALL, .ownerstate = STATE_FRUIT, .phase = 1,
                                    .interval = BALLTICK});
  hotspotstate.hotspotcount = 6;
  std::memset(imagebuffers[1].pixels, 0x35, sizeof imagebuffers[1].pixels);
  int pass = 0;
  for (auto _ : state) {
    fruit.ballx = 300 + pass % 100;  // below the fruit, above the basket
    fruit.bally = 250;
    fruit.fruitlock = 1;
    hotspotstate.handlers[slot].due = 0;
    input.clockstamp += 17;
    framestep();
    fruitscreen();
    refreshscreen();
    ++pass;
  }
  state.SetLabel("frame step, routine, refresh and present");
  teardown();
}
BENCHMARK(BM_fruit_pass_39_fruits);

}  // namespace
