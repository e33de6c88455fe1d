#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace engine {

void SafeArea::Fit() {
  Transform& t = transform();
  const Transform* parent = t.parent();
  if (!parent) return;
  const ScreenInsets insets = Screen::safeInsets();
  const float scale = Camera::CanvasScale();
  // A canvas narrower than the screen (a landscape window) is already clear of the side insets it spans.
  const float margin = std::max(0.f, (float(Screen::width()) / scale - parent->size().x) / 2);
  const float left = std::max(0.f, insets.left / scale - margin), right = std::max(0.f, insets.right / scale - margin);
  const float top = insets.top / scale, bottom = insets.bottom / scale;
  if (t.anchorMin() != Vec2{0, 0} || t.anchorMax() != Vec2{1, 1}) t.SetAnchors({0, 0}, {1, 1});
  t.pivot({0.5f, 0.5f});
  t.sizeDelta({-(left + right), -(top + bottom)});
  const Vec2 at{(left - right) / 2, (bottom - top) / 2};
  if (t.anchoredPosition() != at) t.anchoredPosition(at);
}

}  // namespace engine
