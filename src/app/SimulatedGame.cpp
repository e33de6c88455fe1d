/*
 * Plays a greedy bot's game to its end in one loop. The constructor seeds the rule stream and sets
 * the board up from the record; Play then deals, asks for a move, notes it in the record and lands
 * it, while Count adds up what each operation earned. The totals pile up in result_, so Play is
 * meant to be called once per object.
 */
#include "app/SimulatedGame.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "app/GreedyPolicy.h"
#include "board/model/UnlockedValues.h"
#include "platform/device/Random.h"

namespace Zellory {

std::uint64_t SimulatedGame::RulesSeed(std::uint64_t seed, std::size_t number) {
  // Game 1 uses the run's seed itself; with seed 10, game 3 uses 12.
  return engine::Random::RulesSeed(seed + number - 1);
}

SimulatedGame::SimulatedGame(std::size_t board, std::uint64_t rulesSeed, bool restarted)
    : random_(rulesSeed), board_({}, UnlockedValues::table, UnlockedValues::weights, random_) {
  record_.board = board;
  record_.seed = GameRecord::Reseed(random_);
  record_.start = restarted ? GameRecord::Start::Fresh : GameRecord::Start::Spawn;
  board_.SetUp(record_.Layout());
  board_.Unlock(UnlockedValues::atStart);
}

bool SimulatedGame::Count(const Board::Steps& steps) {
  bool over = false;
  // The loop goes on past a GameOver step, so merges listed after it are still credited.
  for (const BoardStep& step : steps) {
    if (step.kind == BoardStep::Kind::GameOver) over = true;
    if (step.kind != BoardStep::Kind::Merge) continue;
    result_.score += step.outcome.points;
    result_.coins += step.outcome.startCoins + step.outcome.endCoins;
  }
  return over;
}

void SimulatedGame::SeeHighest() {
  // The largest value seen so far is kept, so a later board without it does not lower the result.
  for (const std::vector<int>& column : board_.values())
    for (const int v : column) result_.highest = std::max(result_.highest, v);
}

BotReport::Game SimulatedGame::Play() {
  std::vector<std::string> dropped;
  bool over = Count(record_.start == GameRecord::Start::Fresh ? board_.Restore({}, dropped) : board_.Spawn());
  std::array<Coords, 2> at{};
  while (!over) {
    SeeHighest();
    const std::vector<int>& piece = board_.piece();
    // Every piece is dealt upright.
    const std::optional<GreedyPolicy::Move> move = GreedyPolicy::Choose(board_.values(), board_.rules(), piece, 0);
    if (!move) break;
    ++result_.moves;
    result_.merges += move->merges;
    at[0] = move->first;
    if (move->second) at[1] = *move->second;
    const std::span<const Coords> positions(at.data(), move->second ? 2 : 1);
    if (const std::optional<GameRecord::Move> landing = GameRecord::Landing(positions))
      record_.moves.push_back(*landing);
    over = Count(board_.Land(positions));
  }
  SeeHighest();
  return result_;
}

}  // namespace Zellory
