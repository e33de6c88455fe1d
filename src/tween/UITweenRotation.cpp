/*
 * Turns the object between two sets of Euler angles and turns its direct children back about z.
 */
#include "tween/UITweenRotation.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Zellory {

void UITweenRotation::ApplyValue() {
  const auto [a, b] = Ends(from, to);
  engine::Transform& t = transform();
  t.eulerAngles(engine::Vec3::Lerp(a, b, ClampedValue()));
  // Read back after the write, so the children undo the angle the transform reports.
  const float z = t.eulerAngles().z;
  const engine::SceneObject& object = gameObject();
  for (std::size_t k = 0; k < object.childCount(); ++k) object.child(k).transform().localEulerAngles({0, 0, -z});
}

}  // namespace Zellory
