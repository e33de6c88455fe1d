#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/AdService.h"
#include "online/HouseAdSettings.h"
#include "online/JobThread.h"
#include "online/VideoAdNetwork.h"
#include "platform/core/Component.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace Zellory {

class HouseAdvert;

// Our own stand-in for both advert networks: it serves house adverts that the game draws itself (a
// banner strip, a full-screen interstitial and a rewarded video with a countdown), loads them after a
// latency, fills or fails as its settings say, and reports like a real network, from a worker thread.
class HouseAds : public engine::Component, public AdService, public VideoAdNetwork {
 public:
  HouseAds();
  ~HouseAds() override;

  HouseAdSettings settings;

  // Scene objects, set when the scene is built.
  engine::SceneObject* banner = nullptr;
  engine::SceneObject* interstitialPanel = nullptr;
  engine::Text* interstitialCountdown = nullptr;
  engine::SceneObject* interstitialClose = nullptr;
  engine::SceneObject* videoPanel = nullptr;
  engine::Text* videoCountdown = nullptr;
  engine::SceneObject* videoProgress = nullptr;  // a bar that grows from the left
  float videoProgressWidth = 0;
  engine::Text* videoCloseLabel = nullptr;

  std::unique_ptr<Advert> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;

  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) override;

  // The player's close controls.
  void CloseInterstitial();
  void CloseVideo();

  // Changes the settings during a run; adverts of a kind that no longer fills expire, as stale adverts
  // do. Returns the reason when the text does not read.
  std::optional<std::string> Configure(std::string_view text);

  // "interstitial", "video", "plexo" or "none".
  std::string_view OnScreen() const;
  bool BannerShown() const;

  // For the adverts.
  void Register(HouseAdvert& advert);
  void Forget(HouseAdvert& advert);
  void Present(HouseAdvert& advert);
  void ShowBanner();
  void Deliver(std::function<void()> callback);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Screen { none, interstitial, video, plexo };
  void Open(Screen screen);
  void Dismiss();
  void Refresh();

  std::unique_ptr<JobThread> worker_;
  std::vector<HouseAdvert*> adverts_;
  std::unique_ptr<HouseAdvert> video_;
  HouseAdvert* shown_ = nullptr;  // the advert of the first service on screen
  Screen screen_ = Screen::none;
  float elapsed_ = 0;
  bool watched_ = false;
  std::optional<int> shownSecondsLeft_;  // what the video's texts show; -1 once watched
  // The second network: ready after a load, one placement at a time.
  bool plexoLoading_ = false, plexoReady_ = false;
  float plexoRemaining_ = 0;
  std::function<void(ShowResult)> plexoResult_;
};

}  // namespace Zellory
