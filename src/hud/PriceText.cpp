#include "hud/PriceText.h"

#include "data/GameData.h"
#include "hud/NumberText.h"

namespace Zellory {

void PriceText::onPriceChange() {
  price = GetComponent<engine::Text>();
  if (price) SetNumber(*price, GameData::Price(item));
}

void PriceText::OnEnable() { onPriceChange(); }

void PriceText::Start() {
  GameData::onPriceChange[BoosterTable::Index(item)].Add(this, &PriceText::onPriceChange);
  onPriceChange();  // the booster may have been set after the label came on
}

}  // namespace Zellory
