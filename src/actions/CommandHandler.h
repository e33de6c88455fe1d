#pragma once
#include <array>
#include <memory>
#include <optional>

#include "data/BoosterTable.h"
#include "data/Command.h"
#include "data/Spend.h"
#include "platform/core/Component.h"

namespace Zellory {

class Booster;

// Receives the presses of the three booster buttons: each use is paid with a free use or with coins
// (a Spend), and the spend goes to the save once the board shows the booster's work. One press lock
// is shared by all three buttons.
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
  // The press of the booster's button: Clear, UndoTurn or ResetNextCell.
  void Use(BoosterItem item);
  // Puts an armed hammer down: the use goes back where it came from, to the stock or as the coins
  // paid for it. False when no hammer was armed.
  bool CancelHammer();

  // Each booster's own work, run at once for a free use and after the booster's delay when bought
  // (also as timed calls).
  void Hammer();
  void ResetNext();
  void UnlockButton();

 protected:
  void Start() override;

 private:
  // Locks the buttons for the booster's time and pays for one use; false when locked or short.
  bool Pay(BoosterItem item, void (CommandHandler::*work)());
  void Done(BoosterItem item, bool applied);
  // A merge, or the driver of the last landing, is still changing the board.
  static bool BoardBusy();
  void PopUndo();
  std::optional<Spend>& SpendOf(BoosterItem item) { return spends[BoosterTable::Index(item)]; }

  std::array<std::optional<Spend>, BoosterTable::count> spends;  // paid uses whose work is not saved yet
};

}  // namespace Zellory
