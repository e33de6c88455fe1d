#pragma once
#include <deque>
#include <vector>

namespace Zellory {

class GameController;
class HexagonController;

// Lays out the hexagons of the queued piece in the next-piece holder.
class PieceDealer {
 public:
  explicit PieceDealer(GameController& owner) : game(owner) {}

  void ResetNextFieldHolder();
  HexagonController* SetUpNextCell(int xPos, int count);
  // Hexagons of the given values, side by side; a new deal first turns the holder back upright,
  // a piece taken back keeps the holder as the player left it.
  std::deque<HexagonController*> Queue(const std::vector<int>& values, bool newDeal);

 private:
  GameController& game;
};

}  // namespace Zellory
