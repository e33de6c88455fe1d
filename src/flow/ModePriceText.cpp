/*
 * Writes the price on each enable; a Text on the same object replaces the preset label.
 */
#include "flow/ModePriceText.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace Zellory {

void ModePriceText::OnEnable() {
  if (auto* label = GetComponent<engine::Text>()) price = label;
  engine::Log::Info(std::to_string(_price));
  if (price) price->text(std::to_string(_price) + "  ?");
}

}  // namespace Zellory
