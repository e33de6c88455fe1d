/*
 * Paints a white texture whose alpha alone forms twelve fading rays, and shows it on a turning
 * image. The pixels are computed once, at the first call of Texture, and each image made here
 * shares them. RotationMatrix holds the speed, and TurnClock is pointed at it to drive the turn.
 */
#include "scene/RaysPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "hud/RotationMatrix.h"
#include "hud/TurnClock.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/Image.h"
#include "scene/UiBuilder.h"

namespace Zellory {

namespace {

constexpr int side = 256;
constexpr int rays = 12;

std::vector<std::uint8_t> Pixels() {
  std::vector<std::uint8_t> rgba(std::size_t(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = (float(x) + 0.5f) / side - 0.5f, dy = (float(y) + 0.5f) / side - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy) * 2;  // 1 at the edge's middle
      // The angle counted in rays: a quarter circle gives 12 / 4 = 3, a whole number, so a ray
      // peaks there.
      const float turn = std::atan2(dy, dx) * rays / (2 * std::numbers::pi_v<float>);
      const float ray = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * turn);
      const float fade = std::clamp(1 - r, 0.f, 1.f);
      // The cube narrows the rays. The last factor dims the centre up to r = 0.25, where the rays
      // would run together.
      const float alpha = std::pow(ray, 3.f) * fade * std::min(1.f, r * 4);
      std::uint8_t* p = &rgba[(std::size_t(y) * side + std::size_t(x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(std::lround(alpha * 255));
    }
  return rgba;
}

}  // namespace

int RaysPicture::Texture() {
  static const int id = engine::TextureStore::Create(side, side, Pixels());
  return id;
}

engine::Image& RaysPicture::Turning(engine::SceneObject& parent, float diameter, float degreesPerSecond) {
  engine::SceneObject& o = UiBuilder::Node(parent, "Rays", {0, 0}, {diameter, diameter});
  engine::Picture picture;
  picture.texture = Texture();
  engine::Image& image = UiBuilder::AddImage(o, picture);
  image.raycastTarget = false;
  RotationMatrix& turn = o.AddComponent<RotationMatrix>();
  turn.rotationSpeed = degreesPerSecond;
  o.AddComponent<TurnClock>().target = &turn;
  return image;
}

}  // namespace Zellory
