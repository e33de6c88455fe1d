#include <benchmark/benchmark.h>

#include <string>

#include "app/SimulatedGame.h"
#include "board/model/GameReplay.h"

namespace {

// What the leaderboard does with a posted record: read its text and play it again to its end, for a
// greedy game of about a thousand landings on the Hexagon board.
void BM_VerifyThousandMoveGame(benchmark::State& state) {
  Zellory::SimulatedGame game(0, Zellory::SimulatedGame::RulesSeed(3, 1), false);
  const long long score = game.Play().score;
  const std::string text = game.record().Text();
  for (auto _ : state) {
    std::string why;
    const auto record = Zellory::GameRecord::FromText(text, why);
    Zellory::GameReplay replay(*record);
    if (!replay.Finish() || replay.score() != score) state.SkipWithError("the replay differs");
    benchmark::DoNotOptimize(replay.score());
  }
  state.counters["moves"] = double(game.record().moves.size());
  state.counters["bytes"] = double(game.record().Bytes().size());
}
BENCHMARK(BM_VerifyThousandMoveGame)->Unit(benchmark::kMicrosecond);

}  // namespace
