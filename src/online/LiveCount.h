#pragma once

namespace Zellory {

// Counts one for as long as it lives: held by a routine, a request or a load stays counted until the
// routine ends or is stopped with its owner.
class LiveCount {
 public:
  explicit LiveCount(int& count) : count_(count) { ++count_; }
  ~LiveCount() { --count_; }
  LiveCount(const LiveCount&) = delete;
  LiveCount& operator=(const LiveCount&) = delete;

 private:
  int& count_;
};

}  // namespace Zellory
