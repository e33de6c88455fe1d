#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

#include "server/TopList.h"

namespace server {

// What a committed score post changed, told to the cache so it drops the lists it may have entered.
struct ScoreChange {
  std::string appName;
  std::string country;  // the player's
  std::int64_t score = 0;
  bool allTime = false;  // the best of all time was raised
  std::string week;      // the week whose best was raised; empty when none was
};

// Finished top-list answers by (app, all time or week, country, limit). An answer stays until a change
// that could enter it arrives, or, when `maxAge` is not zero, until it is that old: other instances'
// posts on a shared database never reach this one. Requests for a list being built wait for that
// build instead of asking the database too, unless a change came in since it began; a build that a
// change overtook is handed out but not kept, so nothing older than an acknowledged post is served later.
class ListCache {
 public:
  struct Key {
    std::string appName;
    TimeRange range = TimeRange::all;
    std::string week;  // empty for all time
    std::string country;
    int limit = 0;
    auto operator<=>(const Key&) const = default;
  };
  using Moment = std::chrono::system_clock::time_point;

  ListCache(std::chrono::milliseconds maxAge, std::size_t maxEntries = 1024);

  // The kept answer when it is fresh at `now`, else the one `build` makes (which may throw).
  std::shared_ptr<const TopList> Get(const Key& key, Moment now, const std::function<TopList()>& build);
  void Changed(const ScoreChange& change);

 private:
  // A list that is short of its limit takes any score; a full one only a score at least its last.
  static bool CouldEnter(const Key& key, const TopList& list, const ScoreChange& change);

  std::chrono::milliseconds maxAge_;
  std::size_t maxEntries_;
  std::mutex mutex_;
  using Answer = std::shared_future<std::shared_ptr<const TopList>>;
  struct Build {
    std::uint64_t generation;
    Answer answer;
  };
  // Fresh: kept and younger than maxAge at `now`; a stale one is dropped.
  std::shared_ptr<const TopList> Fresh(const Key& key, Moment now);
  void Keep(const Key& key, std::shared_ptr<const TopList> list);

  std::uint64_t generation_ = 0;
  std::map<Key, std::shared_ptr<const TopList>> lists_;
  std::map<Key, Build> building_;
};

}  // namespace server
