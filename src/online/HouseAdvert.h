#pragma once
#include <memory>
#include <string>

#include "online/Advert.h"
#include "online/HouseAdSettings.h"
#include "online/RewardBasedVideoAd.h"

namespace Zellory {

class HouseAds;

// One advert of the house network: a banner, an interstitial or the rewarded video.
class HouseAdvert : public Advert, public RewardBasedVideoAd {
 public:
  HouseAdvert(HouseAds& network, HouseAdKind kind);
  ~HouseAdvert() override;
  HouseAdvert(const HouseAdvert&) = delete;
  HouseAdvert& operator=(const HouseAdvert&) = delete;

  void SetListener(std::shared_ptr<AdListener> listener) override;
  void LoadAd(const AdRequest& request) override;
  void LoadAd(const AdRequest& request, const std::string& unitId) override;
  bool IsLoaded() const override { return state_ == State::loaded; }
  void Show() override;

  HouseAdKind kind() const { return kind_; }
  // For the network: counts a load down and ends it; a shown advert must be loaded again.
  void Tick(float seconds);
  void Used() { state_ = State::idle; }
  void Report(AdEvent event, const std::string& message = {});
  void Orphan() { network_ = nullptr; }

 private:
  enum class State { idle, loading, loaded };
  HouseAds* network_;
  HouseAdKind kind_;
  std::shared_ptr<AdListener> listener_;
  State state_ = State::idle;
  float remaining_ = 0;
};

}  // namespace Zellory
