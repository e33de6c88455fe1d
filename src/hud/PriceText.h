#pragma once
#include "data/BoosterTable.h"
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

// A booster's price label (the hammer's, the undo's or the bin's): shows GameData::Price of its
// booster and follows the booster's price event.
class PriceText : public engine::Component {
 public:
  BoosterItem item = BoosterItem::Hammer;

  void onPriceChange();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Text* price = nullptr;
};

}  // namespace Zellory
