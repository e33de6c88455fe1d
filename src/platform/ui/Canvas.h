#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class SceneObject;

// The root of an interface tree: a 1080 x 1920 rectangle scaled so that one world unit is 192 canvas
// units, centred on the world origin. Canvases draw in sorting order; inside one, in hierarchy order.
class Canvas : public Component {
 public:
  Canvas() : Component(DrawRole::Canvas) {}
  int sortingOrder = 0;

  // A new canvas object below `parent` (the scene root when null).
  static Canvas& Create(std::string name, int sortingOrder, SceneObject* parent = nullptr);
  // Active canvases, ordered for drawing (lowest sorting order first).
  static const std::vector<Canvas*>& Ordered();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
