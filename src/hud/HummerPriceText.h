#pragma once
#include "hud/PriceText.h"

namespace Zellory {

// The price of the hammer booster.
class HummerPriceText : public PriceText {
 public:
  HummerPriceText() : PriceText(&GameData::HummerPrice, GameData::onHummerPriceChange) {}
};

}  // namespace Zellory
