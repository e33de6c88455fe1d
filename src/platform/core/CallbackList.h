#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Every live callback list, so that the entries of an owner that goes away leave all of them at once.
class CallbackListBase {
 public:
  CallbackListBase(const CallbackListBase&) = delete;
  CallbackListBase& operator=(const CallbackListBase&) = delete;

  // Removes every entry of `owner` from every list; the scene calls it for each destroyed component.
  static void DropOwner(const void* owner) {
    for (CallbackListBase* list = first_; list; list = list->next_) list->drop_(*list, owner);
  }

 protected:
  using Drop = void (*)(CallbackListBase&, const void*);

  explicit CallbackListBase(Drop drop) : drop_(drop), next_(first_) {
    if (first_) first_->previous_ = this;
    first_ = this;
  }
  ~CallbackListBase() {
    (previous_ ? previous_->next_ : first_) = next_;
    if (next_) next_->previous_ = previous_;
  }

 private:
  static inline constinit CallbackListBase* first_ = nullptr;
  Drop drop_;
  CallbackListBase* previous_ = nullptr;
  CallbackListBase* next_ = nullptr;
};

// With an `Owner`, only that class raises the list; everyone may listen.
template <class Signature, class Owner = void>
class CallbackList;

// A list of listeners raised synchronously in the order they were added.
// An entry is identified by (owner, operation): a member function of the owner, or a callable added
// with an explicit owner (identified by the id Add returns). A raise calls exactly the entries that were
// present when it began, so a listener may remove itself or others, or add new ones, while it runs.
// The entries of a component leave every list when the component is destroyed, so no owner removes
// its listeners by hand on the way out.
template <class Owner, class... Args>
class CallbackList<void(Args...), Owner> : public CallbackListBase {
 public:
  using Id = std::uint64_t;

  CallbackList()
      : CallbackListBase(
            [](CallbackListBase& self, const void* owner) { static_cast<CallbackList&>(self).RemoveAll(owner); }) {}
  ~CallbackList() {
    for (Entry& e : entries_) Release(e);
  }

  template <class C>
  Id Add(C* owner, void (C::*operation)(Args...)) {
    static_assert(sizeof(operation) <= sizeof(Key), "member function pointer too large for a callback key");
    Entry e{};
    e.owner = owner;
    std::memcpy(e.key.data(), &operation, sizeof(operation));
    e.invoke = [](const Entry& self, Args... args) {
      void (C::*op)(Args...);
      std::memcpy(&op, self.key.data(), sizeof(op));
      (static_cast<C*>(const_cast<void*>(self.owner))->*op)(std::forward<Args>(args)...);
    };
    return Push(e);
  }

  // A callable listener; remove it with RemoveId or RemoveAll(owner).
  template <class F>
  Id Add(const void* owner, F&& callable) {
    using Fn = std::decay_t<F>;
    Entry e{};
    e.owner = owner;
    e.callable = new Fn(std::forward<F>(callable));
    e.destroy = [](void* p) { delete static_cast<Fn*>(p); };
    e.invoke = [](const Entry& self, Args... args) { (*static_cast<Fn*>(self.callable))(std::forward<Args>(args)...); };
    return Push(e);
  }

  // Removes the newest live entry with this owner and operation; returns whether one was found.
  template <class C>
  bool Remove(C* owner, void (C::*operation)(Args...)) {
    Key key{};
    std::memcpy(key.data(), &operation, sizeof(operation));
    for (std::size_t k = entries_.size(); k-- > 0;) {
      Entry& e = entries_[k];
      if (e.removedAt == 0 && e.callable == nullptr && e.owner == owner && e.key == key) {
        Kill(k);
        return true;
      }
    }
    return false;
  }

  bool RemoveId(Id id) {
    for (std::size_t k = 0; k < entries_.size(); ++k)
      if (entries_[k].removedAt == 0 && entries_[k].id == id) {
        Kill(k);
        return true;
      }
    return false;
  }

  void RemoveAll(const void* owner) {
    for (std::size_t k = 0; k < entries_.size(); ++k)
      if (entries_[k].removedAt == 0 && entries_[k].owner == owner) Kill(k);
  }

  void Clear() {
    for (std::size_t k = 0; k < entries_.size(); ++k)
      if (entries_[k].removedAt == 0) Kill(k);
  }

  template <class C>
  bool Contains(C* owner, void (C::*operation)(Args...)) const {
    Key key{};
    std::memcpy(key.data(), &operation, sizeof(operation));
    for (const Entry& e : entries_)
      if (e.removedAt == 0 && e.callable == nullptr && e.owner == owner && e.key == key) return true;
    return false;
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.removedAt == 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Raise(Args... args) requires std::is_void_v<Owner> { RaiseEntries(args...); }

 private:
  friend Owner;
  void Raise(Args... args) requires(!std::is_void_v<Owner>) { RaiseEntries(args...); }

  void RaiseEntries(Args... args) {
    const std::size_t n = entries_.size();
    if (n == 0) return;
    const std::uint64_t serial = ++serial_;
    ++depth_;
    struct Guard {
      CallbackList* list;
      ~Guard() {
        if (--list->depth_ == 0) list->Compact();
      }
    } guard{this};
    for (std::size_t k = 0; k < n; ++k) {
      const Entry e = entries_[k];  // copied: listeners may grow the vector
      if (e.removedAt != 0 && e.removedAt <= serial) continue;
      e.invoke(e, args...);
    }
  }

  using Key = std::array<std::byte, 16>;
  struct Entry {
    const void* owner;
    Key key;
    void (*invoke)(const Entry&, Args...);
    void* callable;
    void (*destroy)(void*);
    Id id;
    std::uint64_t removedAt;  // 0 while live; else the raise serial at removal
  };

  Id Push(Entry& e) {
    e.id = ++nextId_;
    entries_.push_back(e);
    return e.id;
  }

  void Kill(std::size_t k) {
    entries_[k].removedAt = serial_ + 1;
    if (depth_ == 0) Compact();
  }

  static void Release(Entry& e) {
    if (e.callable) e.destroy(e.callable);
    e.callable = nullptr;
  }

  void Compact() {
    std::size_t out = 0;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      if (entries_[k].removedAt != 0) {
        Release(entries_[k]);
        continue;
      }
      entries_[out++] = entries_[k];
    }
    entries_.resize(out);
  }

  std::vector<Entry> entries_;
  std::uint64_t serial_ = 0;
  Id nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
