#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

class Component;

// Calls of a component's own operation after a delay of game time. Entries keep running while the
// component's object is inactive and end when the component is destroyed or the call is cancelled.
class TimedCalls {
 public:
  static TimedCalls& Current();
  static void SetCurrent(TimedCalls* calls);

  template <class C>
  void Add(Component* target, void (C::*operation)(), float delay) {
    Entry e{};
    e.target = target;
    std::memcpy(e.key.data(), &operation, sizeof(operation));
    e.invoke = [](Component* t, const Key& key) {
      void (C::*op)();
      std::memcpy(&op, key.data(), sizeof(op));
      (static_cast<C*>(t)->*op)();
    };
    Push(e, delay);
  }

  template <class C>
  void Cancel(const Component* target, void (C::*operation)()) {
    Key key{};
    std::memcpy(key.data(), &operation, sizeof(operation));
    for (Entry& e : entries_)
      if (e.target == target && e.key == key) e.target = nullptr;
  }

  template <class C>
  bool Pending(const Component* target, void (C::*operation)()) const {
    Key key{};
    std::memcpy(key.data(), &operation, sizeof(operation));
    for (const Entry& e : entries_)
      if (e.target == target && e.key == key) return true;
    return false;
  }

  void CancelAll(const Component* target);
  // Runs every call that is due at game time `now`; calls scheduled meanwhile wait for a later frame.
  void Run(double now, std::uint64_t frame);
  std::size_t Count() const;
  // Game time of the earliest pending call; infinity when none is pending.
  double NextDue() const;

 private:
  using Key = std::array<std::byte, 16>;
  struct Entry {
    Component* target;
    Key key;
    void (*invoke)(Component*, const Key&);
    double due;
    std::uint64_t frame;
  };
  void Push(Entry& e, float delay);

  std::vector<Entry> entries_;
};

}  // namespace engine
