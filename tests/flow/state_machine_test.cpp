/*
 * Checks the state machine template by itself, with small enums in place of the game's states and
 * triggers. The actions append to a shared log what ran and which state they saw, so one
 * comparison covers both the order of the actions and the moment the state changes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "flow/StateMachine.h"

namespace Zellory {
namespace {

// Unset never gets a record through Configure. It stands for a state the machine knows nothing
// about, both as a start and as a target.
enum class Phase { A, B, C, Unset };
enum class Signal { Go, Next, Stay, Hammer };

// Supplies the name that appears in the error text, as in "No Hammer trigger!".
std::string_view EnumName(Signal s) {
  switch (s) {
    case Signal::Go:
      return "Go";
    case Signal::Next:
      return "Next";
    case Signal::Stay:
      return "Stay";
    case Signal::Hammer:
      return "Hammer";
  }
  return "?";
}

using Machine = StateMachine<Phase, Signal>;

// A machine A -Go-> B -Next-> C, A -Stay-> A, whose actions write what ran and the state they saw.
class StateMachineTest : public ::testing::Test {
 protected:
  StateMachineTest() {
    machine.Configure(Phase::A).AddTransition(Signal::Go, Phase::B).AddTransition(Signal::Stay, Phase::A);
    machine.Configure(Phase::B).AddTransition(Signal::Next, Phase::C);
    // C gets a record without transitions, which sets it apart from Unset, which has no record.
    machine.Configure(Phase::C);
  }

  void Record(Phase state, std::string tag) {
    Machine::Config& config = machine.Configure(state);
    // The tag is captured by value because the action runs long after Record has returned.
    config.onEnter.Add(this, [this, tag] { Note("enter " + tag); });
    config.onExit.Add(this, [this, tag] { Note("exit " + tag); });
  }
  // Adds the state current at the time of the call, so "exit A in A" means that the exit action
  // ran before the change.
  void Note(const std::string& what) { log.push_back(what + " in " + Name(machine.CurrentState())); }
  static std::string Name(Phase p) { return std::string(1, char('A' + int(p))); }

  Machine machine{Phase::A};
  std::vector<std::string> log;
};

TEST_F(StateMachineTest, InitialStateRunsNoEnterAndTransitionRunsExitThenEnter) {
  Record(Phase::A, "A");
  Record(Phase::B, "B");
  EXPECT_TRUE(log.empty());
  machine.SetTrigger(Signal::Go);
  EXPECT_EQ(machine.CurrentState(), Phase::B);
  // Exit actions see the old state, enter actions the new one.
  EXPECT_EQ(log, (std::vector<std::string>{"exit A in A", "enter B in B"}));
}

TEST_F(StateMachineTest, TriggerLeadingToCurrentStateRunsNothing) {
  Record(Phase::A, "A");
  // The transition from A to A exists, so nothing is thrown, but staying in place counts as no
  // change and skips both the exit and the enter actions.
  machine.SetTrigger(Signal::Stay);
  EXPECT_EQ(machine.CurrentState(), Phase::A);
  EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, MissingTransitionThrowsAndChangesNothing) {
  Record(Phase::A, "A");
  Record(Phase::C, "C");
  try {
    machine.SetTrigger(Signal::Hammer);
    FAIL() << "no error raised";
  } catch (const MissingTransitionError& e) {
    EXPECT_STREQ(e.what(), "No Hammer trigger!");
  }
  EXPECT_EQ(machine.CurrentState(), Phase::A);
  EXPECT_TRUE(log.empty());
  // The machine still works afterwards.
  machine.SetTrigger(Signal::Go);
  EXPECT_EQ(machine.CurrentState(), Phase::B);
}

TEST_F(StateMachineTest, CurrentStateWithoutRecordThrows) {
  Machine bare(Phase::Unset);
  // A current state without a record is an error, unlike a target without one, which the next test
  // enters quietly.
  EXPECT_THROW(bare.SetTrigger(Signal::Go), std::logic_error);
  EXPECT_EQ(bare.CurrentState(), Phase::Unset);
}

TEST_F(StateMachineTest, TargetWithoutRecordIsEnteredSilently) {
  // The path is A to B by Go, B to C by Next, and C to Unset by Go.
  machine.Configure(Phase::C).AddTransition(Signal::Go, Phase::Unset);
  machine.SetTrigger(Signal::Go);
  machine.SetTrigger(Signal::Next);
  machine.SetTrigger(Signal::Go);
  EXPECT_EQ(machine.CurrentState(), Phase::Unset);
}

TEST_F(StateMachineTest, OwnersShareOneRecordAndActionsRunInOrderAdded) {
  Machine::Config& first = machine.Configure(Phase::B);
  Machine::Config& second = machine.Configure(Phase::B);
  // Configure hands back the same record for the same state, so independent owners add to one list
  // and don't replace each other's actions.
  EXPECT_EQ(&first, &second);
  first.onEnter.Add(this, [this] { Note("owner 1"); });
  second.onEnter.Add(this, [this] { Note("owner 2"); });
  // The same owner adds a third action with the same text; nothing is merged, and it runs again in
  // its place.
  second.onEnter.Add(this, [this] { Note("owner 1"); });
  machine.SetTrigger(Signal::Go);
  EXPECT_EQ(log, (std::vector<std::string>{"owner 1 in B", "owner 2 in B", "owner 1 in B"}));
}

TEST_F(StateMachineTest, EnterActionMaySendTheNextTrigger) {
  Record(Phase::A, "A");
  Machine::Config& b = machine.Configure(Phase::B);
  b.onEnter.Add(this, [this] { Note("enter B 1"); });
  // The nested trigger runs its whole transition before returning. B's remaining enter action
  // comes after "enter C" and already sees C as the current state.
  b.onEnter.Add(this, [this] { machine.SetTrigger(Signal::Next); });
  b.onEnter.Add(this, [this] { Note("enter B 2"); });
  b.onExit.Add(this, [this] { Note("exit B"); });
  machine.Configure(Phase::C).onEnter.Add(this, [this] { Note("enter C"); });

  machine.SetTrigger(Signal::Go);
  EXPECT_EQ(machine.CurrentState(), Phase::C);
  EXPECT_EQ(log, (std::vector<std::string>{"exit A in A", "enter B 1 in B", "exit B in B", "enter C in C",
                                           "enter B 2 in C"}));
}

TEST_F(StateMachineTest, FirstOfDuplicateTransitionsWins) {
  // The constructor already leads Go from A to B. This second entry for the same trigger is
  // accepted but never chosen.
  machine.Configure(Phase::A).AddTransition(Signal::Go, Phase::C);
  // Asking the record only returns the target. The machine is still in A, which is why the same
  // trigger can be sent through it next.
  EXPECT_EQ(machine.Configure(Phase::A).SetTrigger(Signal::Go), Phase::B);
  machine.SetTrigger(Signal::Go);
  EXPECT_EQ(machine.CurrentState(), Phase::B);
}

}  // namespace
}  // namespace Zellory
