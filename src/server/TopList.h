#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

enum class TimeRange { all, week };

struct TopQuery {
  std::string appName;
  int limit = 100;
  TimeRange range = TimeRange::all;
  std::string country;  // empty: world-wide
};

struct TopRow {
  std::string memberId;
  std::string userName;
  std::string country;
  std::int64_t reachedAt = 0;  // when the listed score was reached, ms since 1970
  std::int64_t score = 0;
  bool verified = false;  // the score's game was played again to it from an issued seed
};

// One top list as the finished answer: the JSON body, its entity tag, and what tells whether a new
// score could enter it.
struct TopList {
  std::string body;
  std::string etag;  // quoted, from the body alone, so every instance gives the same list the same tag
  std::size_t rows = 0;
  std::int64_t lowestScore = 0;
  std::chrono::system_clock::time_point builtAt;

  static TopList Make(const std::vector<TopRow>& rows, std::chrono::system_clock::time_point builtAt);
  // True when an If-None-Match header value names this answer ("*", a list, weak tags compared weakly).
  bool Matches(std::string_view ifNoneMatch) const;
};

}  // namespace server
