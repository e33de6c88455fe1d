#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/LeaderboardStore.h"

namespace server {

// Removes old weeks' bests in the background: at start and then every `every`, until destroyed.
// Several instances may prune the same database; the deletes do not collide in effect.
class WeekPruner {
 public:
  WeekPruner(LeaderboardStore& store, int keepWeeks, std::chrono::seconds every = std::chrono::hours(1));
  ~WeekPruner();
  WeekPruner(const WeekPruner&) = delete;
  WeekPruner& operator=(const WeekPruner&) = delete;

 private:
  void Run();

  LeaderboardStore& store_;
  int keepWeeks_;
  std::chrono::seconds every_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
