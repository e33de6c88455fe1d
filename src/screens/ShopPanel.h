#pragma once

namespace Zellory {

class UIController;
class PanelSlide;
class Popups;

// The shop: a base panel that sends the game back where it was opened from and reopens the booster
// popup it interrupted.
class ShopPanel {
 public:
  ShopPanel(UIController& owner, PanelSlide& panelSlide, Popups& popupSet)
      : ui(owner), slide(panelSlide), popups(popupSet) {}

  void ShowShop();
  void HideShop();
  // The slide's completion handler.
  void StopShopAnim();
  void PlayVideo();

 private:
  UIController& ui;
  PanelSlide& slide;
  Popups& popups;
};

}  // namespace Zellory
