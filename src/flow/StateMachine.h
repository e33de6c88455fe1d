#pragma once
#include <map>
#include <stdexcept>
#include <string>

#include "flow/StateConfig.h"

namespace Zellory {

// Maps (current state, trigger) to the next state and runs the old state's exit actions and the new
// state's enter actions. Several owners may hang actions on one state through Configure.
template <class TState, class TTrigger>
class StateMachine {
 public:
  using Config = StateConfig<TState, TTrigger>;

  // No enter action runs for the initial state.
  explicit StateMachine(TState state) : currentState(state) {}

  TState CurrentState() const { return currentState; }

  // The record of `state`, created empty on first use; records never move.
  Config& Configure(TState state) { return statesConfig.try_emplace(state).first->second; }

  // The state changes before the enter actions run, so an enter action may send the next trigger;
  // exit actions still see the old state. A failed lookup throws and changes nothing.
  void SetTrigger(TTrigger trigger) {
    auto current = statesConfig.find(currentState);
    if (current == statesConfig.end())
      throw std::logic_error("State " + StateName(currentState) + " is not configured");
    const TState target = current->second.SetTrigger(trigger);
    if (target == currentState) return;
    current->second.Exit();
    currentState = target;
    auto next = statesConfig.find(target);
    if (next != statesConfig.end()) next->second.Enter();
  }

 private:
  static std::string StateName(TState state) {
    if constexpr (NamedEnum<TState>)
      return std::string(EnumName(state));
    else
      return std::to_string(static_cast<long long>(state));
  }

  std::map<TState, Config> statesConfig;
  TState currentState;
};

}  // namespace Zellory
