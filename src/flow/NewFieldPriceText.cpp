/*
 * Writes the configured price on each enable, preferring a Text on its own object.
 */
#include "flow/NewFieldPriceText.h"

#include <string>

#include "platform/ui/Text.h"

namespace Zellory {

void NewFieldPriceText::OnEnable() {
  if (auto* label = GetComponent<engine::Text>()) price = label;
  if (price) price->text(std::to_string(_price) + "  ?");
}

}  // namespace Zellory
