#pragma once

namespace Zellory {

class UIController;
class PanelSlide;

// The privacy-policy popup, and what a first launch offers: the policy until it is agreed, then the
// tutorial, once.
class PrivacyPolicy {
 public:
  PrivacyPolicy(UIController& owner, PanelSlide& panelSlide) : ui(owner), slide(panelSlide) {}

  void ShowPolicyPopup();
  void ClosePolicyPopup();
  void AgreePolicy();
  // The slide's completion handler.
  void StopPolicyPosAnim();
  void FirstLaunchOffers();

 private:
  UIController& ui;
  PanelSlide& slide;
  bool policyOffered = false;    // once a run, until agreed
  bool tutorialOffered = false;  // once a run, until answered
};

}  // namespace Zellory
