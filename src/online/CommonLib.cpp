/*
 * Runs adverts and leaderboard traffic from one surviving component. Awake claims the instance and
 * creates the hand-over queue; Start then subscribes the frame-end seal, requests the adverts and
 * fetches a first seed ticket. Advert events travel from a listener into that queue, are sealed at
 * frame end, and reach the Handle methods when Update runs them. Both video networks end in
 * CompleteWatchVideo, which turns the reward flag into one event. Leaderboard routines build a
 * request, wait for its response frame by frame, and record the outcome through Failed or
 * Answered, which the offline state is read from.
 */
#include "online/CommonLib.h"

#include <algorithm>
#include <cmath>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "online/AdService.h"
#include "online/AnalyticsController.h"
#include "online/AnalyticsEvents.h"
#include "online/GameThreadAdListener.h"
#include "online/GameThreadQueue.h"
#include "online/LiveCount.h"
#include "online/Parse.h"
#include "online/RewardBasedVideoAd.h"
#include "online/Tools.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/net/UrlEncoding.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"

namespace Zellory {
namespace {

constexpr int framesPerSecond = 60;
// After a failed fetch of a seed ticket; games meanwhile start with seeds of their own.
constexpr float seedRetrySeconds = 30;

}  // namespace

// The first component to wake keeps the instance. A later one destroys its own object and returns
// before the launch is counted, so a second copy in a scene doesn't raise the count, and its
// handOver stays null.
void CommonLib::Awake() {
  if (_instance) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  // With nothing stored the default 0 makes the first launch number 1.
  countGame_ = engine::Preferences::GetInt("CountGame", 0) + 1;
  engine::Preferences::SetInt("CountGame", countGame_);
  _instance = this;
  handOver = std::make_shared<GameThreadQueue>();
}

void CommonLib::OnDestroy() {
  // A destroyed duplicate also gets here; without this check it would clear the surviving
  // component's instance and drop its spare seed.
  if (_instance != this) return;
  _instance = nullptr;
  SeedTicket::DropSpare();
  bannerView.reset();
  interstitial.reset();
}

void CommonLib::Start() {
  if (_instance != this) return;
  engine::Input::multiTouchEnabled(false);
  engine::EventSystem& events = engine::Engine::Current().events();
  const float t = events.dragThreshold();
  // Scales the drag threshold with pixel density, taking 160 dpi as the base, and never lowers it.
  // A threshold of 10 becomes 20 at 320 dpi; at 120 dpi the result is 7, so 10 stays.
  events.dragThreshold(std::max(t, std::trunc(engine::Screen::dpi() * t / 160.f)));
  engine::Screen::targetFrameRate(framesPerSecond);
  engine::Engine::onFrameEnd.Add(this, &CommonLib::SealHandOver);
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
  if (secondNetwork) secondNetwork->Initialize(plexoAds);
  // Subscribed before the first fetch, so that taking a ticket starts the fetch of its successor.
  SeedTicket::onTaken.Add(this, &CommonLib::FetchSeed);
  FetchSeed();
}

// Callbacks that arrived during a frame are sealed when it ends and run in the next one.
void CommonLib::SealHandOver() { handOver->Seal(); }

void CommonLib::Update() {
  // handOver is null in a duplicate that Awake turned away, hence the check before asking for
  // sealed work.
  if (handOver && handOver->HasSealed()) handOver->RunSealed();
}

// Wraps a member handler as a listener that may be called on any thread. The listener shares
// ownership of the queue but holds this component only as a plain pointer; the handler itself runs
// from Update.
std::shared_ptr<AdListener> CommonLib::OnGameThread(void (CommonLib::*handler)(AdEvent, const std::string&)) {
  return std::make_shared<GameThreadAdListener>(
      handOver, [this, handler](AdEvent event, const std::string& message) { (this->*handler)(event, message); });
}

AdRequest CommonLib::CreateAdRequest() {
  AdRequest request;
  request.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
  request.keywords = {"game"};
  request.gender = AdGender::Female;
  request.birthYear = 2005;
  request.birthMonth = 1;
  request.birthDay = 1;
  request.childDirected = false;
  request.extras = {{"color_bg", "9B30FF"}};
  return request;
}

bool CommonLib::IsInternetConnection() { return Tools::isOnline(); }

// --- Banner ---

void CommonLib::RequestBanner() {
  if (!adService) return;
  const float dpi = std::max(1.f, engine::Screen::dpi());
  // Converts the shorter screen side from pixels to density-independent pixels, so landscape gives
  // the same width as portrait. 1080 pixels at 480 dpi make 360, which gets a banner 50 high; from
  // 728 on it is 90. The floor of 1 on dpi keeps a reported 0 from dividing by zero.
  const int widthDp = int(float(std::min(engine::Screen::width(), engine::Screen::height())) * 160.f / dpi);
  bannerView = adService->CreateBanner(bannerID, AdSize::FullWidthPortrait(widthDp), AdPosition::Bottom);
  if (!bannerView) return;
  // The listener goes in before the load starts, so an answer that comes at once still has a
  // receiver.
  bannerView->SetListener(OnGameThread(&CommonLib::HandleBanner));
  bannerView->LoadAd(CreateAdRequest());
}

void CommonLib::HandleBanner(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      engine::Log::Info("HandleAdLoaded event received");
      break;
    case AdEvent::FailedToLoad:
      engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
      break;
    case AdEvent::Opened:
      engine::Log::Info("HandleAdOpened event received");
      break;
    case AdEvent::Closed:
      engine::Log::Info("HandleAdClosed event received");
      break;
    case AdEvent::LeftApplication:
      engine::Log::Info("HandleAdLeftApplication event received");
      break;
    case AdEvent::Started:
    case AdEvent::Rewarded:
      break;
  }
}

