#pragma once
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

// The best-score label. It shows its scene text until the best score of a saved board is loaded.
class TopScore : public engine::Component {
 public:
  void OnValueChanged();

  bool isUpdated = false;

 protected:
  void Start() override;

 private:
  engine::Text* topScore = nullptr;
};

}  // namespace Zellory
