#pragma once
#include "data/GameData.h"
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

// A booster price label: shows one price of the player data and follows its change event.
class PriceText : public engine::Component {
 public:
  void onPriceChange();

 protected:
  PriceText(int (*source)(), GameData::Event& event) : priceOf(source), changed(event) {}

  void OnEnable() override;
  void Start() override;

 private:
  engine::Text* price = nullptr;
  int (*priceOf)();
  GameData::Event& changed;
};

}  // namespace Zellory
