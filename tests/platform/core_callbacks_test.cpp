/*
 * Checks callback lists, and the timed calls that a component can ask for. A list calls its
 * entries in the order they were added. Each entry has an owner and can be removed by owner and
 * operation, by owner alone or by id, and it also goes when a component that owns it is destroyed.
 * The tests with components run frames, because destruction and timed calls happen there.
 */
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/TimedCalls.h"

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string tag;
  // Needed by HearOnce and AddOther, which change the list while it is being raised. Tests that
  // use only Hear leave it null.
  engine::CallbackList<void()>* list = nullptr;
  void Hear() { log->push_back(tag); }
  void HearOnce() {
    log->push_back(tag + " once");
    list->Remove(this, &Listener::HearOnce);
  }
  void AddOther() {
    log->push_back(tag + " adds");
    list->Add(this, &Listener::Hear);
  }
};

TEST(CallbackListTest, RaisesInOrderAddedAndEmptyRaiseDoesNothing) {
  std::vector<std::string> log;
  engine::CallbackList<void()> list;
  list.Raise();
  Listener a{&log, "a"}, b{&log, "b"};
  list.Add(&a, &Listener::Hear);
  list.Add(&b, &Listener::Hear);
  // The same owner and operation may be added twice and are then called twice.
  list.Add(&a, &Listener::Hear);
  list.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(CallbackListTest, RemovalTakesOneMatchingOwnerAndOperation) {
  std::vector<std::string> log;
  engine::CallbackList<void()> list;
  Listener a{&log, "a"}, b{&log, "b"};
  list.Add(&a, &Listener::Hear);
  list.Add(&b, &Listener::Hear);
  list.Add(&a, &Listener::Hear);
  EXPECT_FALSE(list.Remove(&a, &Listener::HearOnce));
  // Two entries match, and the later one is taken: a, b, a becomes a, b. Taking the earlier one
  // would leave b, a.
  EXPECT_TRUE(list.Remove(&a, &Listener::Hear));
  list.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  list.RemoveAll(&a);
  EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackListTest, ARaiseCallsTheEntriesPresentWhenItBegan) {
  std::vector<std::string> log;
  engine::CallbackList<void()> list;
  Listener once{&log, "x", &list}, adder{&log, "y", &list};
  list.Add(&once, &Listener::HearOnce);
  list.Add(&adder, &Listener::AddOther);
  // In this raise the first entry removes itself, which must not make the second be skipped, and
  // the second adds an entry, which must wait for the next raise.
  list.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"x once", "y adds"}));
  log.clear();
  list.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"y adds", "y"}));
}

TEST(CallbackListTest, CallablesCarryArgumentsAndAreRemovedById) {
  engine::CallbackList<void(int)> list;
  int sum = 0;
  // Lambdas cannot be compared with each other, so the entry is removed by the id that Add
  // returns. The owner here is just an address.
  const auto id = list.Add(&sum, [&sum](int v) { sum += v; });
  list.Raise(3);
  list.RemoveId(id);
  list.Raise(4);
  EXPECT_EQ(sum, 3);
}

class Hearer : public engine::Component {
 public:
  int heard = 0;
  void Hear() { ++heard; }
};

// A base with a size of its own, which pushes the component part of LaterHearer away from the
// start of the object.
struct Before {
  virtual ~Before() = default;
  int padding = 0;
};

// The component part does not start the object, so its address differs from the listener's.
class LaterHearer : public Before, public engine::Component {
 public:
  void Hear() {}
};

class CallbackOwnerTest : public EngineTest {};

TEST_F(CallbackOwnerTest, ADestroyedComponentLeavesEveryList) {
  engine::CallbackList<void()> first;
  engine::CallbackList<void(int)> second;
  Hearer& gone = Make("gone").AddComponent<Hearer>();
  Hearer& stays = Make("stays").AddComponent<Hearer>();
  LaterHearer& later = Make("later").AddComponent<LaterHearer>();
  // If the two addresses were equal, the entries added below under each of them would not test
  // separate cases.
  ASSERT_NE(static_cast<const void*>(&later), static_cast<const void*>(static_cast<engine::Component*>(&later)));
  first.Add(&gone, &Hearer::Hear);
  first.Add(&stays, &Hearer::Hear);
  first.Add(&later, &LaterHearer::Hear);
  first.Add(static_cast<engine::Component*>(&later), [] {});  // owned through its component part
  second.Add(&gone, [&gone](int) { ++gone.heard; });
  {
    engine::CallbackList<void()> shortLived;  // a list that goes first is forgotten
    // This list is destroyed before its owner, so destroying gone later must not reach back into
    // it.
    shortLived.Add(&gone, &Hearer::Hear);
  }
  Frame();
  scene().Destroy(gone.gameObject());
  scene().Destroy(later.gameObject());
  Frame();
  // Of four entries only that of stays is left. Both entries of later are gone, whether added by
  // the listener's address or by that of its component part.
  EXPECT_EQ(first.Count(), 1u);
  EXPECT_TRUE(first.Contains(&stays, &Hearer::Hear));
  EXPECT_TRUE(second.Empty());
  first.Raise();
  EXPECT_EQ(stays.heard, 1);
}

class Timer : public engine::Component {
 public:
  int fired = 0;
  void Fire() { ++fired; }
};

class TimedCallTest : public EngineTest {};

TEST_F(TimedCallTest, RunsAfterItsDelayEvenWhileInactiveAndCanBeCancelled) {
  auto& t = Make("t").AddComponent<Timer>();
  t.Invoke(&Timer::Fire, 0.5f);
  t.gameObject().SetActive(false);
  // The checks stop just short of 0.5 s and just past it, so they do not depend on the exact frame
  // in which the call comes.
  Frames(29);
  EXPECT_EQ(t.fired, 0);
  Frames(2);
  EXPECT_EQ(t.fired, 1);
  t.Invoke(&Timer::Fire, 0.1f);
  EXPECT_TRUE(t.IsInvoking(&Timer::Fire));
  t.CancelInvoke(&Timer::Fire);
  Frames(10);
  EXPECT_EQ(t.fired, 1);
}

TEST_F(TimedCallTest, EndsWithItsComponent) {
  auto& t = Make("t").AddComponent<Timer>();
  t.Invoke(&Timer::Fire, 0.2f);
  scene().Destroy(t.gameObject());
  Frames(30);
  // The component is gone by now, so the test asks the shared list of waiting calls and does not
  // touch t.
  EXPECT_EQ(engine::TimedCalls::Current().Count(), 0u);
}

}  // namespace
