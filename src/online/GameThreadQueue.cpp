#include "online/GameThreadQueue.h"

#include <utility>

namespace Zellory {

GameThreadQueue::GameThreadQueue() {
  posted_.reserve(16);
  ready_.reserve(16);
  running_.reserve(16);
}

void GameThreadQueue::Post(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  posted_.push_back(std::move(work));
}

void GameThreadQueue::Seal() {
  const std::lock_guard lock(mutex_);
  for (auto& work : posted_) ready_.push_back(std::move(work));
  posted_.clear();
}

// Work may post more work; that waits for the next seal.
void GameThreadQueue::RunSealed() {
  running_.swap(ready_);
  for (auto& work : running_) work();
  running_.clear();
}

}  // namespace Zellory
