#pragma once
#include "platform/core/Component.h"
#include "spin/Item.h"

namespace engine {
class Text;
}

namespace Zellory {

// One segment of the wheel: what it gives and the amount written on it.
class GiftItem : public engine::Component {
 public:
  int count = 1;
  Item _item = Item::coin;
  engine::Text* counter = nullptr;

 protected:
  void Start() override;
};

}  // namespace Zellory
