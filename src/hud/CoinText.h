#pragma once
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

class UITweenPosition;

// The floating "+ n" label of a coin gain; it hides itself when its flight ends.
class CoinText : public engine::Component {
 public:
  UITweenPosition* positionTween = nullptr;
  engine::Text* coinsText = nullptr;

  void CoinUpFinished();

 protected:
  void OnEnable() override;
};

}  // namespace Zellory
