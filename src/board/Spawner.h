#pragma once
#include "board/Grid.h"
#include "platform/core/Routine.h"

namespace Zellory {

class GameController;

// The spawning pass that starts a game: drops the hexagons of the queued piece one by one onto random
// free positions, lets each merge, then queues a fresh piece.
class Spawner {
 public:
  explicit Spawner(GameController& owner) : game(owner) {}

  void SpawnCells();
  engine::Routine SpawningCells();
  bool running() const { return spawning; }
  // The pass was stopped (its owner went inactive) while it still had hexagons to drop.
  bool interrupted() const;
  void Stop();

 private:
  GameController& game;
  engine::RoutineHandle pass;
  bool spawning = false;
  bool dropping = false;
  Grid<int> board;  // the board's values, refilled for each drop
};

}  // namespace Zellory
