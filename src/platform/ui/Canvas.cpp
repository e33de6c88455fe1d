#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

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
  return c;
}

const std::vector<Canvas*>& Canvas::Ordered() {
  std::stable_sort(registry().begin(), registry().end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return registry();
}

void Canvas::OnEnable() { registry().push_back(this); }

void Canvas::OnDisable() { std::erase(registry(), this); }

}  // namespace engine
