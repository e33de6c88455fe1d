#include "actions/Booster.h"

#include <string>

#include "board/GameController.h"
#include "data/DataLimits.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zellory {

void Booster::Start() {
  amount = DataLimits::Clamp(engine::Preferences::GetInt(EnumName(item), 1), DataLimits::maxCount);
  Refresh();
  GameController* game = GameController::instance;
  if (item == BoosterItem::Undo && game && game->undoBooster) game->undoBooster->interactable = !game->commands.empty();
}

void Booster::UpdateBooster(int changeAmount) {
  // The stored stock may hold anything; it is capped first, so the sum cannot overflow.
  const int stock = DataLimits::Clamp(engine::Preferences::GetInt(EnumName(item), 1), DataLimits::maxCount);
  amount = DataLimits::Clamp(stock + changeAmount, DataLimits::maxCount);
  engine::Preferences::SetInt(EnumName(item), amount);
  Refresh();
}

void Booster::Refresh() {
  if (amountText) amountText->text(std::to_string(amount));
  if (btnBuy) btnBuy->SetActive(amount <= 0);
  if (amountText) amountText->gameObject().SetActive(amount > 0);
}

}  // namespace Zellory
