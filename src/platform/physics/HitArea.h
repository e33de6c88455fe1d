#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace engine {

// A polygon hit area on an object, in the object's local units. Only enabled, active areas are found.
class HitArea : public Component {
 public:
  std::vector<Vec2> points;

  bool ContainsWorldPoint(Vec2 world) const;
  // A pointy-top hexagon of the given circumradius, centred on the object's origin.
  void SetHexagon(float radius);

  // The first active area that contains the world point, or nullptr.
  static HitArea* OverlapPoint(Vec2 world);
  // A ray of zero length from `origin`: the same as a point query.
  static HitArea* Raycast(Vec2 origin, Vec2 direction, float distance = 0);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
