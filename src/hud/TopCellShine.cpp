#include "hud/TopCellShine.h"

#include "board/HexagonController.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

void TopCellShine::Refresh() {
  if (!cell || !shine) return;
  const bool top = cell->values && !cell->values->empty() && cell->CellValue() == cell->values->back();
  if (shine->activeSelf() != top) shine->SetActive(top);
}

// A pooled hexagon is shown and given its value in one go, before any start call of this component.
void TopCellShine::OnEnable() {
  if (cell) cell->OnValueChange.Add(this, &TopCellShine::Refresh);
  Refresh();
}

void TopCellShine::OnDisable() {
  if (cell) cell->OnValueChange.Remove(this, &TopCellShine::Refresh);
}

}  // namespace Zellory
