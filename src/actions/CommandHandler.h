#pragma once
#include <memory>

#include "actions/BoosterItem.h"
#include "data/Command.h"
#include "platform/core/Component.h"

namespace Zellory {

class Booster;

// Receives the presses of the three booster buttons: uses a free booster or buys one with coins.
// One press lock is shared by all three buttons.
class CommandHandler : public engine::Component {
 public:
  std::unique_ptr<Command> resetGame;
  Booster* hammer = nullptr;
  Booster* undo = nullptr;
  Booster* bin = nullptr;
  bool lockButton = false;

  // Button presses.
  void Clear();
  void ResetNextCell();
  void UndoTurn();
  void Reset();

  // Purchase continuations, attached to the coin events only while a purchase is pending.
  void BuyHammerBonus();
  void CancelHammerBuying();
  void BuyBinBonus();
  void CancelBinBuying();
  void BuyUndoBonus();
  void CancelUndoBuying();

  // Deferred steps, also run as timed calls.
  void Hammer();
  void ResetNext();
  void UnlockButton();

 protected:
  void Start() override;

 private:
  bool Lock(float seconds);
  void Buy(int price, void (CommandHandler::*onBought)(), void (CommandHandler::*onShort)());
  void Detach(void (CommandHandler::*onBought)(), void (CommandHandler::*onShort)());
  // A merge, or the driver of the last landing, is still changing the board.
  static bool BoardBusy();
  // Takes one free use from the stock if there is one.
  static bool TakeFree(Booster* booster, BoosterItem item);
  void PopUndo();

  int hammerPaid = 0;
};

}  // namespace Zellory
