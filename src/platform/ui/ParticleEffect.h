#pragma once
#include <array>
#include <cstddef>

#include "platform/core/Affine2.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace engine {

class DrawList;

// A small burst of round particles drawn in the canvas. A burst starts each time the effect is
// activated (or Play is called) and fades out over `lifetime`.
class ParticleEffect : public Component {
 public:
  ParticleEffect() : Component(DrawRole::Particles) {}
  Color startColor = Color::White();
  int count = 16;
  float lifetime = 0.6f;  // seconds
  float speed = 300;      // canvas units per second
  float size = 18;        // canvas units
  float gravity = 0;      // canvas units per second squared, downwards
  bool loop = false;

  void Play();
  std::size_t aliveCount() const;
  // `toCanvas` maps the effect's local units to canvas units.
  void Populate(DrawList& list, const Affine2& toCanvas, float alpha) const;

 protected:
  void OnEnable() override { Play(); }
  void Update() override;

 private:
  struct Particle {
    Vec2 position;  // canvas units, relative to the effect's origin
    Vec2 velocity;
    float age = 0;
    float life = 0;
  };
  static constexpr std::size_t capacity = 64;
  std::array<Particle, capacity> particles_{};
  std::size_t used_ = 0;
};

}  // namespace engine
