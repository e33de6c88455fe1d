#pragma once
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {
class Graphic;
}

namespace Zellory {

// Shows whether the player can pay for a control: its face takes `unaffordable` while the coins are
// fewer than the price. The control keeps working; a purchase without the coins opens the shop.
class AffordableLook : public engine::Component {
 public:
  std::function<int()> price;
  engine::Graphic* face = nullptr;
  engine::Color affordable = engine::Color::White();
  engine::Color unaffordable = engine::Color::White();

  void Refresh();

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace Zellory