// --- Interstitial ---

void CommonLib::RequestInterstitial() {
  if (!adService) return;
  interstitial = adService->CreateInterstitial(fullID);
  if (!interstitial) return;
  interstitial->SetListener(OnGameThread(&CommonLib::HandleInterstitial));
  interstitial->LoadAd(CreateAdRequest());
}

void CommonLib::HandleInterstitial(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      engine::Log::Info("HandleInterstitialLoaded event received");
      break;
    case AdEvent::FailedToLoad:
      engine::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
      break;
    case AdEvent::Opened:
      _isInterstitialopen = true;
      break;
    case AdEvent::Closed:
      _isInterstitialopen = false;
      // This replaces the advert that has just closed. That destroys the old object, which is
      // possible here because the handler runs from the queue in a later frame, not inside the
      // advert's own callback.
      RequestInterstitial();
      break;
    case AdEvent::LeftApplication:
      engine::Log::Info("HandleInterstitialLeftApplication event received");
      break;
    case AdEvent::Started:
    case AdEvent::Rewarded:
      break;
  }
}

// The occasion right after a rewarded video shows nothing.
void CommonLib::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded() && !_hasPlayedVideo) interstitial->Show();
  // Cleared whether or not anything was shown, so one video holds back a single call and the next
  // may show again.
  _hasPlayedVideo = false;
}

// --- Rewarded video ---

void CommonLib::RequestRewardBasedVideo() {
  if (!adService) return;
  // The service owns this object and hands out the same kind of reference on each request, so only
  // a plain pointer is kept, unlike the banner and the interstitial.
  rewardBasedVideo = &adService->RewardBasedVideo();
  rewardBasedVideo->SetListener(OnGameThread(&CommonLib::HandleRewardBasedVideo));
  rewardBasedVideo->LoadAd(CreateAdRequest(), videoID);
}

