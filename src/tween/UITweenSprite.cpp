#include "tween/UITweenSprite.h"

#include <algorithm>

#include "platform/ui/Image.h"

namespace Zellory {

void UITweenSprite::Init() {
  UITweenBase::Init();
  if (!target) target = GetComponent<engine::Image>();
}

void UITweenSprite::ApplyValue() {
  if (!target || sprites.empty()) return;
  const float last = float(sprites.size() - 1);
  // Clamped before truncation, so a curve far outside 0..1 cannot overflow the index.
  const auto index = std::size_t(std::clamp(_value * last, 0.f, last));
  target->sprite(sprites[index]);
}

}  // namespace Zellory
