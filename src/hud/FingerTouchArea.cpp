/*
 * Resizes the touch area each frame to the larger of a physical fingertip and a fixed diameter,
 * and forwards pointer events to whichever handlers are set.
 */
#include "hud/FingerTouchArea.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"

namespace Zellory {

void FingerTouchArea::Update() {
  constexpr float millimetresPerInch = 25.4f;
  // Millimetres become pixels, then canvas units: 9 mm at 254 dpi is 90 pixels, or 45 units at a
  // canvas scale of 2.
  const float fingertip = millimetres / millimetresPerInch * engine::Screen::dpi() / engine::Camera::CanvasScale();
  const float canvasPerLocal = transform().lossyScale().x * engine::Camera::canvasUnitsPerWorldUnit;
  // Skips a zero scale, such as a collapsed parent's, which would otherwise be a divisor.
  if (canvasPerLocal <= 0) return;
  const float side = std::max(diameter, fingertip) / canvasPerLocal;
  if (transform().sizeDelta() != engine::Vec2{side, side}) transform().sizeDelta({side, side});
}

void FingerTouchArea::OnPointerUp(engine::PointerEventData& data) {
  if (onUp) onUp->OnPointerUp(data);
}

void FingerTouchArea::OnBeginDrag(engine::PointerEventData& data) {
  if (onBeginDrag) onBeginDrag->OnBeginDrag(data);
}

void FingerTouchArea::OnDrag(engine::PointerEventData& data) {
  if (onDrag) onDrag->OnDrag(data);
}

void FingerTouchArea::OnEndDrag(engine::PointerEventData& data) {
  if (onEndDrag) onEndDrag->OnEndDrag(data);
}

}  // namespace Zellory
