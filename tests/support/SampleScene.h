#pragma once

namespace engine {
class SceneObject;
}

// A busy interface scene of about 300 objects (panels, hexagon images, labels with shadows, buttons,
// particles, a running routine per row) for frame-cost measurements.
class SampleScene {
 public:
  static engine::SceneObject& Build(int objects = 300);
};
