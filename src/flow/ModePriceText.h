#pragma once
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

// The price label of a mode; every mode is free.
class ModePriceText : public engine::Component {
 public:
  engine::Text* price = nullptr;

 protected:
  void OnEnable() override;

 private:
  int _price = 0;
};

}  // namespace Zellory
