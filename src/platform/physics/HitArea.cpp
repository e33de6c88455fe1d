/*
 * Finds which polygon lies under a world point. Areas enter a shared registry when enabled and
 * leave it when disabled; OverlapPoint walks that registry, and Raycast is built on OverlapPoint.
 */
#include "platform/physics/HitArea.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"

namespace engine {
namespace {
std::vector<HitArea*>& registry() {
  static std::vector<HitArea*> all;
  return all;
}
}  // namespace

bool HitArea::ContainsWorldPoint(Vec2 world) const {
  const Vec2 p = transform().WorldToLocal(world);
  bool inside = false;
  // b trails a by one corner and starts at the last one, so the closing side is tested too.
  for (std::size_t a = 0, b = points.size() - 1; a < points.size(); b = a++) {
    const Vec2 pa = points[a], pb = points[b];
    // Counts the sides that a horizontal ray to the right of p crosses; an odd count means inside.
    // The first test rules out level sides, so the divisor is never zero.
    if ((pa.y > p.y) != (pb.y > p.y) && p.x < (pb.x - pa.x) * (p.y - pa.y) / (pb.y - pa.y) + pa.x) inside = !inside;
  }
  return inside;
}

void HitArea::SetHexagon(float radius) {
  points.clear();
  for (int k = 0; k < 6; ++k) {
    const float angle = (90.f + 60.f * float(k)) * std::numbers::pi_v<float> / 180.f;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
}

HitArea* HitArea::OverlapPoint(Vec2 world) {
  // Areas are tried in the order they were enabled, so where two overlap the one enabled earlier
  // wins.
  for (HitArea* h : registry())
    if (h->points.size() >= 3 && h->ContainsWorldPoint(world)) return h;
  return nullptr;
}

HitArea* HitArea::Raycast(Vec2 origin, Vec2 direction, float distance) {
  (void)direction;
  if (distance > 0) {
    // Sample along the ray; the game only casts zero-length rays.
    const float len = direction.Magnitude();
    if (len > 0) {
      // About 32 samples per unit of distance, both ends included; dividing by len makes the
      // length of direction irrelevant.
      const int steps = std::max(1, int(distance * 32));
      for (int s = 0; s <= steps; ++s)
        if (HitArea* h = OverlapPoint(origin + direction * (distance * float(s) / float(steps) / len))) return h;
    }
    return nullptr;
  }
  return OverlapPoint(origin);
}

void HitArea::OnEnable() { registry().push_back(this); }

void HitArea::OnDisable() { std::erase(registry(), this); }

}  // namespace engine
