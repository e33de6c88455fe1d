#include "online/GameThreadQueue.h"

#include <utility>

#include "platform/core/FrameWake.h"

namespace Zellory {

GameThreadQueue::GameThreadQueue() {
  posted_.reserve(16);
  ready_.reserve(16);
  running_.reserve(16);
}

void GameThreadQueue::Post(std::function<void()> work) {
  {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
  }
  engine::FrameWake::Request();  // the frame it arrives in is sealed and the next one runs it
}

void GameThreadQueue::Seal() {
  const std::lock_guard lock(mutex_);
  for (auto& work : posted_) ready_.push_back(std::move(work));
  posted_.clear();
  if (!ready_.empty()) engine::FrameWake::Request();
}

// Work may post more work; that waits for the next seal.
void GameThreadQueue::RunSealed() {
  running_.swap(ready_);
  for (auto& work : running_) work();
  running_.clear();
}

}  // namespace Zellory
