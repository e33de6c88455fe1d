/*
 * Runs the house adverts' loads and their full-screen views from Update, one screen at a time for
 * both services. Adverts register themselves, Update ticks their loads, and a loaded one comes
 * back through Present; the plexo placement has a load of its own and opens through Show. Results
 * leave through Deliver, which may run a callback at once on the calling thread, so the close
 * methods clear the screen before they report. The state here has no lock and belongs to the game
 * thread.
 */
#include "online/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "online/HouseAdvert.h"
#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/Text.h"

namespace Zellory {

namespace {

void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// Both are defined here, where HouseAdvert is complete, because the unique_ptr to it must be able
// to delete it.
HouseAds::HouseAds() = default;
HouseAds::~HouseAds() = default;

void HouseAds::Awake() {
  worker_ = std::make_unique<JobThread>(settings.workerThread);
  video_ = std::make_unique<HouseAdvert>(*this, HouseAdKind::video);
  adverts_.reserve(8);
  Dismiss();
  SetActive(banner, false);
}

// Adverts held elsewhere outlive the network: they go quiet. Queued callbacks are still delivered.
void HouseAds::OnDestroy() {
  // Its destructor calls Forget, which edits adverts_, so it goes before the loop over them.
  video_.reset();
  for (HouseAdvert* a : adverts_) a->Orphan();
  adverts_.clear();
  worker_.reset();
}

std::unique_ptr<Advert> HouseAds::CreateBanner(const std::string&, AdSize, AdPosition) {
  return std::make_unique<HouseAdvert>(*this, HouseAdKind::banner);
}

std::unique_ptr<Advert> HouseAds::CreateInterstitial(const std::string&) {
  return std::make_unique<HouseAdvert>(*this, HouseAdKind::interstitial);
}

RewardBasedVideoAd& HouseAds::RewardBasedVideo() { return *video_; }

void HouseAds::Register(HouseAdvert& advert) { adverts_.push_back(&advert); }

// Called from the advert's destructor, so that neither adverts_ nor shown_ keeps a dead pointer; a
// screen taken down this way reports no Closed event.
void HouseAds::Forget(HouseAdvert& advert) {
  std::erase(adverts_, &advert);
  if (shown_ == &advert) {
    shown_ = nullptr;
    Dismiss();
  }
}

void HouseAds::Deliver(std::function<void()> callback) {
  // Before Awake and after OnDestroy there is no worker, and the callback is dropped.
  if (worker_) worker_->Post(std::move(callback));
}

void HouseAds::ShowBanner() { SetActive(banner, true); }

bool HouseAds::BannerShown() const { return banner && banner->activeSelf(); }

void HouseAds::Initialize(const std::string&) {
  plexoLoading_ = true;
  plexoReady_ = false;
  plexoRemaining_ = settings.latency;
}

bool HouseAds::IsReady(const std::string&) const { return plexoReady_ && screen_ == Screen::none; }

void HouseAds::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
  if (!IsReady(placementId)) {
    Deliver([onResult = std::move(onResult)] {
      if (onResult) onResult(ShowResult::Failed);
    });
    return;
  }
  plexoReady_ = false;
  plexoResult_ = std::move(onResult);
  Open(Screen::plexo);
}

void HouseAds::Present(HouseAdvert& advert) {
  // The refusal comes before Used, so an advert turned away because of an open screen stays loaded
  // and can be shown later.
  if (screen_ != Screen::none || advert.kind() == HouseAdKind::banner) return;
  advert.Used();
  shown_ = &advert;
  Open(advert.kind() == HouseAdKind::interstitial ? Screen::interstitial : Screen::video);
  advert.Report(AdEvent::Opened);
  // With callbacks run at once, the Opened listener may already have closed the video, and then
  // Started is not sent.
  if (screen_ == Screen::video) advert.Report(AdEvent::Started);
}

void HouseAds::Open(Screen screen) {
  screen_ = screen;
  elapsed_ = 0;
  watched_ = false;
  // An empty optional equals no number, so Refresh is sure to write the new screen's texts.
  shownSecondsLeft_.reset();
  SetActive(interstitialPanel, screen == Screen::interstitial);
  SetActive(videoPanel, screen == Screen::video || screen == Screen::plexo);
  Refresh();
}

void HouseAds::Dismiss() {
  screen_ = Screen::none;
  SetActive(interstitialPanel, false);
  SetActive(videoPanel, false);
}

void HouseAds::CloseInterstitial() {
  if (screen_ != Screen::interstitial || elapsed_ < settings.interstitialCloseDelay) return;
  // The listener may run inside Report and show the next advert straight away, which Present would
  // refuse while this screen was still open.
  HouseAdvert* advert = shown_;
  shown_ = nullptr;
  Dismiss();
  if (advert) advert->Report(AdEvent::Closed);
}

// Closing before the end forfeits the reward.
void HouseAds::CloseVideo() {
  const Screen screen = screen_;
  if (screen != Screen::video && screen != Screen::plexo) return;
  HouseAdvert* advert = shown_;
  shown_ = nullptr;
  Dismiss();
  if (screen == Screen::video) {
    if (advert) advert->Report(AdEvent::Closed);
    return;
  }
  // The outcome is fixed now, because the callback may run on the worker after watched_ has been
  // reset for another screen.
  Deliver([result = std::move(plexoResult_), outcome = watched_ ? ShowResult::Finished : ShowResult::Skipped] {
    if (result) result(outcome);
  });
  plexoResult_ = nullptr;
  plexoLoading_ = true;  // the next placement loads by itself
  plexoRemaining_ = settings.latency;
}

std::optional<std::string> HouseAds::Configure(std::string_view text) {
  if (auto error = settings.Apply(text)) return error;
  // Loads still running need no change here, since Tick reads the settings when they end.
  for (HouseAdvert* a : adverts_)
    if (a->IsLoaded() && settings.Fill(a->kind()) != AdFill::fill) a->Used();
  if (settings.Fill(HouseAdKind::plexo) != AdFill::fill) plexoReady_ = false;
  return std::nullopt;
}

std::string_view HouseAds::OnScreen() const {
  switch (screen_) {
    case Screen::none:
      return "none";
    case Screen::interstitial:
      return "interstitial";
    case Screen::video:
      return "video";
    case Screen::plexo:
      return "plexo";
  }
  return "none";
}

void HouseAds::Update() {
  const float dt = engine::GameTime::deltaTime();
  // Goes by index because a listener run inside Tick may create an advert, and the push_back could
  // invalidate an iterator.
  for (std::size_t k = 0; k < adverts_.size(); ++k) adverts_[k]->Tick(dt);
  // The time falls only while a load runs: a latency of 0.5 with frames of 0.2 leaves 0.3, 0.1,
  // then -0.1, so the third frame ends the load.
  if (plexoLoading_ && (plexoRemaining_ -= dt) <= 0) {
    plexoLoading_ = false;
    plexoReady_ = settings.Fill(HouseAdKind::plexo) == AdFill::fill;
  }
  if (screen_ == Screen::none) return;
  // The back key closes an advert as its close control does.
  if (engine::Input::GetKeyDown(engine::Key::Cancel)) {
    if (screen_ == Screen::interstitial)
      CloseInterstitial();
    else
      CloseVideo();
    // An interstitial whose close delay has not passed stays open and goes on counting.
    if (screen_ == Screen::none) return;
  }
  elapsed_ += dt;
  // watched_ limits the reward to one per video, given when the time is reached and not on
  // closing.
  if ((screen_ == Screen::video || screen_ == Screen::plexo) && !watched_ && elapsed_ >= settings.videoSeconds) {
    watched_ = true;
    if (screen_ == Screen::video && shown_) shown_->Report(AdEvent::Rewarded);
  }
  Refresh();
}

void HouseAds::Refresh() {
  if (screen_ == Screen::interstitial) {
    const bool closable = elapsed_ >= settings.interstitialCloseDelay;
    SetActive(interstitialClose, closable);
    if (interstitialCountdown)
      interstitialCountdown->text(
          closable ? "" : std::to_string(int(std::ceil(settings.interstitialCloseDelay - elapsed_))));
  } else if (screen_ != Screen::none) {
    // The settings allow a length of 0, so the division is guarded and the bar is then full.
    const float progress = settings.videoSeconds > 0 ? std::min(1.f, elapsed_ / settings.videoSeconds) : 1.f;
    if (videoProgress) {
      engine::Transform& bar = videoProgress->transform();
      bar.sizeDelta({videoProgressWidth * progress, bar.sizeDelta().y});
    }
    // The texts change once a second, not every frame.
    const int secondsLeft = watched_ ? -1 : int(std::ceil(settings.videoSeconds - elapsed_));
    if (secondsLeft == shownSecondsLeft_) return;
    shownSecondsLeft_ = secondsLeft;
    if (videoCountdown) {
      if (watched_)
        engine::LocalizedText::Set(*videoCountdown, "advert.rewardEarned");
      else
        engine::LocalizedText::Set(*videoCountdown, "advert.rewardIn", {std::to_string(secondsLeft)});
    }
    if (videoCloseLabel) engine::LocalizedText::Set(*videoCloseLabel, watched_ ? "advert.close" : "advert.skip");
  }
}

}  // namespace Zellory
