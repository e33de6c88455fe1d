#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace engine {

class SceneObject;

// The root of an interface tree, scaled so that one world unit is 192 canvas units and centred on the
// world origin. It covers the screen's height and, up to `widestColumn` of it, its width (all of it
// when `fillsScreen`), so children anchored to its edges keep to the screen's edges. Canvases draw
// by sorting layer, then by sorting order; inside one, in hierarchy order. A canvas below another
// one's object is drawn where it stands in the world, but in its own sorting place: that is how a
// flying picture or a burst of particles is put above or below whole screens.
class Canvas : public Component {
 public:
  Canvas() : Component(DrawRole::Canvas) {}
  int sortingOrder = 0;
  std::string sortingLayerName{"Default"};
  bool fillsScreen = false;
  static constexpr float widestColumn = 0.75f;  // width to height: a landscape window keeps a portrait column

  // The size this canvas takes on the current screen, in canvas units.
  Vec2 FittedSize() const;

  // A new canvas object below `parent` (the scene root when null).
  static Canvas& Create(std::string name, int sortingOrder, SceneObject* parent = nullptr);
  // Active canvases, ordered for drawing (back to front).
  static const std::vector<Canvas*>& Ordered();
  // The canvas at the top of this one's object's parents (itself when it has none).
  const Canvas& Outermost() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // follows a resized screen
};

}  // namespace engine
