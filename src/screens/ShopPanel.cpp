/*
 * Slides the shop panel in and out. ShowShop and HideShop set the slide's open flag and start the
 * movement; StopShopAnim runs when it finishes and does the closing work only if the flag is off,
 * so a slide in leaves the shop up.
 */
#include "screens/ShopPanel.h"

#include "flow/GameManager.h"
#include "online/CommonLib.h"
#include "platform/core/SceneObject.h"
#include "screens/PanelSlide.h"
#include "screens/Popups.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

void ShopPanel::StopShopAnim() {
  ui.tweenPos->OnFinished.Remove(&ui, &UIController::StopShopAnim);
  if (slide.open()) return;
  ScreenObject::SetActive(ui.shop, false);
  // An active main screen picks the way back to the menu, otherwise the way back into the game.
  if (ScreenObject::IsActive(ui.mainScreen))
    GameManager::instance->HideShop();
  else
    GameManager::instance->HideShopInGame();
  // The lock goes unless a booster popup was reopened.
  if (!popups.ReopenBooster()) ScreenObject::SetActive(ui.lockImage, false);
}

void ShopPanel::ShowShop() {
  if (!GameManager::instance->Shop()) return;
  slide.open(true);
  ScreenObject::SetActive(ui.lockImage, true);
  slide.InputOn(false);
  ScreenObject::SetActive(ui.shop, true);
  ScreenObject::SetActive(ui.hammerBonus, false);
  ScreenObject::SetActive(ui.undoBonus, false);
  ScreenObject::SetActive(ui.binBonus, false);
  slide.Play(true, &UIController::StopShopAnim);
}

void ShopPanel::HideShop() {
  slide.open(false);
  slide.SlideOut(&UIController::StopShopAnim);
}

void ShopPanel::PlayVideo() {
  if (CommonLib::_instance) CommonLib::_instance->PlayVideo("rewardedVideo");
}

}  // namespace Zellory
