/*
 * Draws a new cheer on each enable and hides the object when its tween finishes.
 */
#include "hud/ComboText.h"

#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/Text.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

void ComboText::OnEnable() {
  if (comboText && !textCombos.empty())
    engine::LocalizedText::Set(*comboText, textCombos[std::size_t(engine::Random::Range(0, int(textCombos.size())))]);
  if (tweenPosition) {
    // Drops every listener of the tween, not just this one, so a banner enabled again before
    // finishing is not registered twice.
    tweenPosition->OnFinished.Clear();
    tweenPosition->OnFinished.Add(this, &ComboText::StopAnim);
  }
}

void ComboText::StopAnim() {
  tweenPosition->OnFinished.Remove(this, &ComboText::StopAnim);
  gameObject().SetActive(false);
}

}  // namespace Zellory
