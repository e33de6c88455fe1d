#pragma once
#include "platform/core/Vec2.h"

namespace engine {

class DrawList;
class SceneObject;
class Graphic;

// Walks the active canvases and turns their graphics into the frame's draw list; also answers which
// input-receiving graphic is topmost under a screen point.
class CanvasRenderer {
 public:
  static void Build(DrawList& list);
  static Graphic* Raycast(Vec2 screen);
};

}  // namespace engine