// Started marks the video as playing, Rewarded only sets a flag, and Closed does the granting. A
// reward is therefore raised once the video has left the screen, and a video closed early raises
// none.
void CommonLib::HandleRewardBasedVideo(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      engine::Log::Info("HandleRewardBasedVideoLoaded event received");
      break;
    case AdEvent::FailedToLoad:
      engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
      break;
    case AdEvent::Opened:
      engine::Log::Info("HandleRewardBasedVideoOpened event received");
      break;
    case AdEvent::Started:
      _hasPlayedVideo = true;
      _isPlayingVideo = true;
      SendEvent(AnalyticsEvents::watchVideoStarted);
      break;
    case AdEvent::Rewarded:
      _hasReward = true;
      SendEvent(AnalyticsEvents::watchVideoHandleReward);
      break;
    case AdEvent::Closed:
      engine::Log::Info("HandleRewardBasedVideoClosed event received");
      // A close with no Started before it, or a second close, ends here and neither grants a
      // reward nor loads another video.
      if (!_isPlayingVideo) break;
      _isPlayingVideo = false;
      SendEvent(AnalyticsEvents::watchVideoClosed);
      // The finished video is settled before the next one is requested, so its reward flag is used
      // up before the new load begins.
      CompleteWatchVideo();
      RequestRewardBasedVideo();
      break;
    case AdEvent::LeftApplication:
      engine::Log::Info("HandleRewardBasedVideoLeftApplication event received");
      break;
  }
}

bool CommonLib::isVideoAvailable(const std::string& placeID) const {
  return (secondNetwork && secondNetwork->IsReady(placeID)) || (rewardBasedVideo && rewardBasedVideo->IsLoaded());
}

// The first service has priority and the second network is the fallback. When neither is ready the
// call does nothing, so callers can ask isVideoAvailable first.
void CommonLib::PlayVideo(const std::string& placeID) {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded())
    ShowRewardBasedVideo();
  else if (secondNetwork && secondNetwork->IsReady(placeID))
    ShowPlexoAd(placeID);
}

void CommonLib::ShowRewardBasedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded())
    rewardBasedVideo->Show();
  else
    engine::Log::Info("Reward based video ad is not ready yet");
}

void CommonLib::ShowPlexoAd(const std::string& placeID) {
  if (!secondNetwork || !secondNetwork->IsReady(placeID)) return;
  SendEvent(AnalyticsEvents::watchPlexoStarted);
  // The callback holds the queue weakly: a result that comes after the queue is gone is dropped.
  // Otherwise the result is posted and handled on the game thread, like the events of the first
  // service.
  std::weak_ptr<GameThreadQueue> queue = handOver;
  secondNetwork->Show(placeID, [this, queue](ShowResult result) {
    if (auto q = queue.lock()) q->Post([this, result] { AdCallbackhandler(result); });
  });
  // Setting the flags after Show is sound even if the network reports its result inside that call:
  // the result is only posted, so AdCallbackhandler clears plexoOnScreen in a later frame.
  _hasPlayedVideo = true;
  plexoOnScreen = true;
}

// Each result takes the advert off the screen and passes through CompleteWatchVideo, but only
// Finished sets the reward flag, so a skipped or failed advert raises nothing.
void CommonLib::AdCallbackhandler(ShowResult result) {
  plexoOnScreen = false;
  switch (result) {
    case ShowResult::Failed:
      engine::Log::Info("I swear this has never happened to me before");
      break;
    case ShowResult::Skipped:
      engine::Log::Info("Ad skipped. Son, I am dissapointed in you");
      break;
    case ShowResult::Finished:
      SendEvent(AnalyticsEvents::watchPlexoFinished);
      _hasReward = true;
      break;
  }
  CompleteWatchVideo();
}

// Granted by the state at the close, whatever the state was when the video began.
void CommonLib::CompleteWatchVideo() {
  // The flag is cleared after the event, so hasReward() still reads true while the subscribers
  // run, and one video can't be rewarded twice.
  if (_hasReward) onVideoRewarded.Raise();
  _hasReward = false;
}

void CommonLib::AddCoin(int addedCoin) {
  // The total is updated before CoinsUp is told of the increase. With 100 coins and 25 added, the
  // total is set to 125 and CoinsUp receives 25.
  GameData::coins(GameData::coins() + addedCoin);
  GameData::CoinsUp(addedCoin);
}

