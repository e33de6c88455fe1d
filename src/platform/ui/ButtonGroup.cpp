#include "platform/ui/ButtonGroup.h"

#include "platform/core/SceneObject.h"

namespace engine {
namespace {

template <class Pred>
bool AllGroups(const SceneObject& object, Pred pred) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const ButtonGroup* g = o->GetComponent<ButtonGroup>();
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
