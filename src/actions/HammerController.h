#pragma once
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace Zellory {

class UITweenColor;

// A marker over one occupied cell while the hammer is armed; pressing it removes that cell.
class HammerController : public engine::Component {
 public:
  int i = 0;
  int j = 0;
  UITweenColor* onTweenColor = nullptr;
  engine::Template smash;  // the burst where a smashed cell stood, removed after smashSeconds
  float smashSeconds = 1;

  void ClearCell();
  void StopTween();

 protected:
  void OnEnable() override;
};

}  // namespace Zellory
