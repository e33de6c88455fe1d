/*
 * Lists the scene's active objects as a flat JSON array, parents before their children, with
 * places and sizes in canvas units. Json starts Walk at the root, and Walk calls Object for each
 * entry. Object can also be called alone, and then does not check that the object is active.
 * Component fields appear only where the object has that component.
 */
#include "app/TreeDump.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Zellory {

using namespace engine;

namespace {

double Round(float v) { return std::round(double(v) * 10) / 10; }

float GroupAlpha(const SceneObject& o) {
  float a = 1;
  // Enabled groups multiply on the way up, 0.5 inside 0.5 giving 0.25. One that ignores its
  // parents still counts itself, then ends the climb.
  for (const SceneObject* p = &o; p; p = p->parent())
    if (const ButtonGroup* g = p->GetComponent<ButtonGroup>(); g && g->enabled()) {
      a *= g->alpha;
      if (g->ignoreParentGroups) break;
    }
  return a;
}

void Walk(const SceneObject& o, nlohmann::json& out) {
  if (!o.activeInHierarchy()) return;
  // The root, which has no parent, gets no entry, but its children are visited.
  if (o.parent()) out.push_back(TreeDump::Object(o));
  for (std::size_t k = 0; k < o.childCount(); ++k) Walk(o.child(k), out);
}

}  // namespace

nlohmann::json TreeDump::Object(const SceneObject& o) {
  const Transform& t = o.transform();
  const Vec2 size = t.size();
  const Vec3 scale = t.lossyScale();
  const Vec2 centreLocal = t.rectMin() + size * 0.5f;
  const Vec2 world = t.WorldMatrix().Apply(centreLocal);
  const Vec2 canvas = Camera::WorldToCanvas({world.x, world.y, 0});
  nlohmann::json j = {{"path", o.Path()},
                      {"x", Round(canvas.x)},
                      {"y", Round(canvas.y)},
                      {"w", Round(std::abs(size.x * scale.x) * Camera::canvasUnitsPerWorldUnit)},
                      {"h", Round(std::abs(size.y * scale.y) * Camera::canvasUnitsPerWorldUnit)}};
  if (const Text* text = o.GetComponent<Text>()) j["text"] = text->text();
  if (const Graphic* g = o.GetComponent<Graphic>()) {
    const Color c = g->color();
    j["color"] = {Round(c.r * 255), Round(c.g * 255), Round(c.b * 255)};
    // Round keeps one decimal, so scaling by 100 around it keeps three: 0.1234 becomes 12.34, then
    // 12.3, then 0.123.
    j["alpha"] = Round(c.a * GroupAlpha(o) * 100) / 100;
  }
  if (const Button* b = o.GetComponent<Button>()) j["interactable"] = b->IsInteractable();
  return j;
}

nlohmann::json TreeDump::Json(Engine& engine) {
  nlohmann::json objects = nlohmann::json::array();
  Walk(engine.scene().root(), objects);
  return {{"tree", objects}};
}

}  // namespace Zellory
