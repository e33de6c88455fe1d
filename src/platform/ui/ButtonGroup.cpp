#include "platform/ui/ButtonGroup.h"

#include "platform/core/SceneObject.h"

namespace engine {
namespace {

// Buttons ask every frame, so groups are found by their draw role rather than a dynamic cast.
const ButtonGroup* GroupOn(const SceneObject& o) {
  for (std::size_t k = 0; k < o.componentCount(); ++k)
    if (o.component(k).drawRole() == Component::DrawRole::Group)
      return static_cast<const ButtonGroup*>(&o.component(k));
  return nullptr;
}

template <class Pred>
bool AllGroups(const SceneObject& object, Pred pred) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const ButtonGroup* g = GroupOn(*o);
    if (!g || !g->enabled()) continue;
    if (!pred(*g)) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace

bool ButtonGroup::AllowsInteraction(const SceneObject& object) {
  return AllGroups(object, [](const ButtonGroup& g) { return g.interactable; });
}

bool ButtonGroup::AllowsRaycasts(const SceneObject& object) {
  return AllGroups(object, [](const ButtonGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
