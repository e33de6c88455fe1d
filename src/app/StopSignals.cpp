#include "app/StopSignals.h"

#include <signal.h>

#include <initializer_list>

namespace Zellory {

void StopSignals::Handle(int signal) { received_ = signal; }

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = &StopSignals::Handle;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace Zellory
