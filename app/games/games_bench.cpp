// The computer's first reply at tic-tac-toe (the largest search: eight empty
// cells) and a concentration deal at level 3; BM_memcpy_960000
// (screen/pages_bench.cpp) runs beside them in this binary.
#include <benchmark/benchmark.h>

#include "games/concentration.h"
#include "games/tictactoe.h"
#include "screen/sprites.h"

namespace {

// After the child's first move in each of the nine cells in turn; level 0
// makes no random move, so every reply is the full search.
void BM_tictactoe_first_reply(benchmark::State& state) {
  resettictactoe();
  resetsprites();
  int cell = 0;
  for (auto _ : state) {
    tictactoe.search.fill(0);
    tictactoe.search[cell] = MARK_CHILD;
    benchmark::DoNotOptimize(computerchoice(0));
    cell = (cell + 1) % BOARDCELLS;
  }
}
BENCHMARK(BM_tictactoe_first_reply)->Unit(benchmark::kMicrosecond);

void BM_concentration_deal_level3(benchmark::State& state) {
  resetconcentration();
  resetsprites();
  for (auto _ : state) {
    deal(24);
    benchmark::DoNotOptimize(concentration.cards[0].picture);
  }
}
BENCHMARK(BM_concentration_deal_level3);

}  // namespace
