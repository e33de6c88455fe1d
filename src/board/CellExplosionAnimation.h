#pragma once
#include "platform/core/Component.h"

namespace engine {
class ParticleEffect;
class SceneObject;
}  // namespace engine

namespace Zellory {

class UITweenRectPosition;

// The blast effect at one position: a flash that shakes, then a burst of particles.
class CellExplosionAnimation : public engine::Component {
 public:
  engine::ParticleEffect* particles = nullptr;
  UITweenRectPosition* trembling = nullptr;
  engine::SceneObject* FX = nullptr;

  void OnTremblingEnd();

 protected:
  void OnEnable() override;

 private:
  bool initialised = false;
};

}  // namespace Zellory
