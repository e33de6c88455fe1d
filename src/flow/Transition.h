#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace Zellory {

// What a state does with a trigger: moves to the target, keeps it until the state ends, or ignores
// it and says why. `Missing` is only the value of a row left out; a complete table has none.
enum class Verdict { Missing, Move, Wait, Ignore };

template <class TState, class TTrigger>
struct Transition {
  TTrigger trigger{};
  Verdict verdict = Verdict::Missing;
  TState target{};
  std::string_view reason;

  static constexpr Transition Move(TTrigger t, TState s) { return {t, Verdict::Move, s, {}}; }
  static constexpr Transition Wait(TTrigger t, std::string_view why) { return {t, Verdict::Wait, {}, why}; }
  static constexpr Transition Ignore(TTrigger t, std::string_view why) { return {t, Verdict::Ignore, {}, why}; }
};

// One state's answer to every trigger, in the order of the trigger enumeration.
template <class TState, class TTrigger, std::size_t Triggers>
struct TransitionRow {
  TState state;
  std::array<Transition<TState, TTrigger>, Triggers> transitions;
};

template <class TState, class TTrigger, std::size_t States, std::size_t Triggers>
using TransitionTable = std::array<TransitionRow<TState, TTrigger, Triggers>, States>;

// Every state has its row in enumeration order, every row every trigger in order, each decided; a
// wait or an ignore says why. Checked by static_assert where a table is written.
template <class TState, class TTrigger, std::size_t States, std::size_t Triggers>
constexpr bool Complete(const TransitionTable<TState, TTrigger, States, Triggers>& table) {
  for (std::size_t s = 0; s < States; ++s) {
    if (table[s].state != static_cast<TState>(s)) return false;
    for (std::size_t t = 0; t < Triggers; ++t) {
      const Transition<TState, TTrigger>& rule = table[s].transitions[t];
      if (rule.trigger != static_cast<TTrigger>(t) || rule.verdict == Verdict::Missing) return false;
      if (rule.verdict != Verdict::Move && rule.reason.empty()) return false;
    }
  }
  return true;
}

}  // namespace Zellory
