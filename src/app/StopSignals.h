#pragma once
#include <csignal>

namespace Zellory {

// SIGTERM, SIGINT and SIGHUP ask the program to stop. The handler only records the signal; the
// frame loop sees it, saves the game as at quitting and ends the run.
class StopSignals {
 public:
  StopSignals() = delete;

  static void Install();
  static int received() { return received_; }  // the signal's number, 0 for none
  static void Clear() { received_ = 0; }

 private:
  static void Handle(int signal);
  static inline volatile std::sig_atomic_t received_ = 0;
};

}  // namespace Zellory
