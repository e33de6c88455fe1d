#pragma once
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "flow/Transition.h"
#include "platform/core/CallbackList.h"

namespace Zellory {

// Triggers print by enumerator name: the enumeration's own namespace declares
// `std::string_view EnumName(Trigger)`, found by argument-dependent lookup.
template <class T>
concept NamedEnum = requires(T value) {
  { EnumName(value) } -> std::convertible_to<std::string_view>;
};

// Raised when the current state has no transition for a trigger: "No <trigger> trigger!".
class MissingTransitionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record of one state: its enter and exit actions and its transitions, first added first.
template <class TState, class TTrigger>
class StateConfig {
 public:
  using Actions = engine::CallbackList<void()>;

  Actions onEnter;
  Actions onExit;
  std::vector<Transition<TTrigger, TState>> transitions;

  StateConfig& AddTransition(TTrigger trigger, TState state) {
    transitions.emplace_back(trigger, state);
    return *this;
  }

  // The target of the first transition for `trigger`.
  TState SetTrigger(TTrigger trigger) const {
    static_assert(NamedEnum<TTrigger>, "declare std::string_view EnumName(TTrigger) next to the trigger type");
    for (const auto& t : transitions)
      if (t.trigger == trigger) return t.state;
    throw MissingTransitionError("No " + std::string(EnumName(trigger)) + " trigger!");
  }

  void Enter() { onEnter.Raise(); }
  void Exit() { onExit.Raise(); }
};

}  // namespace Zellory
