/*
 * Gives an object a canvas of its own and its place among the named sorting layers.
 */
#include "scene/SceneLayers.h"

#include <string>

#include "hud/LayerOrder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SortingLayers.h"

namespace Zellory {

void SceneLayers::Define() { engine::SortingLayers::Define(names); }

void SceneLayers::Put(engine::SceneObject& o, Place place) {
  // The last name stands for the whole list, since Define passes all names at once.
  if (!engine::SortingLayers::Exists(names.back())) Define();
  o.AddComponent<engine::Canvas>();
  LayerOrder& order = o.AddComponent<LayerOrder>();
  order.sortingLayerName = std::string(place.layer);
  order.sortingOrder = place.order;
}

}  // namespace Zellory
