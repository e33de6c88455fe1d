#pragma once

namespace Zellory {

class GameController;

// The board side of the hammer (markers over every cell, one of them pressed clears its cell) and of
// the bin (the queued piece is carried away and a new one is dealt).
class BoardBoosters {
 public:
  explicit BoardBoosters(GameController& owner) : game(owner) {}

  void ShowHammers();
  void ClearCell(int i, int j);
  void HideHammer();
  void OnMovingResetNextCell();
  void OnStopMovingAnim();
  void ResetNextCell();
  // The bin's carry-away never ends when its object goes inactive on the way; finish the
  // replacement then. Checked every frame while a replacement is pending.
  void FinishStalledBin(bool ownerWasInactive);
  void CancelBin();

 private:
  void ReplaceQueue();
  void EndHammer(bool applied);
  void StopBin();

  GameController& game;
  bool binPending = false;
  double binDeadline = 0;
};

}  // namespace Zellory
