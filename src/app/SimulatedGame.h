#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/BotReport.h"
#include "board/model/Board.h"
#include "board/model/GameRecord.h"
#include "platform/device/RandomStream.h"

namespace Zellory {

// One whole game of the greedy bot on the board model, without the scene: the same deals (from the
// rule stream), landings, merges and game-over test as the scene's board, at once. A run's first
// game starts on an empty board with a fresh piece; a game started again from the game-over screen
// goes on from its emptied record, which drops a dealt piece at random free positions first.
class SimulatedGame {
 public:
  // The rule stream's seed of game `number` (from 1) of a run seeded with `seed`; the first game plays
  // what a plain run with that seed deals.
  static std::uint64_t RulesSeed(std::uint64_t seed, std::size_t number);

  // `board` is an index of BoardTable; the record's seed is `rulesSeed`, the fresh stream's own, as the
  // game takes it from a rule stream seeded just before the game.
  SimulatedGame(std::size_t board, std::uint64_t rulesSeed, bool restarted);

  BotReport::Game Play();
  // The game as played, to be played again.
  const GameRecord& record() const { return record_; }
  const Board& board() const { return board_; }

 private:
  // Credits the merges of an operation; true when it ended the game.
  bool Count(const Board::Steps& steps);
  void SeeHighest();

  engine::RandomStream random_;
  Board board_;
  GameRecord record_;
  BotReport::Game result_;
};

}  // namespace Zellory
