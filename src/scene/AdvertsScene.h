#pragma once
#include "online/HouseAdSettings.h"

namespace Zellory {

class HouseAds;

// The house advert network and what it draws: the banner strip along the bottom of the screen, the
// full-screen interstitial and the rewarded-video panel, on a canvas above everything else.
class AdvertsScene {
 public:
  // The banner's height in canvas units; the game's layout keeps this strip free.
  static constexpr float bannerHeight = 110;
  static HouseAds& Build(const HouseAdSettings& settings);
};

}  // namespace Zellory
