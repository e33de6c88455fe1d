#pragma once
#include <array>

#include "data/BoosterTable.h"
#include "screens/UIController.h"

namespace Zellory {

// The screen controller's popup of each booster and the operation that opens it, in the order of the
// booster table.
struct BoosterPopups {
  struct Entry {
    engine::SceneObject* UIController::*popup;
    void (UIController::*show)();
  };
  static constexpr std::array<Entry, BoosterTable::count> entries{{
      {&UIController::hammerBonus, &UIController::ShowHammerBonus},
      {&UIController::undoBonus, &UIController::ShowUndoBonus},
      {&UIController::binBonus, &UIController::ShowBinBonus},
  }};
  static constexpr const Entry& Of(BoosterItem item) { return entries[BoosterTable::Index(item)]; }
};

}  // namespace Zellory
