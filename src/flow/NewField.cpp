/*
 * Raises the click with `open`; later clicks do nothing until a listener is added again.
 */
#include "flow/NewField.h"

namespace Zellory {

void NewField::OpenPop_up() {
  if (onClicked.Empty()) return;
  onClicked.Raise(open);
  onClicked.Clear();
}

}  // namespace Zellory
