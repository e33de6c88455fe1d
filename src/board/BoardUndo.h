#pragma once
#include <vector>

#include "board/Grid.h"

namespace Zellory {

class GameController;

// Takes the turn snapshot before a landing and puts a snapshot's board and queued piece back.
class BoardUndo {
 public:
  explicit BoardUndo(GameController& owner) : game(owner) {}

  void AddCommandHandle();
  bool UndoLastTurn();
  void UndoField(const Grid<int>& cellsValues);
  void UndoNextField(const std::vector<int>& cellValues);

 private:
  GameController& game;
};

}  // namespace Zellory
