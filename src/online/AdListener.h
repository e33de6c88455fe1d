#pragma once
#include <string>

#include "online/AdEvent.h"

namespace Zellory {

// Receives the callbacks of one advert. A network may call it on any thread.
class AdListener {
 public:
  virtual ~AdListener() = default;
  // `message` is the network's text for FailedToLoad, empty otherwise.
  virtual void OnAdEvent(AdEvent event, const std::string& message) = 0;
};

}  // namespace Zellory
