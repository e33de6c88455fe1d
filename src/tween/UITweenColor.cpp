/*
 * Fades between two colours. Init gathers the graphics and ApplyValue paints them all with one
 * blended colour, so until Init has run there is nothing to paint.
 */
#include "tween/UITweenColor.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zellory {

void UITweenColor::Init() {
  UITweenBase::Init();
  images.clear();
  texts.clear();
  gameObject().GetComponentsInChildren(images);
  gameObject().GetComponentsInChildren(texts);
}

void UITweenColor::ApplyValue() {
  const auto [a, b] = Ends(from, to);
  const engine::Color c = engine::Color::Lerp(a, b, ClampedValue());
  for (engine::Image* image : images) image->color(c);
  for (engine::Text* text : texts) text->color(c);
}

}  // namespace Zellory
