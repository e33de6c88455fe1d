/*
 * Prunes old weeks on a thread of its own, which sleeps between rounds until the destructor wakes
 * it. mutex_ guards stopping_, the only state the two threads both change or watch.
 */
#include "server/WeekPruner.h"

#include <iostream>

namespace server {

WeekPruner::WeekPruner(LeaderboardStore& store, int keepWeeks, std::chrono::seconds every)
    : store_(store), keepWeeks_(keepWeeks), every_(every) {
  if (keepWeeks_ > 0) thread_ = std::thread([this] { Run(); });
}

WeekPruner::~WeekPruner() {
  {
    // Set under the lock, or the change could fall between the thread's check and its sleep and
    // the join would wait out the interval.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WeekPruner::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Released while deleting, so the destructor can set the flag meanwhile; its join then waits
    // for this round.
    lock.unlock();
    try {
      const std::size_t removed = store_.PruneWeeks(keepWeeks_);
      if (removed > 0) std::cerr << "zellory-server: removed " << removed << " weekly bests of old weeks" << std::endl;
    } catch (const DatabaseError& error) {
      // An outage is the requests' to report; the next round tries again.
      std::cerr << "zellory-server: pruning old weeks failed: " << error.what() << std::endl;
    }
    lock.lock();
    // The condition is tested before sleeping, so a stop during the round ends the loop at once.
    wake_.wait_for(lock, every_, [this] { return stopping_; });
  }
}

}  // namespace server
