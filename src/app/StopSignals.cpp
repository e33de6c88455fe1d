/*
 * Carries a stop signal out of the handler, where little more than a plain write is allowed, to a
 * thread that can wake the frame loop. Install makes the pipe and its thread once, but sets the
 * handlers on each call.
 */
#include "app/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <mutex>
#include <thread>

#include "platform/core/FrameWake.h"
#include "platform/core/Log.h"

namespace Zellory {

void StopSignals::Handle(int signal) {
  received_ = signal;
  // write can change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(wakePipe_[1], &byte, 1);
  errno = saved;
}

void StopSignals::Watch() {
  for (char byte = 0;;) {
    const auto got = read(wakePipe_[0], &byte, 1);
    if (got > 0)
      engine::FrameWake::Request();
    else if (got == 0 || errno != EINTR)
      return;
  }
}

void StopSignals::Install() {
  static std::once_flag watching;
  std::call_once(watching, [] {
    if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
      // The handlers are still installed after this, so the signal is recorded even without a
      // wake.
      engine::Log::Warning("No pipe to wake the frame loop on a stop signal");
      return;
    }
    // Only the writing end may not block: the handler must never wait on a full pipe.
    fcntl(wakePipe_[0], F_SETFL, fcntl(wakePipe_[0], F_GETFL) & ~O_NONBLOCK);
    std::thread(&StopSignals::Watch).detach();
  });
  struct sigaction action {};
  action.sa_handler = &StopSignals::Handle;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace Zellory
