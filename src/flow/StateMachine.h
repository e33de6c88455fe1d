#pragma once
#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "flow/StateConfig.h"
#include "flow/Transition.h"
#include "platform/core/Log.h"

namespace Zellory {

// States and triggers print by enumerator name: the enumeration's own namespace declares
// `std::string_view EnumName(T)`, found by argument-dependent lookup.
template <class T>
concept NamedEnum = requires(T value) {
  { EnumName(value) } -> std::convertible_to<std::string_view>;
};

// Sends each trigger through a complete transition table: a move runs the old state's exit actions
// and the new state's enter actions; a trigger the state waits for is sent again once the state has
// been left; any other is ignored and logged with the table's reason. Nothing is thrown for a trigger
// that comes at the wrong time. Several owners may hang actions on one state through Configure.
template <class TState, class TTrigger>
class StateMachine {
  static_assert(NamedEnum<TState> && NamedEnum<TTrigger>, "declare std::string_view EnumName(T) next to the types");

 public:
  using Rule = Transition<TState, TTrigger>;
  using Lookup = const Rule& (*)(TState, TTrigger);
  using Config = StateConfig;
  // Asked before a waiting trigger is sent again: false drops it (what it waited for is gone).
  using StillWanted = std::function<bool(TTrigger)>;

  // No enter action runs for the initial state.
  StateMachine(TState state, Lookup lookup) : currentState(state), decide(lookup) {}

  TState CurrentState() const { return currentState; }
  std::optional<TTrigger> waiting() const { return waitingTrigger; }
  void SetStillWanted(StillWanted wanted) { stillWanted = std::move(wanted); }
  // The trigger would move the machine now.
  bool Accepts(TTrigger trigger) const { return decide(currentState, trigger).verdict == Verdict::Move; }

  // The actions of `state`, created empty on first use; records never move.
  Config& Configure(TState state) { return statesConfig.try_emplace(state).first->second; }

  // The state changes before the enter actions run, so an enter action may send the next trigger;
  // exit actions still see the old state. A waiting trigger goes again once the outermost move is
  // done, so it meets the state its enter actions settled in.
  Verdict SetTrigger(TTrigger trigger) {
    const Rule& rule = decide(currentState, trigger);
    switch (rule.verdict) {
      case Verdict::Move:
        break;
      case Verdict::Wait:
        waitingTrigger = trigger;
        waitingIn = currentState;
        engine::Log::Info(Name(trigger) + " waits until " + Name(currentState) + " ends: " + std::string(rule.reason));
        return Verdict::Wait;
      case Verdict::Ignore:
      case Verdict::Missing:  // not in a table that passed Complete
        engine::Log::Info(Name(trigger) + " ignored in " + Name(currentState) + ": " + std::string(rule.reason));
        return Verdict::Ignore;
    }
    if (rule.target == currentState) return Verdict::Move;
    ++depth;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth};
    Configure(currentState).onExit.Raise();
    currentState = rule.target;
    Configure(currentState).onEnter.Raise();
    if (depth == 1) SendWaiting();
    return Verdict::Move;
  }

 private:
  static std::string Name(auto value) { return std::string(EnumName(value)); }

  void SendWaiting() {
    if (!waitingTrigger || currentState == waitingIn) return;
    const TTrigger trigger = *waitingTrigger;
    waitingTrigger.reset();
    if (stillWanted && !stillWanted(trigger)) {
      engine::Log::Info(Name(trigger) + " not sent again: no longer wanted in " + Name(currentState));
      return;
    }
    SetTrigger(trigger);
  }

  std::map<TState, Config> statesConfig;
  TState currentState;
  Lookup decide;
  StillWanted stillWanted;
  std::optional<TTrigger> waitingTrigger;
  TState waitingIn{};
  int depth = 0;
};

}  // namespace Zellory
