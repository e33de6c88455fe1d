#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace engine {
class Image;
}

namespace Zellory {

// Turns the texture of the image on its object about `texPivot` by `time` x `rotationSpeed`
// degrees, through the drawing program's "_Rotation" matrix: rays that turn behind the wheel or
// behind a new best score while the picture itself stays put. Something else sets `time`.
class RotationMatrix : public engine::Component {
 public:
  float rotationSpeed = 10;
  engine::Vec2 texPivot{0.5f, 0.5f};
  float time = 0;

 protected:
  void Update() override;

 private:
  engine::Image* _renderer = nullptr;
};

}  // namespace Zellory
