/*
 * Writes the current price into the label on each enable and, once started, on each change event.
 */
#include "hud/PriceText.h"

#include "hud/NumberText.h"

namespace Zellory {

void PriceText::onPriceChange() {
  price = GetComponent<engine::Text>();
  if (price) SetNumber(*price, priceOf());
}

void PriceText::OnEnable() { onPriceChange(); }

void PriceText::Start() { changed.Add(this, &PriceText::onPriceChange); }

}  // namespace Zellory
