#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

class UITweenRectPosition;

// The combo banner: a cheer picked at random, shown while its tween runs.
class ComboText : public engine::Component {
 public:
  std::vector<std::string> textCombos;  // string ids of the cheers
  engine::Text* comboText = nullptr;
  UITweenRectPosition* tweenPosition = nullptr;

  void StopAnim();

 protected:
  void OnEnable() override;
};

}  // namespace Zellory
