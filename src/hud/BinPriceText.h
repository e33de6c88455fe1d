#pragma once
#include "hud/PriceText.h"

namespace Zellory {

// The price of the bin booster.
class BinPriceText : public PriceText {
 public:
  BinPriceText() : PriceText(&GameData::BinPrice, GameData::onBinPriceChange) {}
};

}  // namespace Zellory
