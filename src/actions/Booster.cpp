/*
 * Keeps a booster's free uses in the preferences store and mirrors them in `amount` and the
 * widgets. A change re-reads the stored stock instead of trusting `amount`, then stores the result
 * and redraws.
 */
#include "actions/Booster.h"

#include <string>

#include "board/GameController.h"
#include "data/DataLimits.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zellory {

int Booster::Stock(BoosterItem booster) {
  return DataLimits::Clamp(engine::Preferences::GetInt(EnumName(booster), startStock), DataLimits::maxCount);
}

void Booster::Stock(BoosterItem booster, int value) { engine::Preferences::SetInt(EnumName(booster), value); }

void Booster::Start() {
  amount = Stock(item);
  Refresh();
  GameController* game = GameController::instance;
  // Undo starts enabled only when the game already holds a turn to take back.
  if (item == BoosterItem::Undo && game && game->undoBooster)
    game->undoBooster->interactable = game->commandCount() > 0;
}

void Booster::UpdateBooster(int changeAmount) {
  // The stored stock may hold anything; it is capped when read, so the sum cannot overflow.
  amount = DataLimits::Clamp(Stock(item) + changeAmount, DataLimits::maxCount);
  Stock(item, amount);
  Refresh();
}

void Booster::Refresh() {
  if (amountText) amountText->text(std::to_string(amount));
  // Badge and count exclude each other: at 0 the buy badge shows, at 1 the number does.
  if (btnBuy) btnBuy->SetActive(amount <= 0);
  if (amountText) amountText->gameObject().SetActive(amount > 0);
}

}  // namespace Zellory
