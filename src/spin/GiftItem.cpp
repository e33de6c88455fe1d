/*
 * Writes count on the segment's label once, at start; later changes to count are not shown.
 */
#include "spin/GiftItem.h"

#include <string>

#include "platform/ui/Text.h"

namespace Zellory {

void GiftItem::Start() {
  if (counter) counter->text(std::to_string(count));
}

}  // namespace Zellory
