#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace engine {

// A drop shadow under the text label on the same object.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};

}  // namespace engine
