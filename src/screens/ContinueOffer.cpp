/*
 * Handles the choices in the popup that offers to continue a lost game: pay with coins, watch a
 * video or give up.
 */
#include "screens/ContinueOffer.h"

#include <optional>
#include <utility>

#include "data/GameConfig.h"
#include "data/Spend.h"
#include "flow/GameManager.h"
#include "online/CommonLib.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"

namespace Zellory {

void ContinueOffer::ShowContinueForAdsWindow() {
  ScreenObject::SetActive(ui.adsButton, false);
  ScreenObject::SetActive(ui.coinsButton, true);
  ui.Show(ui.continueForAds);
}

void ContinueOffer::HideContinueForAds() {
  ui.Hide();
  GameManager::instance->stateMachine.SetTrigger(Trigger::Lose);
}

void ContinueOffer::ContinueForAds() {
  // Without the library the popup stays open.
  if (!CommonLib::_instance) return;
  CommonLib::_instance->PlayVideo("rewardedVideo");
  ui.Hide();
}

// Short of coins, nothing is paid and the shop opens (OnCoinsNotEnough).
void ContinueOffer::ContunueForCoins() {
  std::optional<Spend> paid = Spend::ForCoins(GameConfig::continueForCoinsPrice);
  // The popup closes only once the coins are paid; the payment itself is then handed over to
  // SecondChance.
  if (!paid) return;
  ui.Hide();
  GameManager::instance->SecondChance(std::move(paid));
}

}  // namespace Zellory
