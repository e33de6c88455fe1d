#pragma once
#include "platform/core/Routine.h"

namespace engine {
class Component;
}

namespace Zellory {

// Counts one counter (score or coins) up over a short time. Awards that arrive while a count runs
// raise its target, and the count goes on from where it stands toward the new total, so every award
// is credited in full. The counter is changed by the steps between reports, so changes made to it from
// elsewhere meanwhile (a purchase) are kept.
class CountUp {
 public:
  using Getter = int (*)();
  using Setter = void (*)(int);

  CountUp(engine::Component& owner, Getter get, Setter set);

  void Add(int amount, float seconds);
  // Credits what the running count still owes, at once.
  void Finish();
  bool running() const;

 private:
  engine::Routine Run();
  void Credit(int upTo);

  engine::Component& owner;
  Getter get;
  Setter set;
  int from = 0;      // credited when the current stretch began
  int target = 0;    // everything awarded in this count
  int credited = 0;  // already added to the counter
  float elapsed = 0;
  float duration = 0;
  engine::RoutineHandle handle;
};

}  // namespace Zellory
