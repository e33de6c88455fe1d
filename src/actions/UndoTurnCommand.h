#pragma once
#include <deque>
#include <vector>

#include "board/Grid.h"
#include "data/Command.h"

namespace Zellory {

class HexagonController;

// The board's values and the queued piece's values just before a landing; executing it puts both back.
// Values only, so it stays valid whatever happens to the cells afterwards.
class UndoTurnCommand : public Command {
 public:
  Grid<int> currentCellsValues;
  std::vector<int> nextCellsValues;

  UndoTurnCommand(const Grid<HexagonController*>& cellsField, const std::deque<HexagonController*>& nextField);
  void Execute() override;
};

}  // namespace Zellory
