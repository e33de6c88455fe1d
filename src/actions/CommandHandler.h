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
  // Puts an armed hammer down: the use goes back where it came from, to the stock or as the coins
  // paid for it. False when no hammer was armed.
  bool CancelHammer();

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
  static void ReturnFree(Booster* booster, BoosterItem item);
  // The armed or bought hammer was not used: the stock or the coins get it back.
  void GiveHammerBack();
  void PopUndo();

  int hammerPaid = 0;
  bool hammerFromStock = false;  // the armed hammer was a free use
};

}  // namespace Zellory
