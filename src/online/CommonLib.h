#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/SeedTicket.h"
#include "online/AdEvent.h"
#include "online/AdRequest.h"
#include "online/Advert.h"
#include "online/OnlineSettings.h"
#include "online/UserInfo.h"
#include "online/VideoAdNetwork.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"

namespace Zellory {

class AdListener;
class AdService;
class GameThreadQueue;
class RewardBasedVideoAd;

// The game's one link to its outside services: it counts the launches, tunes input and frame rate,
// keeps a banner, an interstitial and a rewarded video loading, falls back to the second network
// for videos, and grants a watched video's reward by the state of the game. Advert callbacks reach it
// on the game thread, in the frame after the network reported them. For the leaderboard it creates
// the account, posts the best score and fetches top lists, each a routine that waits frame by frame
// for its request.
class CommonLib : public engine::Component {
 public:
  static inline CommonLib* _instance = nullptr;

  // Raised when a watched rewarded video has earned its reward; the game grants it by its state
  // (the game manager coins or a continue, the spin wheel a spin).
  static inline engine::CallbackList<void(), CommonLib> onVideoRewarded;

  std::string appId = "Zellory";
  int limit = 100;  // rows per top list
  std::vector<UserInfo> userInfoList;
  OnlineSettings settings;
  // A request that has not ended after this long fails like one that got no answer.
  float requestTimeLimit = 10;

  engine::Routine CreateUser(std::string username);
  // Posts a game's score with its record (GameRecord::Text) and its seed's ticket, when it has them:
  // the service stores only scores that its replay of the record reaches.
  engine::Routine UpdateHighscore(int HighScore, std::string record = {}, std::optional<SeedTicket> ticket = {});
  // Fetches a seed ticket for the next game unless one is held or being fetched; a failure tries
  // again after a while.
  void FetchSeed();
  engine::Routine GetTopUser(std::string coutry = "", std::string type = "all");

  // Requests sent and not yet ended.
  int requestsInFlight() const { return inFlight_; }
  // The last request got no answer or no well-formed success (an error status, a redirect, an answer
  // of another shape), or no service is set: the leaderboard shows an offline row over the last list.
  bool offline() const { return !settings.Configured() || lastFailed_; }

  static constexpr const char* memberIdKey = "member_id";
  static constexpr const char* usernameKey = "username";

  // Settings. The interface language of this launch: the stored choice, else the system's.
  std::string language;
  std::string packageName = "com.vantorelle.zellory";
  std::string bannerID = "house-banner";
  std::string fullID = "house-interstitial";
  std::string videoID;
  std::string plexoAds;
  // The advert networks, set when the scene is built; either may be absent.
  AdService* adService = nullptr;
  VideoAdNetwork* secondNetwork = nullptr;

  void PlayVideo(const std::string& placeID = "rewardedVideo");
  bool isVideoAvailable(const std::string& placeID = "rewardedVideo") const;
  void ShowInterstitial();
  void ShowRewardBasedVideo();
  void ShowPlexoAd(const std::string& placeID = "rewardedVideo");
  void CompleteWatchVideo();
  void AddCoin(int addedCoin);
  void SendEvent(std::string_view label);
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  static AdRequest CreateAdRequest();
  static bool IsInternetConnection();
  void AdCallbackhandler(ShowResult result);

  int countGame() const { return countGame_; }  // launches, this one included
  bool isPlayingVideo() const { return _isPlayingVideo; }
  bool hasReward() const { return _hasReward; }
  bool hasPlayedVideo() const { return _hasPlayedVideo; }
  bool isInterstitialopen() const { return _isInterstitialopen; }
  // An advert covers the screen: the game leaves the back key to it.
  bool advertOnScreen() const { return _isPlayingVideo || _isInterstitialopen || plexoOnScreen; }
  const std::string& currentLanguage() const { return language; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::HttpRequest Request(engine::HttpMethod method, const std::string& path, std::string body = "") const;
  std::shared_ptr<const engine::HttpResponse> Send(engine::HttpRequest request);
  // What went wrong with a request; empty for a success status (2xx).
  static std::string FailureOf(const engine::HttpResponse& response);
  // True when the request got a success status (2xx); otherwise notes the failure.
  bool Succeeded(const engine::HttpResponse& response, const char* what);
  // Notes a failure, logged once until the link works again or fails otherwise; returns false.
  bool Failed(const std::string& why);
  void Answered();  // a well-formed success

  void HandleBanner(AdEvent event, const std::string& message);
  void HandleInterstitial(AdEvent event, const std::string& message);
  void HandleRewardBasedVideo(AdEvent event, const std::string& message);
  std::shared_ptr<AdListener> OnGameThread(void (CommonLib::*handler)(AdEvent, const std::string&));
  void SealHandOver();

  engine::Routine RequestSeed();

  int inFlight_ = 0;
  int seedsFetching_ = 0;
  std::string seedFailure_;  // the last seed request's, logged once
  bool lastFailed_ = false;
  std::string lastFailure_;
  int countGame_ = 0;
  bool _isPlayingVideo = false;
  bool _hasReward = false;
  bool _hasPlayedVideo = false;
  bool _isInterstitialopen = false;
  bool plexoOnScreen = false;
  std::unique_ptr<Advert> bannerView;
  std::unique_ptr<Advert> interstitial;
  RewardBasedVideoAd* rewardBasedVideo = nullptr;
  std::shared_ptr<GameThreadQueue> handOver;
};

}  // namespace Zellory
