#pragma once
#include <memory>
#include <string>

#include "online/AdListener.h"
#include "online/AdRequest.h"

namespace Zellory {

// The one rewarded video of the first advert service, shared by every caller.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void SetListener(std::shared_ptr<AdListener> listener) = 0;
  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

}  // namespace Zellory
