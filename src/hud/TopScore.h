#pragma once
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

// The best-score label: the board's best when it appears, and the score itself while the player
// beats it.
class TopScore : public engine::Component {
 public:
  void OnValueChanged();

  bool isUpdated = false;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Text* topScore = nullptr;
};

}  // namespace Zellory
