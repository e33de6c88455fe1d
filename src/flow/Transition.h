#pragma once

namespace Zellory {

// One row of a state's transition table: on `trigger`, go to `state`.
template <class TTrigger, class TState>
struct Transition {
  Transition(TTrigger t, TState s) : trigger(t), state(s) {}

  TTrigger trigger;
  TState state;
};

}  // namespace Zellory
