#include "screens/PrivacyPolicy.h"

#include <string_view>

#include "actions/TutorialEntry.h"
#include "platform/storage/Preferences.h"
#include "screens/PanelSlide.h"
#include "screens/ScreenObject.h"
#include "screens/UIController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

namespace {

constexpr std::string_view policyKey = "Policy";

}  // namespace

void PrivacyPolicy::FirstLaunchOffers() {
  if (ui.CurrentState() != State::MAIN_MENU) return;
  if (engine::Preferences::GetInt(policyKey, 0) != 1 && !policyOffered) {
    policyOffered = true;
    ShowPolicyPopup();
  } else if (!TutorialEntry::Offered() && ui.tutorial_menu && !tutorialOffered) {
    // Offered once a run until the player answers it (play or skip); closed, it comes again next launch.
    tutorialOffered = true;
    ui.ShowTutorialMenu();
  }
}

void PrivacyPolicy::StopPolicyPosAnim() {
  ui.tweenPos->OnFinished.Remove(&ui, &UIController::StopPolicyPosAnim);
  if (!slide.InputIsOn()) return;
  ScreenObject::SetActive(ui.policy, false);
  // Opened from the settings panel, the popup returns to it; on the main screen the tutorial offer
  // of a first launch follows.
  if (slide.open()) {
    ui.ShowSettings();
  } else {
    ScreenObject::SetActive(ui.lockImage, false);
    FirstLaunchOffers();
  }
}

void PrivacyPolicy::ShowPolicyPopup() {
  ScreenObject::SetActive(ui.settingsMenu, false);
  slide.SlideIn(ui.policy, &UIController::StopPolicyPosAnim);
}

void PrivacyPolicy::ClosePolicyPopup() { slide.SlideOut(&UIController::StopPolicyPosAnim); }

void PrivacyPolicy::AgreePolicy() {
  engine::Preferences::SetInt(policyKey, 1);
  ClosePolicyPopup();
}

}  // namespace Zellory
