#pragma once
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Clock.h"

namespace server {

// Token buckets by key (a client address or an access token): `burst` requests at once, refilled
// at `perSecond`. The table is bounded: when full, buckets that have refilled completely are dropped.
class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst, Clock clock, std::size_t maxKeys = 100000);

  // Takes one request from the key's bucket; false when the bucket is empty. A rate of 0 never limits.
  bool Allow(const std::string& key);

 private:
  struct Bucket {
    double tokens;
    std::chrono::system_clock::time_point updated;
  };
  double Refilled(const Bucket& bucket, std::chrono::system_clock::time_point now) const;
  void Prune(std::chrono::system_clock::time_point now);

  double perSecond_;
  double burst_;
  Clock clock_;
  std::size_t maxKeys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
