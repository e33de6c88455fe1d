/*
 * Tests a screen point by taking it through world space into the object's local space, where the
 * rectangle is axis-aligned; its edges count as inside.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"

namespace engine {

bool Graphic::ContainsScreenPoint(Vec2 screen) const {
  const Transform& t = transform();
  const Vec2 local = t.WorldToLocal(Camera::ScreenToWorldPoint(screen).xy());
  const Vec2 min = t.rectMin();
  const Vec2 size = t.size();
  return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x && local.y <= min.y + size.y;
}

}  // namespace engine
