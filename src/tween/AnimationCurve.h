#pragma once
#include <initializer_list>
#include <vector>

namespace Zellory {

// An easing curve: keys joined by cubic Hermite segments. Outside the key range it holds the value of
// the nearest end key; inside, tangents may make it overshoot.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  // Ease in and out from (0, 0) to (1, 1): 3t^2 - 2t^3.
  AnimationCurve();
  AnimationCurve(std::initializer_list<Key> keys);

  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keyList; }
  // Keys are kept sorted by time.
  void AddKey(Key key);

  static AnimationCurve Linear(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
  static AnimationCurve EaseInOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
  // Rises from 0 past 1 by `overshoot` at `peakTime`, then settles back to 1 at time 1.
  static AnimationCurve EaseOutBack(float overshoot = 0.1f, float peakTime = 0.7f);

 private:
  std::vector<Key> keyList;
};

}  // namespace Zellory
