#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/BotReport.h"
#include "board/Coords.h"
#include "board/Grid.h"
#include "board/model/BoardRules.h"
#include "platform/device/RandomStream.h"

namespace Zellory {

// One whole game of the greedy bot by the board's rules, without the scene: the same deals (from
// the rule stream), landings, merges in the same order and the same game-over test as the board, at
// once. A run's first game starts on an empty board with a fresh piece; a game started again from
// the game-over screen first drops a dealt piece at random free positions, as the spawning pass does.
class SimulatedGame {
 public:
  // The rule stream's seed of game `number` (from 1) of a run seeded with `seed`; the first game plays
  // what a plain run with that seed deals.
  static std::uint64_t RulesSeed(std::uint64_t seed, std::size_t number);

  // `layout` as FieldLayout reads it (non-zero marks a board position).
  SimulatedGame(const Grid<int>& layout, std::uint64_t rulesSeed, bool restarted);

  BotReport::Game Play();

 private:
  void Set(Coords at, int value);
  void Unlock(int value);
  void Deal();
  // Merges at `at` and then tells whether the board is full.
  bool ChainIsLast(Coords at);
  void SeeHighest();

  Grid<int> values_;
  BoardRules rules_;
  engine::RandomStream random_;
  bool restarted_;
  int maxCellValue_;
  std::vector<int> available_;
  std::vector<float> weights_;
  std::vector<int> piece_;
  BotReport::Game result_;
};

}  // namespace Zellory
