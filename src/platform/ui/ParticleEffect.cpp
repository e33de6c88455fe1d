/*
 * Simulates a burst in a fixed array. Play fills the first used_ slots, Update ages and moves
 * them, and Populate draws those still younger than their life. Expired particles stay in their
 * slots and are skipped until the next Play overwrites them.
 */
#include "platform/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/render/DrawList.h"

namespace engine {

void ParticleEffect::Play() {
  // A negative count gives no particles, and 100 gives 64.
  used_ = std::min<std::size_t>(std::size_t(std::max(count, 0)), capacity);
  for (std::size_t k = 0; k < used_; ++k) {
    const float angle = Random::Range(0.f, 2 * std::numbers::pi_v<float>);
    const float v = speed * Random::Range(0.35f, 1.f);
    particles_[k] = {{}, {std::cos(angle) * v, std::sin(angle) * v}, 0, lifetime * Random::Range(0.6f, 1.f)};
  }
}

std::size_t ParticleEffect::aliveCount() const {
  std::size_t n = 0;
  for (std::size_t k = 0; k < used_; ++k) n += particles_[k].age < particles_[k].life;
  return n;
}

void ParticleEffect::Update() {
  const float dt = GameTime::deltaTime();
  for (std::size_t k = 0; k < used_; ++k) {
    Particle& p = particles_[k];
    if (p.age >= p.life) continue;
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // A looping effect restarts only when its last particle has expired, so bursts do not overlap.
  if (loop && aliveCount() == 0) Play();
}

void ParticleEffect::Populate(DrawList& list, const Affine2& toCanvas, float alpha) const {
  const Vec2 origin = toCanvas.Apply({0, 0});
  for (std::size_t k = 0; k < used_; ++k) {
    const Particle& p = particles_[k];
    if (p.age >= p.life) continue;
    const float t = p.age / p.life;
    const float s = size * (1 - 0.6f * t);
    DrawItem& d = list.Add();
    d.kind = DrawItem::Kind::Shape;
    d.shape = DrawShape::Circle;
    // Only the origin goes through the transform, so the object's rotation and scale leave the
    // burst unchanged. Half the size is subtracted to keep a shrinking circle centred.
    d.xf = Affine2::Trs(origin + p.position - Vec2{s / 2, s / 2}, 0, {1, 1});
    d.size = {s, s};
    d.color = startColor;
    d.color.a *= alpha * (1 - t);
  }
}

}  // namespace engine
