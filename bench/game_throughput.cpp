// Logic throughput: whole games of 200 s of game time, headless through the
// same window object the game runs, the player steered by the scripted player
// and the ghouls drawing from a seeded source.
#include <benchmark/benchmark.h>

#include "app/frm_gulpo.h"
#include "scripted_player.h"

namespace gulpo::bench {
namespace {

constexpr int64_t kGameLength = 200'000;  // ms: the clock of one game
constexpr uint64_t kGhoulSeeds = 16;      // games cycle through these seeds

void playGame(LoopInterface& game) {
  ScriptedPlayer player;
  while (player.nextAt() < kGameLength) {
    game.advance(player.nextAt(), CatchUp::EveryBaseTick);
    game.key({player.nextKey()});
    player.pressed();
  }
  game.advance(kGameLength, CatchUp::EveryBaseTick);
}

void WholeGame(benchmark::State& state) {
  uint64_t game = 0;
  for (auto _ : state) {
    FrmGulpo w(1 + game++ % kGhoulSeeds);
    playGame(w);
    benchmark::DoNotOptimize(w.state);
  }
  state.counters["game_s_per_s"] =
      benchmark::Counter(static_cast<double>(kGameLength) / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gulpo::bench

BENCHMARK_MAIN();
