#pragma once
#include "platform/core/Vec2.h"

namespace engine {

class SceneObject;

// One pointer event, in screen pixels (origin bottom left).
struct PointerEventData {
  Vec2 position{};
  Vec2 delta{};          // movement since the previous pointer event
  Vec2 pressPosition{};  // where the press began
  SceneObject* pointerPress = nullptr;
  bool dragging = false;
};

}  // namespace engine
