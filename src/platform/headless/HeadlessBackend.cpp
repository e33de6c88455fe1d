/*
 * Steps the engine with a fixed time step until the frame count, a quit request or, in Run alone,
 * the hook ends the loop.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/engine/Engine.h"

namespace engine {

std::uint64_t HeadlessBackend::Run() {
  std::uint64_t frames = 0;
  while (!engine_.quitRequested()) {
    if (hook_ && !hook_()) break;
    engine_.Frame(frameSeconds, draw_);
    ++frames;
  }
  return frames;
}

void HeadlessBackend::RunFrames(int count) {
  for (int k = 0; k < count && !engine_.quitRequested(); ++k) engine_.Frame(frameSeconds, draw_);
}

}  // namespace engine
