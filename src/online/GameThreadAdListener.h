#pragma once
#include <functional>
#include <memory>
#include <string>

#include "online/AdListener.h"
#include "online/GameThreadQueue.h"

namespace Zellory {

// Takes an advert's callbacks on whatever thread the network uses and hands them to the game thread,
// where they run in the next frame.
class GameThreadAdListener : public AdListener {
 public:
  using Handler = std::function<void(AdEvent, const std::string&)>;
  GameThreadAdListener(std::shared_ptr<GameThreadQueue> queue, Handler onGameThread)
      : queue_(std::move(queue)), handler_(std::move(onGameThread)) {}

  void OnAdEvent(AdEvent event, const std::string& message) override {
    queue_->Post([handler = handler_, event, message] { handler(event, message); });
  }

 private:
  std::shared_ptr<GameThreadQueue> queue_;
  Handler handler_;
};

}  // namespace Zellory