void CommonLib::SendEvent(std::string_view label) {
  // Without an analytics controller the event is dropped, so callers needn't check for one.
  if (AnalyticsController::instance) AnalyticsController::instance->LogEvent(label);
}

// --- Leaderboard ---

engine::HttpRequest CommonLib::Request(engine::HttpMethod method, const std::string& path, std::string body) const {
  engine::HttpRequest request;
  request.method = method;
  request.url = settings.baseAddress + path;
  request.headers = {{"x-access-token", settings.accessToken}};
  request.body = std::move(body);
  request.timeLimitSeconds = requestTimeLimit;
  return request;
}

std::shared_ptr<const engine::HttpResponse> CommonLib::Send(engine::HttpRequest request) {
  // Without settings nothing goes out. The caller gets a response that is already done and marked
  // as a network error, so its wait loop ends at once and the ordinary failure path handles it.
  if (!settings.Configured()) {
    auto offline = std::make_shared<engine::HttpResponse>();
    offline->done = true;
    offline->networkError = true;
    offline->error = "offline: no leaderboard address or token is set";
    return offline;
  }
  return engine::HttpClient::Current().Send(std::move(request));
}

std::string CommonLib::FailureOf(const engine::HttpResponse& response) {
  // Transport and HTTP errors keep the client's own text; a status outside 200 to 299 that wasn't
  // flagged, such as 302, becomes "HTTP 302".
  if (response.networkError || response.httpError) return response.error;
  // Redirects are not followed, and no other status is a success.
  if (response.status < 200 || response.status > 299) return "HTTP " + std::to_string(response.status);
  return "";
}

bool CommonLib::Succeeded(const engine::HttpResponse& response, const char* what) {
  const std::string failure = FailureOf(response);
  // Failed runs only when there is a failure text, and its false result becomes the answer here.
  return failure.empty() || Failed(std::string(what) + " failed: " + failure);
}

bool CommonLib::Failed(const std::string& why) {
  lastFailed_ = true;
  if (why != lastFailure_) engine::Log::Warning(why);
  lastFailure_ = why;
  return false;
}

void CommonLib::Answered() {
  lastFailed_ = false;
  // Forgetting the text lets the same failure be logged again if it returns after a success.
  lastFailure_.clear();
}

// The name is taken by value because the routine outlives the call: a reference could dangle once
// it has waited for a frame.
engine::Routine CommonLib::CreateUser(std::string username) {
  const LiveCount counting(inFlight_);
  const std::string form = engine::FormEncode({{"app_name", appId},
                                               {"os", engine::Device::platformName()},
                                               {"device_id", engine::Device::deviceUniqueIdentifier()},
                                               {"device_name", engine::Device::deviceName()},
                                               {"user_name", username},
                                               {"time_zone", engine::Device::timeZoneDisplayName()},
                                               {"country", engine::Device::systemLanguageName()}});
  const auto response = Send(Request(engine::HttpMethod::PostForm, "/create-user", form));
  while (!response->done) co_await engine::NextFrame();
  if (!Succeeded(*response, "Create user")) co_return;
  const std::string id = Parse::GetUserID(response->text);
  // A success status isn't enough: an answer without a user id counts as a failure too.
  if (id.empty()) {
    Failed("User id is null");
    co_return;
  }
  Answered();
  // Name and id are stored together, and only once an id has arrived, so a failed attempt leaves
  // the earlier account in place.
  engine::Preferences::SetString(usernameKey, username);
  engine::Preferences::SetString(memberIdKey, id);
}

