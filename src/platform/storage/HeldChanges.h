#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The changes of a preferences store that have not reached its file: those behind a failed write,
// those held from Hold to Commit, and batches sealed for a save in flight (numbered from 1), which
// are stored only once that save has landed. Every store back end keeps its waiting changes here,
// so they all follow the same order.
template <class Value>
class HeldChanges {
 public:
  using Change = std::optional<Value>;  // nullopt: the key is deleted
  using Changes = std::map<std::string, Change, std::less<>>;

  // What one store of the file writes, and what it settles once written.
  struct Flush {
    Changes changes;
    std::size_t batches = 0;
    bool withUnsealed = false;
  };

  void Hold() { holding_ = true; }
  void Release() { holding_ = false; }
  bool holding() const { return holding_ || !sealed_.empty(); }
  bool held() const { return holding_; }
  // Nothing waits or is held: a change may go straight to the file.
  bool clear() const { return !holding_ && pending_.empty() && sealed_.empty(); }
  std::uint64_t last() const { return sealCount_; }

  std::size_t size() const {
    std::size_t count = pending_.size();
    for (const auto& batch : sealed_) count += batch.second.size();
    return count;
  }

  // The sealed batches up to `upTo` may be stored (their save has landed): now, or at any later try
  // if this one fails.
  void Allow(std::uint64_t upTo) { allowed_ = std::max(allowed_, upTo); }
  std::uint64_t allowed() const { return allowed_; }

  std::uint64_t Seal() {
    sealed_.emplace_back(++sealCount_, std::move(pending_));
    pending_.clear();
    holding_ = false;
    return sealCount_;
  }

  // Keeps a change; true when nothing holds it back (no batch waits but those allowed), so the store
  // should write what waits now, up to allowed().
  bool Keep(std::string_view key, Change change) {
    pending_.insert_or_assign(std::string(key), std::move(change));
    return !holding_ && (sealed_.empty() || sealed_.back().first <= allowed_);
  }

  // The sealed batches up to `upTo`, and the unsealed changes behind them unless they are held.
  Flush Take(std::uint64_t upTo) const {
    Flush flush;
    while (flush.batches < sealed_.size() && sealed_[flush.batches].first <= upTo) ++flush.batches;
    flush.withUnsealed = !holding_ && flush.batches == sealed_.size();
    for (std::size_t k = 0; k < flush.batches; ++k)
      for (const auto& [key, change] : sealed_[k].second) flush.changes.insert_or_assign(key, change);
    if (flush.withUnsealed)
      for (const auto& [key, change] : pending_) flush.changes.insert_or_assign(key, change);
    return flush;
  }

  // The changes of `flush` are in the file now.
  void Stored(const Flush& flush) {
    sealed_.erase(sealed_.begin(), sealed_.begin() + static_cast<std::ptrdiff_t>(flush.batches));
    if (flush.withUnsealed) pending_.clear();
  }

  void Discard() {
    holding_ = false;
    pending_.clear();
    sealed_.clear();
  }

 private:
  Changes pending_;
  std::deque<std::pair<std::uint64_t, Changes>> sealed_;
  std::uint64_t sealCount_ = 0;
  std::uint64_t allowed_ = 0;
  bool holding_ = false;
};

}  // namespace engine
