/*
 * Shows one booster's stored stock; UpdateBooster only writes the store and leaves the redraw to
 * the listener added in Start.
 */
#include "actions/Booster.h"

#include <string>

#include "board/GameController.h"
#include "data/DataLimits.h"
#include "data/GameData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zellory {

void Booster::Start() {
  Refresh();
  GameData::onStockChanged.Add(this, [this](BoosterItem changed) {
    if (changed == item) Refresh();
  });
  GameController* game = GameController::instance;
  // Set once here from the turns that can be undone; later stock changes do not touch it.
  if (item == BoosterItem::Undo && game && game->undoBooster)
    game->undoBooster->interactable = game->commandCount() > 0;
}

// The stored stock may hold anything; it is capped when read, so the sum cannot overflow.
void Booster::UpdateBooster(int changeAmount) {
  GameData::Stock(item, DataLimits::Clamp(GameData::Stock(item) + changeAmount, DataLimits::maxCount));
}

// A stock of 3 shows the label "3" without the buy badge; 0 or less shows the badge alone.
void Booster::Refresh() {
  amount = GameData::Stock(item);
  if (amountText) amountText->text(std::to_string(amount));
  if (btnBuy) btnBuy->SetActive(amount <= 0);
  if (amountText) amountText->gameObject().SetActive(amount > 0);
}

}  // namespace Zellory
