/*
 * Runs the clock of a tween. Play records the direction and starts the Evaluate routine, which
 * writes _value each frame and calls the subclass's ApplyValue. On an inactive object Play leaves
 * _playOnEnable set, and OnEnable resumes from it. At the end of a pass Evaluate either calls Play
 * again or raises OnFinished.
 */
#include "tween/UITweenBase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

void UITweenBase::Init() { _inited = true; }

void UITweenBase::Play(bool playForward, bool immd) {
  _playForward = playForward;
  _immediate = immd;
  engine::SceneObject& object = gameObject();
  if (object.activeInHierarchy() || immd) {
    _playOnEnable = false;
    _isPlaying = true;
    if (immd && playMode == PlayMode::ONCE) {
      // A pass already running is left alone and goes on from its own clock.
      _value = 0;
      ApplyValue();
      return;
    }
    // One pass at a time may write _value, so the running one ends first.
    StopRoutine(pass);
    pass = {};
    // No routine runs on an inactive object (an immediate looping reset at deactivation).
    if (object.activeInHierarchy()) pass = StartRoutine(Evaluate());
    return;
  }
  _value = playForward ? 0.f : 1.f;
  ApplyValue();
  // Set before activation, so that an OnEnable run by SetActive finds the request.
  _playOnEnable = true;
  object.SetActive(true);
}

void UITweenBase::Stop() {
  StopAllRoutines();
  pass = {};
  _isPlaying = false;
  _value = 0;
  ApplyValue();
}

void UITweenBase::OnEnable() {
  Init();
  switch (beginPlay) {
    case BeginPlay::ON_ENABLE_REVERSE:
      PlayReverse(false);
      break;
    case BeginPlay::ON_ENABLE_FORWARD:
      PlayForward(false);
      break;
    case BeginPlay::ON_CALL:
      if (_playOnEnable) Play(_playForward, _immediate);
      break;
  }
}

void UITweenBase::OnDisable() {
  switch (onDisableAction) {
    case OnDisableAction::RESET_TO_END:
      // A reverse pass starts at `to`, so its progress 0 shows the end.
      Play(false, true);
      break;
    case OnDisableAction::RESET_TO_BEGINNING:
      Play(true, true);
      break;
    case OnDisableAction::NONE:
      break;
  }
}

float UITweenBase::ClampedValue() const { return std::clamp(_value, 0.f, 1.f); }

engine::Routine UITweenBase::Evaluate() {
  if (std::abs(delay) > 1e-5f) co_await engine::WaitForSeconds(delay);
  _startTime = engine::GameTime::time();
  const double length = std::max(duration, 0.f);
  double elapsed = 0;
  while (elapsed <= length) {
    // The loop tests the previous frame's elapsed time, so the first frame beyond the duration is
    // still applied: with length 1, a step from 0.99 to 1.01 shows the curve's last key value.
    elapsed = engine::GameTime::time() - _startTime;
    _value = curve.Evaluate(length > 0 ? float(elapsed / length) : 1.f);
    ApplyValue();
    co_await engine::NextFrame();
  }
  switch (playMode) {
    case PlayMode::PING_PONG:
      Play(!_playForward, false);
      break;
    case PlayMode::LOOP:
      Play(_playForward, false);
      break;
    case PlayMode::ONCE:
      OnFinished.Raise();
      if (autoClearCallbacks) OnFinished.Clear();
      break;
  }
}

}  // namespace Zellory
