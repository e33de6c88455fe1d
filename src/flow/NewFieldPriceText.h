#pragma once
#include "data/GameConfig.h"
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

// The price label of a new field.
class NewFieldPriceText : public engine::Component {
 public:
  engine::Text* price = nullptr;

 protected:
  void OnEnable() override;

 private:
  int _price = GameConfig::openNewFieldPrice;
};

}  // namespace Zellory
