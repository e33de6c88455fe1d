#pragma once

namespace Zellory {

class UIController;

// The continue window of a lost game: a continue by video or for coins, or the game ends.
class ContinueOffer {
 public:
  explicit ContinueOffer(UIController& owner) : ui(owner) {}

  void ShowContinueForAdsWindow();
  void ContinueForAds();
  void ContunueForCoins();
  void HideContinueForAds();

 private:
  UIController& ui;
};

}  // namespace Zellory
