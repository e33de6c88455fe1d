#pragma once
#include "data/BoosterTable.h"
#include "platform/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Zellory {

// The free uses of one booster, kept in the preferences store, shown as a count or as a buy badge.
class Booster : public engine::Component {
 public:
  BoosterItem item = BoosterItem::Hammer;
  engine::SceneObject* btnBuy = nullptr;
  engine::Text* amountText = nullptr;
  int amount = 0;

  // Adds `changeAmount` (+1 for a gift of the spin wheel), stores the stock and refreshes the badge
  // and label.
  void UpdateBooster(int changeAmount);

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace Zellory
