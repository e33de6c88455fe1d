#pragma once
#include <array>
#include <cstddef>

#include "board/model/GameRecord.h"

namespace Zellory {

class GameController;

// Plays a game record on the scene's board, a move whenever the last one has played out and a short
// gap has passed. Its speed runs the game clock faster, so the animations and the score's count-up
// keep their pace to the moves; paused, it makes a move only when stepped.
class ReplayPlayer {
 public:
  static constexpr std::array<int, 3> speeds{1, 2, 4};
  // Seconds of game time between a move played out and the next.
  static constexpr float moveGap = 0.4f;

  // Sets the board up for `record` (which GameReplay has played to its end) and plays its start.
  ReplayPlayer(GameController& board, GameRecord record);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Once a frame.
  void Update();
  // One of `speeds`; another number is refused.
  bool Speed(int times);
  int speed() const { return speed_; }
  void Pause(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // One move, once the last has played out.
  void Step() { stepWanted_ = true; }
  std::size_t played() const { return next_; }
  std::size_t moves() const { return record_.moves.size(); }
  bool ended() const { return next_ >= record_.moves.size() || failed_; }
  const GameRecord& record() const { return record_; }

 private:
  bool Idle() const;

  GameController& board_;
  GameRecord record_;
  std::size_t next_ = 0;
  int speed_ = 1;
  bool paused_ = false;
  bool stepWanted_ = false;
  bool failed_ = false;
  float wait_ = moveGap;
};

}  // namespace Zellory
