#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace Zellory {

// Hands work from any thread to the game thread. Work posted during a frame is sealed at that
// frame's end and runs in the next frame, whichever thread posted it and wherever in the frame.
class GameThreadQueue {
 public:
  GameThreadQueue();
  void Post(std::function<void()> work);  // any thread
  void Seal();                            // game thread, at the end of a frame
  void RunSealed();                       // game thread
  bool HasSealed() const { return !ready_.empty(); }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> ready_;
  std::vector<std::function<void()>> running_;
};

}  // namespace Zellory
