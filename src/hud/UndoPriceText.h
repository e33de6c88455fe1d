#pragma once
#include "hud/PriceText.h"

namespace Zellory {

// The price of the undo booster.
class UndoPriceText : public PriceText {
 public:
  UndoPriceText() : PriceText(&GameData::UndoPrice, GameData::onUndoTurnPriceChange) {}
};

}  // namespace Zellory
