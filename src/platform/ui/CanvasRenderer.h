#pragma once
#include <span>

#include "platform/core/Vec2.h"

namespace engine {

class DrawList;
class SceneObject;
class Graphic;
class Canvas;

// Walks the active canvases and turns their graphics into the frame's draw list; also answers which
// input-receiving graphic is topmost under a screen point.
class CanvasRenderer {
 public:
  // Objects in `leftOut` are drawn without themselves and their children (a picture of the screen
  // without its popups).
  static void Build(DrawList& list, std::span<SceneObject* const> leftOut = {});
  // Appends the graphics of one active canvas (a picture drawn on its own, such as a share card).
  static void BuildCanvas(DrawList& list, Canvas& canvas, std::span<SceneObject* const> leftOut = {});
  static Graphic* Raycast(Vec2 screen);
};

}  // namespace engine
