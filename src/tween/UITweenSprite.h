#pragma once
#include <vector>

#include "platform/ui/Picture.h"
#include "tween/UITweenBase.h"

namespace engine {
class Image;
}

namespace Zellory {

// Steps an image through picture frames: progress 0 shows the first, progress 1 the last. A reverse pass
// shows the frames in the same order.
class UITweenSprite : public UITweenBase {
 public:
  std::vector<engine::Picture> sprites;
  engine::Image* target = nullptr;  // the image on the same object when not set

  void Init() override;
  void ApplyValue() override;
};

}  // namespace Zellory
