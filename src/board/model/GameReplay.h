#pragma once
#include <cstddef>
#include <string>

#include "board/model/Board.h"
#include "board/model/GameRecord.h"
#include "platform/device/RandomStream.h"

namespace Zellory {

// Plays a game record again on a board model of its own, one move at a time, counting the score and
// the coins its merges earn. A move the game could not have made (a landing on a taken or missing
// position or of the wrong shape, a hammer on a free position, an undo with no turn to take back, any
// move but a continue on a full board, a continue on a board that is not full or past the ones the
// game offers) stops the replay.
class GameReplay {
 public:
  explicit GameReplay(GameRecord record);
  GameReplay(const GameReplay&) = delete;
  GameReplay& operator=(const GameReplay&) = delete;

  // The start of the game (the spawning pass), once; then each move. False, with `error()` told,
  // when the record cannot be played on.
  bool Next();
  bool done() const { return failed_ || next_ > record_.moves.size(); }
  // Plays the rest; true when every move was made.
  bool Finish();

  const Board& board() const { return board_; }
  // The steps of the last start or move, for a scene to play back.
  const Board::Steps& steps() const { return *steps_; }
  long long score() const { return score_; }
  long long coins() const { return coins_; }
  std::size_t landings() const { return landings_; }
  const std::string& error() const { return error_; }

 private:
  bool Apply(const GameRecord::Move& move, std::size_t index);
  bool Fail(std::size_t index, const std::string& what);
  void Count(const Board::Steps& steps);

  GameRecord record_;
  engine::RandomStream random_;
  Board board_;
  Grid<int> layout_;
  const Board::Steps* steps_;
  Board::Steps none_;
  std::size_t next_ = 0;
  bool failed_ = false;
  long long score_ = 0;
  long long coins_ = 0;
  std::size_t landings_ = 0;
  int continues_ = 0;
  std::string error_;
};

}  // namespace Zellory
