#pragma once
#include <memory>

#include "online/AdListener.h"
#include "online/AdRequest.h"

namespace Zellory {

// One banner or interstitial of the first advert service. A banner shows itself once loaded.
class Advert {
 public:
  virtual ~Advert() = default;
  virtual void SetListener(std::shared_ptr<AdListener> listener) = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

}  // namespace Zellory
