/*
 * Copies the configured layer and order to the object's canvas once, at start; changing the fields
 * afterwards does not reach the canvas.
 */
#include "hud/LayerOrder.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace Zellory {

void LayerOrder::Start() {
  engine::Canvas* renderer = GetComponent<engine::Canvas>();
  if (!renderer) {
    engine::Log::Warning("No renderer on " + gameObject().name());
    return;
  }
  renderer->sortingOrder = sortingOrder;
  renderer->sortingLayerName = sortingLayerName;
}

}  // namespace Zellory
