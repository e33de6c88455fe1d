/*
 * Fades a button group through its alpha. Play blocks clicks, activates the object and adds a
 * finish handler before the base starts the pass; that handler then restores clicks or hides the
 * object.
 */
#include "tween/UITweenGroupAlpha.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonGroup.h"

namespace Zellory {

engine::ButtonGroup* UITweenGroupAlpha::_cahcedGroup() const {
  // A missing group is not remembered, so the next call searches again.
  if (!group) group = GetComponent<engine::ButtonGroup>();
  return group;
}

bool UITweenGroupAlpha::interactable() const {
  const engine::ButtonGroup* g = _cahcedGroup();
  return g && g->interactable;
}

void UITweenGroupAlpha::interactable(bool on) {
  if (engine::ButtonGroup* g = _cahcedGroup()) g->interactable = on;
}

void UITweenGroupAlpha::Init() {
  UITweenBase::Init();
  if (!_cahcedGroup()) enabled(false);
}

void UITweenGroupAlpha::Play(bool playForward, bool immd) {
  Init();
  _value = 0;
  ApplyValue();
  gameObject().SetActive(true);
  interactable(false);
  // Added on each play, because the base clears its listeners after a pass while
  // autoClearCallbacks is on.
  if (playForward)
    OnFinished.Add(this, &UITweenGroupAlpha::OnShown);
  else if (disableOnHide)
    OnFinished.Add(this, &UITweenGroupAlpha::OnHidden);
  UITweenBase::Play(playForward, immd);
}

void UITweenGroupAlpha::ApplyValue() {
  engine::ButtonGroup* g = _cahcedGroup();
  if (!g) return;
  const auto [a, b] = Ends(from, to);
  g->alpha = a + (b - a) * ClampedValue();
}

void UITweenGroupAlpha::OnShown() { interactable(true); }

void UITweenGroupAlpha::OnHidden() { gameObject().SetActive(false); }

}  // namespace Zellory
