#pragma once
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

// The coin balance label.
class Coins : public engine::Component {
 public:
  void OnCoinsChanged();

 protected:
  void Start() override;

 private:
  engine::Text* coins = nullptr;
};

}  // namespace Zellory
