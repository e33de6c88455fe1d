/*
 * Connects a component to its scene and to the current routine scheduler. Switching it on hands it
 * to the scene for activation, while switching it off takes it out of the live list here and then
 * runs OnDisable. On an inactive object only the flag changes.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

std::string_view Component::name() const { return object_ ? std::string_view(object_->name()) : std::string_view{}; }

void Component::enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Scene& scene = object_->scene();
  if (on && object_->activeInHierarchy())
    scene.Activate(*this);
  else if (!on && live_) {
    // Switching a component off keeps its routines (only deactivating the object stops them).
    live_ = false;
    // Leaves a hole instead of erasing, so the liveIndex_ of other components stays valid;
    // liveHoles_ counts the holes.
    scene.live_[liveIndex_] = nullptr;
    ++scene.liveHoles_;
    try {
      OnDisable();
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in OnDisable of '") + object_->name() + "': " + e.what());
    }
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Current().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(this); }

}  // namespace engine
