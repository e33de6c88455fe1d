/*
 * Sets an atomic flag before calling the optional waker, so a loop that wakes finds the request.
 */
#include "platform/core/FrameWake.h"

namespace engine {

void FrameWake::Request() {
  requested_.store(true);
  if (void (*waker)() = waker_.load()) waker();
}

bool FrameWake::Requested() { return requested_.load(); }

void FrameWake::Clear() { requested_.store(false); }

void FrameWake::SetWaker(void (*waker)()) { waker_.store(waker); }

}  // namespace engine
