/*
 * Builds easing curves from keys and samples them. The constructors and factories supply sorted
 * keys; Evaluate holds the end values outside the range, finds the two keys around t and blends
 * them.
 */
#include "tween/AnimationCurve.h"

#include <algorithm>

namespace Zellory {

AnimationCurve::AnimationCurve() : keyList{{0, 0, 0, 0}, {1, 1, 0, 0}} {}

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) {
  for (const Key& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(Key key) {
  // upper_bound puts a key after those with the same time, so equal keys keep their insertion
  // order.
  auto at =
      std::upper_bound(keyList.begin(), keyList.end(), key.time, [](float t, const Key& k) { return t < k.time; });
  keyList.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
  if (keyList.empty()) return 0;
  if (t <= keyList.front().time) return keyList.front().value;
  if (t >= keyList.back().time) return keyList.back().value;
  auto next = std::upper_bound(keyList.begin(), keyList.end(), t, [](float x, const Key& k) { return x < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time, so span scales them to the segment. With the default
  // keys t = 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (3 * s2 - 2 * s3) * b.value +
         (s3 - s2) * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal end slopes turn the cubic into a straight line; equal times take slope 0 instead of
  // dividing by zero.
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0;
  return {{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return {{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}};
}

AnimationCurve AnimationCurve::EaseOutBack(float overshoot, float peakTime) {
  const float rise = (1 + overshoot) / peakTime;
  return {{0, 0, 0, rise}, {peakTime, 1 + overshoot, 0, 0}, {1, 1, 0, 0}};
}

}  // namespace Zellory
