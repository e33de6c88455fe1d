#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/Routine.h"
#include "platform/core/TimedCalls.h"

namespace engine {

class SceneObject;
class Transform;

// A piece of behaviour attached to a scene object. The engine calls, in this order:
//   Awake      once, when the component is created (after the whole template copy is built);
//   OnEnable   on every activation (object active in the hierarchy and component enabled);
//   Start      once, after the first OnEnable and before the first Update;
//   Update     every frame while active;
//   OnDisable  on every deactivation;
//   OnDestroy  once, when the object is destroyed.
// Routines and timed calls belong to the component: routines stop when its object is deactivated,
// both end when it is destroyed.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  std::string_view name() const;

  bool enabled() const { return enabled_; }
  void enabled(bool on);
  // Active: enabled, and the object is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component and runs it at once up to its first wait.
  // On an inactive object nothing starts and an error is logged.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls one of this component's own operations after `delay` seconds of game time.
  template <class C>
  void Invoke(void (C::*operation)(), float delay) {
    static_assert(std::is_base_of_v<Component, C>, "Invoke takes an operation of a component");
    TimedCalls::Current().Add(this, operation, delay);
  }
  template <class C>
  void CancelInvoke(void (C::*operation)()) {
    TimedCalls::Current().Cancel(this, operation);
  }
  void CancelInvoke() { TimedCalls::Current().CancelAll(this); }
  template <class C>
  bool IsInvoking(void (C::*operation)()) const {
    return TimedCalls::Current().Pending(this, operation);
  }

  // What the interface drawing needs to know of a component without a dynamic cast each frame.
  enum class DrawRole : std::uint8_t { None, Canvas, Graphic, Group, Particles };
  DrawRole drawRole() const { return drawRole_; }

  // Application lifecycle, delivered to every active component.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  explicit Component(DrawRole role) : drawRole_(role) {}

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::size_t liveIndex_ = 0;
  DrawRole drawRole_ = DrawRole::None;
};

}  // namespace engine

#include "platform/core/SceneObject.h"

template <class T>
T* engine::Component::GetComponent() const {
  return object_->GetComponent<T>();
}
