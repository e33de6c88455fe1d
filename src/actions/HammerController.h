#pragma once
#include "platform/core/Component.h"

namespace Zellory {

class UITweenColor;

// A marker over one occupied cell while the hammer is armed; pressing it removes that cell.
class HammerController : public engine::Component {
 public:
  int i = 0;
  int j = 0;
  UITweenColor* onTweenColor = nullptr;

  void ClearCell();
  void StopTween();

 protected:
  void OnEnable() override;
};

}  // namespace Zellory
