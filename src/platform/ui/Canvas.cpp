/*
 * Creates canvases scaled to world units, keeps outermost ones fitted to the visible area each
 * Update, and lists the enabled ones in order. OnEnable and OnDisable maintain the shared
 * registry, which Ordered sorts in place.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/SortingLayers.h"

namespace engine {
namespace {
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

Canvas& Canvas::Create(std::string name, int order, SceneObject* parent) {
  SceneObject& o = Scene::Current().CreateObject(std::move(name), parent);
  Transform& t = o.transform();
  t.sizeDelta({Camera::referenceWidth, Camera::referenceHeight});
  const float s = 1.f / Camera::canvasUnitsPerWorldUnit;
  t.localScale({s, s, s});
  Canvas& c = o.AddComponent<Canvas>();
  c.sortingOrder = order;
  t.sizeDelta(c.FittedSize());
  return c;
}

Vec2 Canvas::FittedSize() const {
  const Vec2 visible = Camera::VisibleCanvasSize();
  if (fillsScreen) return visible;
  // The reference width wins over both upper limits. If widestColumn were 0.5 and the reference
  // width 400, a visible 2000 x 1000 would give min(2000, 500) = 500, and a visible 300 x 1000
  // would give 400.
  return {std::max(Camera::referenceWidth, std::min(visible.x, visible.y * widestColumn)), visible.y};
}

void Canvas::Update() {
  if (&Outermost() != this) return;  // a nested canvas keeps its own rectangle
  const Vec2 size = FittedSize();
  if (transform().sizeDelta() != size) transform().sizeDelta(size);
}

const std::vector<Canvas*>& Canvas::Ordered() {
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of canvases).
  const auto after = [](const Canvas& a, const Canvas& b) {
    // The layer decides first and sortingOrder only within one layer. Equal canvases keep their
    // registry order, so the one enabled last stays behind the others in the list.
    const int la = SortingLayers::Index(a.sortingLayerName), lb = SortingLayers::Index(b.sortingLayerName);
    return la != lb ? la > lb : a.sortingOrder > b.sortingOrder;
  };
  auto& all = registry();
  for (std::size_t k = 1; k < all.size(); ++k)
    for (std::size_t m = k; m > 0 && after(*all[m - 1], *all[m]); --m) std::swap(all[m - 1], all[m]);
  // This is the live registry: enabling or disabling a canvas while looping over it invalidates
  // the iterators.
  return all;
}

const Canvas& Canvas::Outermost() const {
  const Canvas* top = this;
  // Climbs to the root without stopping at the first match, so the highest canvas wins.
  for (const Transform* up = transform().parent(); up; up = up->parent())
    if (const Canvas* c = up->object().GetComponent<Canvas>()) top = c;
  return *top;
}

void Canvas::OnEnable() { registry().push_back(this); }

void Canvas::OnDisable() { std::erase(registry(), this); }

}  // namespace engine
