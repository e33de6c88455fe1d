#pragma once
#include <cstdint>
#include <utility>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "tween/AnimationCurve.h"

namespace Zellory {

// Drives one eased progress value from 0 to 1 over `duration` and hands it to the subclass, which maps
// it onto a property. A forward pass goes from `from` to `to`, a reverse pass from `to` to `from`;
// progress always runs 0 to 1, only the ends swap.
class UITweenBase : public engine::Component {
 public:
  enum class PlayMode : std::uint8_t { ONCE = 0, LOOP = 1, PING_PONG = 2 };
  enum class BeginPlay : std::uint8_t { ON_CALL = 0, ON_ENABLE_FORWARD = 1, ON_ENABLE_REVERSE = 2 };
  enum class OnDisableAction : std::uint8_t { NONE = 0, RESET_TO_BEGINNING = 1, RESET_TO_END = 2 };
  using OnEventDelegate = engine::CallbackList<void(), UITweenBase>;

  // Raised when a ONCE pass ends; LOOP and PING_PONG passes never raise it.
  OnEventDelegate OnFinished;
  PlayMode playMode = PlayMode::ONCE;
  BeginPlay beginPlay = BeginPlay::ON_CALL;
  OnDisableAction onDisableAction = OnDisableAction::NONE;
  float delay = 0;     // seconds before every pass
  float duration = 1;  // seconds of one pass
  AnimationCurve curve;
  bool autoClearCallbacks = true;

  virtual void Init();
  // A play on an inactive object shows the start end, activates the object and plays once it is active.
  // An immediate ONCE play only shows the start end of the given direction.
  virtual void Play(bool playForward, bool immd = false);
  virtual void ApplyValue() {}
  virtual void PlayForward(bool immd = false) { Play(true, immd); }
  virtual void PlayReverse(bool immd = false) { Play(false, immd); }

  // Before a play whose end matters: no clearing after a pass, and `handler` as the only listener
  // (the handler removes itself when it runs).
  template <class C>
  void OnlyOnFinished(C* owner, void (C::*handler)()) {
    ClearOnFinished();
    OnFinished.Add(owner, handler);
  }
  // Before a play whose end does not matter: no listener left from an earlier play.
  void ClearOnFinished() {
    autoClearCallbacks = false;
    OnFinished.Clear();
  }

  bool isPlaying() const { return _isPlaying; }
  void Disable() { enabled(false); }
  // Ends every routine of the tween and shows the start of the current direction; raises nothing.
  void Stop();
  // For a ONCE tween: shows `from` (true) or `to` (false) without animating.
  void Reset(bool toBeginning) { Play(toBeginning, true); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  float ClampedValue() const;
  // The two ends in the order of the current direction.
  template <class T>
  std::pair<T, T> Ends(const T& from, const T& to) const {
    return _playForward ? std::pair<T, T>{from, to} : std::pair<T, T>{to, from};
  }

  float _value = 0;
  bool _playForward = true;

 private:
  engine::Routine Evaluate();

  double _startTime = 0;
  bool _inited = false;
  bool _immediate = false;
  bool _playOnEnable = false;
  bool _isPlaying = false;
  engine::RoutineHandle pass;
};

}  // namespace Zellory
