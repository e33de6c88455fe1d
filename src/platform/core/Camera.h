#pragma once
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace engine {

// The orthographic main camera and the canvas fit. The 1080 x 1920 reference canvas is scaled to fit
// the screen and centred; the camera shows 10 world units vertically over it, so one world unit is
// 192 canvas units and the canvas centre is the world origin. The screen around the reference
// rectangle is visible too: canvases may reach into it.
class Camera {
 public:
  static constexpr float referenceWidth = 1080;
  static constexpr float referenceHeight = 1920;
  static constexpr float canvasUnitsPerWorldUnit = 192;

  // Screen pixels (origin bottom left) <-> reference canvas units (origin bottom left).
  static Vec2 ScreenToCanvas(Vec2 screen);
  static Vec2 CanvasToScreen(Vec2 canvas);
  static float CanvasScale();       // screen pixels per canvas unit
  static Vec2 VisibleCanvasSize();  // the whole screen in canvas units, never smaller than the reference
  static Vec3 ScreenToWorldPoint(Vec2 screen);
  static Vec2 WorldToScreenPoint(Vec3 world);
  static Vec2 WorldToCanvas(Vec3 world);
  static Vec3 CanvasToWorld(Vec2 canvas);
};

}  // namespace engine
