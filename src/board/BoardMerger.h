#pragma once
#include <vector>

#include "board/Coords.h"
#include "board/Grid.h"
#include "platform/core/Routine.h"

namespace Zellory {

class GameController;
class HexagonController;

// Merging on the scene: the merge test at a position, the merge animation's start, the resolution
// once the animation has arrived and the merge driver that tests the hexagons of a landed piece one
// after another. What a merge finds and decides comes from the board rules.
class BoardMerger {
 public:
  explicit BoardMerger(GameController& owner);

  engine::Routine CombiningCells(int i, int j);
  bool CombineCells(int i, int j);
  void CombiningAnim(int iCentral, int jCentral);
  void OnMergeAnimationFinished();
  void ClearNearCell(HexagonController& current);
  engine::Routine CombineSameCell(std::vector<HexagonController*> cellList);

  // The merge that was stopped halfway (its routines ended with their owner) is resolved at once.
  bool interrupted() const;
  void ResolveInterrupted();
  // Drops the merge in progress without resolving it (the board is being torn down).
  void Abandon();

 private:
  enum class Stage { None, Found, Animating };

  void StartAnimation();
  void PayStartCoins();
  void UnlinkGroup();

  GameController& game;
  Stage stage = Stage::None;
  engine::RoutineHandle test;
  // Reused by every merge test.
  Grid<int> values;
  std::vector<Coords> positions;
};

}  // namespace Zellory
