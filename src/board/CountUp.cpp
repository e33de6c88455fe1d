/*
 * Spreads an award over several frames. Add raises the target and starts Run if none is running,
 * Run moves credited toward the target, and Credit passes just the difference to the counter.
 * Finish pays the remainder in one step.
 */
#include "board/CountUp.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameTime.h"
#include "platform/core/RoutineScheduler.h"

namespace Zellory {

CountUp::CountUp(engine::Component& owner_, Getter get_, Setter set_) : owner(owner_), get(get_), set(set_) {}

bool CountUp::running() const { return engine::RoutineScheduler::Current().Running(handle); }

void CountUp::Add(int amount, float seconds) {
  from = credited;
  target += amount;
  elapsed = 0;
  duration = seconds;
  if (running()) return;
  if (duration <= 0 || !owner.isActiveAndEnabled()) {
    Finish();
    return;
  }
  handle = owner.StartRoutine(Run());
}

void CountUp::Finish() {
  if (running()) owner.StopRoutine(handle);
  handle = {};
  Credit(target);
  from = target = credited = 0;
}

void CountUp::Credit(int upTo) {
  const int step = upTo - credited;
  if (step == 0) return;
  credited = upTo;
  set(get() + step);
}

engine::Routine CountUp::Run() {
  while (elapsed < duration) {
    elapsed += engine::GameTime::deltaTime();
    const float t = std::min(elapsed / duration, 1.f);
    // The fraction is cut off: from 0 to 15 at t = 0.5 gives 7. The final Credit pays whatever
    // rounding left.
    Credit(from + static_cast<int>(static_cast<float>(target - from) * t));
    co_await engine::NextFrame();
  }
  handle = {};
  Credit(target);
  from = target = credited = 0;
}

}  // namespace Zellory
