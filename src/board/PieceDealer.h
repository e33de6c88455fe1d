#pragma once
#include <deque>
#include <vector>

#include "board/Grid.h"

namespace Zellory {

class GameController;
class HexagonController;

// Deals the queued piece: how many hexagons the board can take, their values, their places in the
// next-piece holder.
class PieceDealer {
 public:
  explicit PieceDealer(GameController& owner) : game(owner) {}

  void ChoiceMaxValue(int val);
  int FindMaxNextCell() const;
  void ResetNextFieldHolder();
  HexagonController* SetUpNextCell(int xPos, int count);
  std::deque<HexagonController*> GenerateNextField(const std::vector<int>& availableVal,
                                                   const std::vector<float>& availableProb);

 private:
  GameController& game;
  mutable Grid<int> board;  // the board's values, refilled for each deal
};

}  // namespace Zellory
