/*
 * Converts points between screen pixels, reference canvas units and world units, with the canvas
 * as the middle step between screen and world. The scale and offset are worked out from the
 * current screen size on each call, and both directions must use the same ones to undo each other.
 */
#include "platform/core/Camera.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace engine {

float Camera::CanvasScale() {
  // The smaller ratio keeps the whole reference rectangle on screen: 1080 x 2400 gives min(1,
  // 1.25) = 1.
  return std::min(float(Screen::width()) / referenceWidth, float(Screen::height()) / referenceHeight);
}

Vec2 Camera::VisibleCanvasSize() {
  const float s = CanvasScale();
  return {float(Screen::width()) / s, float(Screen::height()) / s};
}

Vec2 Camera::ScreenToCanvas(Vec2 screen) {
  const float s = CanvasScale();
  // Half the leftover pixels on each axis: at 1080 x 2400 this is (0, 240), so screen y 240
  // becomes canvas y 0.
  const Vec2 offset{(float(Screen::width()) - referenceWidth * s) / 2,
                    (float(Screen::height()) - referenceHeight * s) / 2};
  return (screen - offset) / s;
}

Vec2 Camera::CanvasToScreen(Vec2 canvas) {
  const float s = CanvasScale();
  const Vec2 offset{(float(Screen::width()) - referenceWidth * s) / 2,
                    (float(Screen::height()) - referenceHeight * s) / 2};
  return canvas * s + offset;
}

Vec3 Camera::CanvasToWorld(Vec2 canvas) {
  return {(canvas.x - referenceWidth / 2) / canvasUnitsPerWorldUnit,
          (canvas.y - referenceHeight / 2) / canvasUnitsPerWorldUnit, 0};
}

Vec2 Camera::WorldToCanvas(Vec3 world) {
  return {world.x * canvasUnitsPerWorldUnit + referenceWidth / 2,
          world.y * canvasUnitsPerWorldUnit + referenceHeight / 2};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) { return CanvasToWorld(ScreenToCanvas(screen)); }
Vec2 Camera::WorldToScreenPoint(Vec3 world) { return CanvasToScreen(WorldToCanvas(world)); }

}  // namespace engine
