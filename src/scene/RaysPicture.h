#pragma once

namespace engine {
class SceneObject;
class Image;
}  // namespace engine

namespace Zellory {

// Soft rays of light from the centre, as a texture (transparent towards the edges, so a turned
// lookup finds nothing at the corners), made once.
class RaysPicture {
 public:
  static int Texture();
  // An image of the rays below `parent`, turned slowly by a RotationMatrix driven by the game clock.
  static engine::Image& Turning(engine::SceneObject& parent, float diameter, float degreesPerSecond);
};

}  // namespace Zellory
