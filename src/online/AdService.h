#pragma once
#include <memory>
#include <string>

#include "online/Advert.h"
#include "online/RewardBasedVideoAd.h"

namespace Zellory {

enum class AdPosition { Bottom };

// Banner size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  // The adaptive banner for the full width of a portrait screen `widthDp` wide.
  static AdSize FullWidthPortrait(int widthDp) { return {widthDp, widthDp >= 728 ? 90 : 50}; }
};

// The first advert service: banners, interstitials and the service-wide rewarded video. An adapter
// of a real network implements it; the game never names the network.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual std::unique_ptr<Advert> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) = 0;
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

}  // namespace Zellory
