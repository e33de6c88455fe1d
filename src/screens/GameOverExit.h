#pragma once
#include "platform/core/Routine.h"

namespace Zellory {

class UIController;

// Leaving the game-over screen for a new game or home, once the interstitial it asked for has closed.
class GameOverExit {
 public:
  explicit GameOverExit(UIController& owner) : ui(owner) {}

  void RestartGameOver();
  void HomeGameOver();

 private:
  engine::Routine IERestart();
  engine::Routine IEHome();
  engine::Routine LeaveGameOver();

  UIController& ui;
  engine::RoutineHandle leaving;  // leaving the game-over screen (restart or home)
};

}  // namespace Zellory
