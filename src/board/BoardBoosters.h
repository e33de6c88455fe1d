#pragma once
#include <vector>

namespace Zellory {

class GameController;
class HammerController;

// The board side of the hammer (markers over every cell, one of them pressed clears its cell) and of
// the bin (the queued piece is carried away and a new one is dealt).
class BoardBoosters {
 public:
  explicit BoardBoosters(GameController& owner);

  const std::vector<HammerController*>& markers() const { return listHammer; }
  void ShowHammers();
  // The board has cleared (i, j), or had no cell there: the cell shrinks away and hammer mode ends.
  void ClearCell(int i, int j, bool cleared);
  void HideHammer();
  void OnMovingResetNextCell();
  void OnStopMovingAnim();
  // The bin's carry-away never ends when its object goes inactive on the way; finish the
  // replacement then. Checked every frame while a replacement is pending.
  void FinishStalledBin(bool ownerWasInactive);
  void CancelBin();

 private:
  void EndHammer(bool applied);
  void StopBin();

  GameController& game;
  std::vector<HammerController*> listHammer;
  bool binPending = false;
  double binDeadline = 0;
};

}  // namespace Zellory
