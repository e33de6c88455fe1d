#pragma once
#include <functional>
#include <string>

namespace Zellory {

enum class ShowResult { Failed, Skipped, Finished };

// The second video-advert network, the fallback for rewarded videos. The result callback may run on
// any thread.
class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace Zellory
