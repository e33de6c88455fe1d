#pragma once
#include "actions/BoosterItem.h"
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

  // The free uses of a booster kept in the preferences store; a new player has one of each.
  static constexpr int startStock = 1;
  static int Stock(BoosterItem booster);
  static void Stock(BoosterItem booster, int value);

  // Adds `changeAmount` (negative for a use), stores the stock and refreshes the badge and label.
  void UpdateBooster(int changeAmount);

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace Zellory