engine::Routine CommonLib::UpdateHighscore(int HighScore, std::string record, std::optional<SeedTicket> ticket) {
  const LiveCount counting(inFlight_);
  // The member id is the one CreateUser stored in the preferences.
  std::vector<std::pair<std::string, std::string>> fields{{"app_name", appId},
                                                          {"member_id", engine::Preferences::GetString(memberIdKey)},
                                                          {"score", std::to_string(HighScore)}};
  // The optional fields are left out rather than sent empty, and the two seed fields go together
  // or not at all.
  if (!record.empty()) fields.emplace_back("record", std::move(record));
  if (ticket) {
    fields.emplace_back("seed_issued_at", std::to_string(ticket->issuedAt));
    fields.emplace_back("seed_signature", ticket->signature);
  }
  const std::string form = engine::FormEncode(fields);
  const auto response = Send(Request(engine::HttpMethod::PostForm, "/high-score", form));
  while (!response->done) co_await engine::NextFrame();
  if (!Succeeded(*response, "Highscore update")) co_return;
  Answered();
  engine::Log::Info("XXX Highscore updated successfully");
}

void CommonLib::FetchSeed() {
  // Keeps at most one fetch running and one spare held, so it can be called freely, from a timer
  // or from onTaken.
  if (!settings.Configured() || seedsFetching_ > 0 || SeedTicket::HasSpare()) return;
  // A retry may still be waiting when a taken ticket leads here; it is cancelled, as this fetch
  // replaces it.
  CancelInvoke(&CommonLib::FetchSeed);
  StartRoutine(RequestSeed());
}

// A seed is fetched beside the leaderboard's own requests: it is not counted among them, and its
// failures are logged on their own, so they never show the leaderboard offline.
engine::Routine CommonLib::RequestSeed() {
  std::optional<SeedTicket> ticket;
  std::string failure;
  {
    // The count covers just this block. It has to be down again before the retry is set or the
    // ticket offered, since FetchSeed turns back while it is above zero.
    const LiveCount fetching(seedsFetching_);
    const auto response =
        Send(Request(engine::HttpMethod::PostForm, "/new-game", engine::FormEncode({{"app_name", appId}})));
    while (!response->done) co_await engine::NextFrame();
    failure = FailureOf(*response);
    if (failure.empty()) ticket = Parse::GetSeedTicket(response->text);
    // A 2xx answer that can't be read as a ticket gets a failure text of its own, so a missing
    // ticket always has a reason to log.
    if (failure.empty() && !ticket) failure = "the answer is not an issued seed";
  }
  if (!ticket) {
    if (failure != seedFailure_) engine::Log::Warning("Seed request failed: " + failure);
    seedFailure_ = failure;
    // The retry goes through FetchSeed, not straight to the request, so its checks are made again
    // when the timer fires.
    Invoke(&CommonLib::FetchSeed, seedRetrySeconds);
    co_return;
  }
  seedFailure_.clear();
  SeedTicket::Offer(std::move(*ticket));
}

// With the default arguments, appId and limit the path is
// "/top-users?app_name=Zellory&limit=100&type=all&country=".
engine::Routine CommonLib::GetTopUser(std::string coutry, std::string type) {
  const LiveCount counting(inFlight_);
  // Values are encoded; letters pass unchanged, so the service sees the same requests.
  const std::string path = "/top-users?app_name=" + engine::UrlEncode(appId) + "&limit=" + std::to_string(limit) +
                           "&type=" + engine::UrlEncode(type) + "&country=" + engine::UrlEncode(coutry);
  const auto response = Send(Request(engine::HttpMethod::Get, path));
  while (!response->done) co_await engine::NextFrame();
  if (!Succeeded(*response, "Top list")) co_return;
  // Rows past the number asked for are not read.
  std::optional<std::vector<UserInfo>> list = Parse::GetTopUser(response->text, std::size_t(std::max(limit, 0)));
  // No list means an unreadable answer and is a failure; an empty list is a valid answer and
  // replaces the old rows. On a failure userInfoList keeps its last contents.
  if (!list) {
    Failed("Top list failed: the answer is not a top list");
    co_return;
  }
  Answered();
  userInfoList = std::move(*list);
  if (userInfoList.empty()) engine::Log::Info("No user available");
}

}  // namespace Zellory
