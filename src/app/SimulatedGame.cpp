/*
 * Plays a whole bot game on a grid of numbers. Play chooses a move for the current piece, lands
 * it, deals the next piece and then runs the merges, until no move is found or no cell is free.
 * Landed, dealt and merged values pass through Unlock, which keeps the pool for later deals up to
 * date. Deals and drops share one random stream, so changing the order of the draws changes the
 * game.
 */
#include "app/SimulatedGame.h"

#include <algorithm>
#include <optional>

#include "app/GreedyPolicy.h"
#include "board/Probabilities.h"
#include "board/model/BoardValues.h"
#include "board/model/PieceDeal.h"
#include "board/model/UnlockedValues.h"
#include "platform/device/Random.h"

namespace Zellory {

std::uint64_t SimulatedGame::RulesSeed(std::uint64_t seed, std::size_t number) {
  // Game 1 uses the seed itself, and game 3 of seed 10 uses 12.
  return engine::Random::RulesSeed(seed + number - 1);
}

SimulatedGame::SimulatedGame(const Grid<int>& layout, std::uint64_t rulesSeed, bool restarted)
    : values_(layout), random_(rulesSeed), restarted_(restarted), maxCellValue_(UnlockedValues::atStart) {
  // The layout only marks positions: non-zero cells start empty, the others become noPosition.
  for (std::vector<int>& column : values_)
    for (int& v : column) v = v != 0 ? BoardValues::empty : BoardValues::noPosition;
  UnlockedValues::Choose(maxCellValue_, UnlockedValues::table, UnlockedValues::weights, available_, weights_);
}

void SimulatedGame::Unlock(int value) {
  const int unlocked = UnlockedValues::AfterSetting(maxCellValue_, value, UnlockedValues::table);
  if (unlocked == maxCellValue_) return;
  maxCellValue_ = unlocked;
  UnlockedValues::Choose(maxCellValue_, UnlockedValues::table, UnlockedValues::weights, available_, weights_);
}

void SimulatedGame::Set(Coords at, int value) {
  Unlock(value);
  BoardValues::Set(values_, at, value);
}

void SimulatedGame::Deal() {
  const int count = PieceDeal::Count(values_, random_);
  piece_ = Probabilities::GetRandomValues(available_, weights_, count, random_);
  // Unlocking comes after the draw, so a piece can widen only later deals, not its own.
  for (const int v : piece_) Unlock(v);
}

bool SimulatedGame::ChainIsLast(Coords at) {
  rules_.Chain(values_, at, [this](const MergeOutcome& outcome) {
    result_.score += outcome.points;
    result_.coins += outcome.startCoins + outcome.endCoins;
    for (int k = 0; k < outcome.raiseSteps; ++k) Unlock(outcome.raise[std::size_t(k)]);
  });
  // Counted after the chain, since merges can free cells on a board that the landing filled.
  return BoardValues::FreeCount(values_) == 0;
}

void SimulatedGame::SeeHighest() {
  for (const std::vector<int>& column : values_)
    for (const int v : column) result_.highest = std::max(result_.highest, v);
}

BotReport::Game SimulatedGame::Play() {
  bool over = false;
  if (restarted_) {
    Deal();
    for (const int value : piece_) {
      // No position means the board has no room for the rest of the piece, which is then dropped.
      const std::optional<Coords> at = PieceDeal::DropPosition(values_, random_);
      if (!at) break;
      Set(*at, value);
      if ((over = ChainIsLast(*at))) break;
    }
  }
  Deal();
  std::vector<std::pair<Coords, int>> landed;
  while (!over) {
    SeeHighest();
    // The release that ends a landing drag reaches the piece dealt on it: a two-hexagon piece turns once.
    const int turned = result_.moves > 0 && piece_.size() > 1 ? 1 : 0;
    const std::optional<GreedyPolicy::Move> move = GreedyPolicy::Choose(values_, rules_, piece_, turned);
    if (!move) break;
    ++result_.moves;
    result_.merges += move->merges;
    landed.assign({{move->first, piece_[0]}});
    if (move->second) {
      // The lower value resolves first; equal values in the order they were dealt.
      if (piece_[1] < piece_[0])
        landed.insert(landed.begin(), {*move->second, piece_[1]});
      else
        landed.push_back({*move->second, piece_[1]});
    }
    // The whole piece is on the board before a merge runs, so the first chain can take in the
    // second hexagon.
    for (const auto& [at, value] : landed) Set(at, value);
    // The next piece is dealt on the board as it stands after the landing, before its merges.
    Deal();
    // A board still full after the first chain ends the game at once: the second chain is skipped
    // and the piece just dealt is not played.
    for (const auto& hex : landed)
      if ((over = ChainIsLast(hex.first))) break;
  }
  SeeHighest();
  return result_;
}

}  // namespace Zellory
