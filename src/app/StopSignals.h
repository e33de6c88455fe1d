#pragma once
#include <csignal>

namespace Zellory {

// SIGTERM, SIGINT and SIGHUP ask the program to stop. The handler only records the signal and wakes a
// frame loop that sleeps on a still screen (through a pipe that a watcher thread reads); the frame loop
// then sees it, saves the game as at quitting and ends the run.
class StopSignals {
 public:
  StopSignals() = delete;

  static void Install();
  static int received() { return received_; }  // the signal's number, 0 for none
  static void Clear() { received_ = 0; }

 private:
  static void Handle(int signal);
  static void Watch();
  static inline volatile std::sig_atomic_t received_ = 0;
  static inline int wakePipe_[2] = {-1, -1};
};

}  // namespace Zellory
