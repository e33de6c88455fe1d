/*
 * Each update rebuilds the rotation from `time` instead of accumulating it, so 3 at speed 10 is
 * always 30 degrees.
 */
#include "hud/RotationMatrix.h"

#include "platform/core/Matrix4x4.h"
#include "platform/ui/Image.h"

namespace Zellory {

void RotationMatrix::Update() {
  if (!_renderer) _renderer = GetComponent<engine::Image>();
  if (!_renderer) return;
  const engine::Vec3 pivot{texPivot.x, texPivot.y, 0};
  // Moving the pivot to the origin and back keeps that point fixed.
  const engine::Matrix4x4 m = engine::Matrix4x4::Translate(pivot) * engine::Matrix4x4::RotateZ(time * rotationSpeed) *
                              engine::Matrix4x4::Translate(-pivot);
  _renderer->material().SetMatrix(engine::Material::rotationProperty, m);
}

}  // namespace Zellory
