/*
 * Tests the generic StateMachine with a small table of three phases and four signals, so that its
 * rules can be checked apart from the game's flow. The table is checked for completeness at
 * compile time, and Decide hands the machine the rule for a phase and a signal. The fixture
 * subscribes to enter and exit actions and notes the state current at each call, which exposes the
 * order of a move. Ignored and waiting triggers are checked through the engine log.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "flow/FlowTable.h"
#include "flow/StateMachine.h"
#include "platform/core/Log.h"

namespace Zellory {
namespace {

// Enumerator order is part of the table's layout: Decide uses the values as row and column
// indexes.
enum class Phase { A, B, C };
enum class Signal { Go, Next, Stay, Hold };

std::string_view EnumName(Phase p) {
  switch (p) {
    case Phase::A:
      return "A";
    case Phase::B:
      return "B";
    case Phase::C:
      return "C";
  }
  return "?";
}

std::string_view EnumName(Signal s) {
  switch (s) {
    case Signal::Go:
      return "Go";
    case Signal::Next:
      return "Next";
    case Signal::Stay:
      return "Stay";
    case Signal::Hold:
      return "Hold";
  }
  return "?";
}

using Rule = Transition<Phase, Signal>;
using Table = TransitionTable<Phase, Signal, 3, 4>;

// A -Go-> B -Next-> C -Go-> A; Stay keeps A; B waits for Hold, which C takes back to A.
constexpr Table table{{
    {Phase::A,
     {{Rule::Move(Signal::Go, Phase::B), Rule::Ignore(Signal::Next, "not from A"), Rule::Move(Signal::Stay, Phase::A),
       Rule::Ignore(Signal::Hold, "nothing to hold in A")}}},
    {Phase::B,
     {{Rule::Ignore(Signal::Go, "already gone"), Rule::Move(Signal::Next, Phase::C),
       Rule::Ignore(Signal::Stay, "B moves on"), Rule::Wait(Signal::Hold, "B finishes first")}}},
    {Phase::C,
     {{Rule::Move(Signal::Go, Phase::A), Rule::Ignore(Signal::Next, "last"), Rule::Ignore(Signal::Stay, "C moves on"),
       Rule::Move(Signal::Hold, Phase::A)}}},
}};
static_assert(Complete(table));

// Looks the rule up by position alone, without searching: B with Hold reads
// table[1].transitions[3], the Wait rule. This is right only while rows and columns follow enum
// order, which the assertion above guarantees.
constexpr const Rule& Decide(Phase p, Signal s) {
  return table[static_cast<std::size_t>(p)].transitions[static_cast<std::size_t>(s)];
}

// A row left out, out of order, or an ignore without a reason is caught where the table is written.
constexpr Table Broken(int fault) {
  // Each fault spoils one spot in a copy: 0 empties B's Stay rule, 1 swaps C's rules for Go and
  // Next, 2 drops A's reason for ignoring Next, and 3 labels the third row A.
  Table t = table;
  if (fault == 0) t[1].transitions[2] = {};
  if (fault == 1) std::swap(t[2].transitions[0], t[2].transitions[1]);
  if (fault == 2) t[0].transitions[1].reason = {};
  if (fault == 3) t[2].state = Phase::A;
  return t;
}
static_assert(!Complete(Broken(0)) && !Complete(Broken(1)) && !Complete(Broken(2)) && !Complete(Broken(3)));
// The game's real table has to pass the same check, or this test does not compile.
static_assert(Complete(FlowTable::table));

using Machine = StateMachine<Phase, Signal>;

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetEcho(false); }
  // The tag is captured by value because the actions run long after this call has returned.
  void Record(Phase state) {
    Machine::Config& config = machine.Configure(state);
    const std::string tag(EnumName(state));
    config.onEnter.Add(this, [this, tag] { Note("enter " + tag); });
    config.onExit.Add(this, [this, tag] { Note("exit " + tag); });
  }
  // Adding the current state shows when it changes: "exit A in A" followed by "enter B in B"
  // places the change between the two actions.
  void Note(const std::string& what) { log.push_back(what + " in " + std::string(EnumName(machine.CurrentState()))); }
  static bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Recent(engine::Log::capacity))
      if (line.text == text) return true;
    return false;
  }

  Machine machine{Phase::A, &Decide};
  std::vector<std::string> log;
};

TEST_F(StateMachineTest, AMoveRunsTheOldStatesExitThenTheNewStatesEnterAndStayingRunsNothing) {
  Record(Phase::A);
  Record(Phase::B);
  // Stay is a Move from A to A in the table, so the verdict is Move although no exit or enter
  // action runs.
  EXPECT_EQ(machine.SetTrigger(Signal::Stay), Verdict::Move);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(machine.SetTrigger(Signal::Go), Verdict::Move);
  EXPECT_EQ(machine.CurrentState(), Phase::B);
  EXPECT_EQ(log, (std::vector<std::string>{"exit A in A", "enter B in B"}));
}

TEST_F(StateMachineTest, AnUnwantedTriggerIsIgnoredWithItsReasonAndChangesNothing) {
  Record(Phase::A);
  EXPECT_EQ(machine.SetTrigger(Signal::Next), Verdict::Ignore);
  EXPECT_EQ(machine.CurrentState(), Phase::A);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(Logged("Next ignored in A: not from A"));
  EXPECT_TRUE(machine.Accepts(Signal::Go));
  EXPECT_FALSE(machine.Accepts(Signal::Next));
}

TEST_F(StateMachineTest, AWaitingTriggerGoesAgainOnceItsStateIsLeftUnlessNoLongerWanted) {
  // Both rounds start in A, go to B and leave Hold waiting there. Next then leads to C, where a
  // Hold that is still wanted is sent again and ends in A, while an unwanted one is dropped and
  // the machine stays in C.
  for (const bool wanted : {true, false}) {
    machine.SetStillWanted([wanted](Signal) { return wanted; });
    machine.SetTrigger(Signal::Go);
    ASSERT_EQ(machine.CurrentState(), Phase::B);
    EXPECT_EQ(machine.SetTrigger(Signal::Hold), Verdict::Wait);
    EXPECT_EQ(machine.CurrentState(), Phase::B);
    EXPECT_EQ(machine.waiting(), Signal::Hold);
    machine.SetTrigger(Signal::Next);
    EXPECT_EQ(machine.CurrentState(), wanted ? Phase::A : Phase::C) << wanted;
    EXPECT_FALSE(machine.waiting());
    // Takes the machine from C back to A, the phase a round has to start from.
    if (!wanted) machine.SetTrigger(Signal::Go);
  }
  EXPECT_TRUE(Logged("Hold waits until B ends: B finishes first"));
  EXPECT_TRUE(Logged("Hold not sent again: no longer wanted in C"));
}

// The waiting trigger meets the state the outermost move's enter actions settled in.
TEST_F(StateMachineTest, AWaitingTriggerGoesAfterEnterActionsHaveSentTheirOwnTriggers) {
  machine.Configure(Phase::C).onEnter.Add(this, [this] { Note("enter C"); });
  machine.SetTrigger(Signal::Go);
  machine.SetTrigger(Signal::Hold);
  // Collects the state at each moment the machine asks whether the trigger is still wanted. A
  // single C means it asked once, after the move out of B was done.
  std::vector<Phase> seen;
  machine.SetStillWanted([&](Signal) {
    seen.push_back(machine.CurrentState());
    return true;
  });
  machine.SetTrigger(Signal::Next);
  EXPECT_EQ(seen, std::vector<Phase>{Phase::C});
  EXPECT_EQ(machine.CurrentState(), Phase::A);
}

TEST_F(StateMachineTest, OwnersShareOneRecordAndAnEnterActionMaySendTheNextTrigger) {
  Machine::Config& first = machine.Configure(Phase::B);
  EXPECT_EQ(&first, &machine.Configure(Phase::B));
  first.onEnter.Add(this, [this] { Note("enter B 1"); });
  // This trigger is handled at once, inside B's enter actions. C is therefore entered before B's
  // third action runs, and that action already finds the machine in C.
  first.onEnter.Add(this, [this] { machine.SetTrigger(Signal::Next); });
  first.onEnter.Add(this, [this] { Note("enter B 2"); });
  machine.Configure(Phase::C).onEnter.Add(this, [this] { Note("enter C"); });
  machine.SetTrigger(Signal::Go);
  EXPECT_EQ(machine.CurrentState(), Phase::C);
  EXPECT_EQ(log, (std::vector<std::string>{"enter B 1 in B", "enter C in C", "enter B 2 in C"}));
}

}  // namespace
}  // namespace Zellory
