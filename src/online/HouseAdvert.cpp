/*
 * Takes an advert from idle through loading to loaded and back. LoadAd starts a countdown, Tick
 * ends it by the settings in force at that moment, and Show hands a loaded advert to the network.
 * Once network_ is null, loading, showing and reporting do nothing.
 */
#include "online/HouseAdvert.h"

#include "online/HouseAds.h"

namespace Zellory {

HouseAdvert::HouseAdvert(HouseAds& network, HouseAdKind kind) : network_(&network), kind_(kind) {
  network.Register(*this);
}

HouseAdvert::~HouseAdvert() {
  if (network_) network_->Forget(*this);
}

void HouseAdvert::SetListener(std::shared_ptr<AdListener> listener) { listener_ = std::move(listener); }

void HouseAdvert::LoadAd(const AdRequest&) {
  if (!network_) return;
  state_ = State::loading;
  remaining_ = network_->settings.latency;
}

void HouseAdvert::LoadAd(const AdRequest& request, const std::string&) { LoadAd(request); }

void HouseAdvert::Show() {
  if (network_ && state_ == State::loaded) network_->Present(*this);
}

void HouseAdvert::Tick(float seconds) {
  if (state_ != State::loading || !network_) return;
  remaining_ -= seconds;
  if (remaining_ > 0) return;
  switch (network_->settings.Fill(kind_)) {
    case AdFill::fill:
      // The state changes before the report, since a listener run at once may call IsLoaded, Show
      // or LoadAd.
      state_ = State::loaded;
      if (kind_ == HouseAdKind::banner) network_->ShowBanner();
      Report(AdEvent::Loaded);
      break;
    case AdFill::empty:
      state_ = State::idle;
      Report(AdEvent::FailedToLoad, "No fill");
      break;
    case AdFill::fail:
      state_ = State::idle;
      Report(AdEvent::FailedToLoad, network_->settings.failMessage);
      break;
  }
}

void HouseAdvert::Report(AdEvent event, const std::string& message) {
  // The job shares ownership of the listener, so it can still run after the advert is gone.
  if (network_ && listener_)
    network_->Deliver([listener = listener_, event, message] { listener->OnAdEvent(event, message); });
}

}  // namespace Zellory
