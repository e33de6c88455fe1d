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
  return engine::Random::RulesSeed(seed + number - 1);
}

SimulatedGame::SimulatedGame(const Grid<int>& layout, std::uint64_t rulesSeed, bool restarted)
    : random_(rulesSeed), board_({}, UnlockedValues::table, UnlockedValues::weights, random_), restarted_(restarted) {
  board_.SetUp(layout);
  board_.Unlock(UnlockedValues::atStart);
}

bool SimulatedGame::Count(const Board::Steps& steps) {
  bool over = false;
  for (const BoardStep& step : steps) {
    if (step.kind == BoardStep::Kind::GameOver) over = true;
    if (step.kind != BoardStep::Kind::Merge) continue;
    result_.score += step.outcome.points;
    result_.coins += step.outcome.startCoins + step.outcome.endCoins;
  }
  return over;
}

void SimulatedGame::SeeHighest() {
  for (const std::vector<int>& column : board_.values())
    for (const int v : column) result_.highest = std::max(result_.highest, v);
}

BotReport::Game SimulatedGame::Play() {
  std::vector<std::string> dropped;
  bool over = Count(restarted_ ? board_.Restore({}, dropped) : board_.Spawn());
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
    over = Count(board_.Land(std::span<const Coords>(at.data(), move->second ? 2 : 1)));
  }
  SeeHighest();
  return result_;
}

}  // namespace Zellory
