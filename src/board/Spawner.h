#pragma once
#include "platform/core/Routine.h"

namespace Zellory {

class GameController;

// Plays the spawning pass the board has decided: drops its hexagons one by one, lets each merge,
// then shows the fresh piece.
class Spawner {
 public:
  explicit Spawner(GameController& owner) : game(owner) {}

  void SpawnCells();
  engine::Routine SpawningCells();
  bool running() const { return spawning; }
  // The pass was stopped (its owner went inactive) before its end.
  bool interrupted() const;
  // Ends a pass at once as it would have ended (the board shows its drops meanwhile).
  void Finish();
  void Stop();

 private:
  void End();

  GameController& game;
  engine::RoutineHandle pass;
  bool spawning = false;
};

}  // namespace Zellory
