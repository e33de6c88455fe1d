#include "server/ListCache.h"

#include <utility>

namespace server {

ListCache::ListCache(std::chrono::milliseconds maxAge, std::size_t maxEntries)
    : maxAge_(maxAge), maxEntries_(maxEntries == 0 ? 1 : maxEntries) {}

std::shared_ptr<const TopList> ListCache::Get(const Key& key, Moment now, const std::function<TopList()>& build) {
  std::promise<std::shared_ptr<const TopList>> promise;
  std::uint64_t generation = 0;
  {
    std::unique_lock lock(mutex_);
    if (auto kept = Fresh(key, now)) return kept;
    const auto running = building_.find(key);
    if (running != building_.end() && running->second.generation == generation_) {
      const Answer answer = running->second.answer;
      lock.unlock();
      return answer.get();
    }
    generation = generation_;
    building_.insert_or_assign(key, Build{generation, promise.get_future().share()});
  }
  std::shared_ptr<const TopList> list;
  try {
    list = std::make_shared<const TopList>(build());
  } catch (...) {
    promise.set_exception(std::current_exception());
    std::lock_guard lock(mutex_);
    const auto mine = building_.find(key);
    if (mine != building_.end() && mine->second.generation == generation) building_.erase(mine);
    throw;
  }
  {
    std::lock_guard lock(mutex_);
    const auto mine = building_.find(key);
    if (mine != building_.end() && mine->second.generation == generation) building_.erase(mine);
    if (generation == generation_) Keep(key, list);
  }
  promise.set_value(list);
  return list;
}

std::shared_ptr<const TopList> ListCache::Fresh(const Key& key, Moment now) {
  const auto found = lists_.find(key);
  if (found == lists_.end()) return nullptr;
  // A clock set back counts as old, so an answer never outlives its age by the clock's mistake.
  const auto age = now - found->second->builtAt;
  if (maxAge_.count() > 0 && (age >= maxAge_ || age < Moment::duration::zero())) {
    lists_.erase(found);
    return nullptr;
  }
  return found->second;
}

void ListCache::Keep(const Key& key, std::shared_ptr<const TopList> list) {
  // Past the bound (countries and limits are the caller's to choose), start afresh rather than grow.
  if (lists_.size() >= maxEntries_ && !lists_.contains(key)) lists_.clear();
  // Last week's lists are never asked for again.
  if (key.range == TimeRange::week) {
    std::erase_if(lists_, [&](const auto& entry) {
      return entry.first.range == TimeRange::week && entry.first.week != key.week;
    });
  }
  lists_[key] = std::move(list);
}

void ListCache::Changed(const ScoreChange& change) {
  if (!change.allTime && change.week.empty()) return;
  std::lock_guard lock(mutex_);
  ++generation_;
  std::erase_if(lists_, [&](const auto& entry) { return CouldEnter(entry.first, *entry.second, change); });
}

bool ListCache::CouldEnter(const Key& key, const TopList& list, const ScoreChange& change) {
  if (key.appName != change.appName) return false;
  if (!key.country.empty() && key.country != change.country) return false;
  const bool raised = key.range == TimeRange::all ? change.allTime : key.week == change.week;
  if (!raised) return false;
  // A player already listed has a score at least the last one, so a raised score of theirs passes too.
  return list.rows < static_cast<std::size_t>(key.limit) || change.score >= list.lowestScore;
}

}  // namespace server
