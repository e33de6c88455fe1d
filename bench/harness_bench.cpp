#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/BalanceHarness.h"

namespace {

// Whole greedy games by the board's rules on one thread (the balance harness's work).
void BM_GreedyGamesOneCore(benchmark::State& state) {
  std::uint64_t seed = 1;
  std::int64_t moves = 0;
  for (auto _ : state) {
    const auto games = Zellory::BalanceHarness::Play("Hexagon", seed++, 1, 1);
    moves += games.front().moves;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["moves/game"] = double(moves) / double(state.iterations());
}
BENCHMARK(BM_GreedyGamesOneCore)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
