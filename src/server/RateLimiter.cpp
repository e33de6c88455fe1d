#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

RateLimiter::RateLimiter(double perSecond, double burst, Clock clock, std::size_t maxKeys)
    : perSecond_(perSecond), burst_(std::max(burst, 1.0)), clock_(std::move(clock)), maxKeys_(maxKeys) {}

double RateLimiter::Refilled(const Bucket& bucket, std::chrono::system_clock::time_point now) const {
  // A clock set back refills nothing rather than draining the bucket.
  const double seconds = std::max(0.0, std::chrono::duration<double>(now - bucket.updated).count());
  return std::min(burst_, bucket.tokens + seconds * perSecond_);
}

void RateLimiter::Prune(std::chrono::system_clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= burst_; });
  // Still full: a flood of distinct keys; start afresh rather than grow without bound.
  if (buckets_.size() >= maxKeys_) buckets_.clear();
}

bool RateLimiter::Allow(const std::string& key) {
  if (perSecond_ <= 0) return true;
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  auto found = buckets_.find(key);
  if (found == buckets_.end()) {
    if (buckets_.size() >= maxKeys_) Prune(now);
    found = buckets_.emplace(key, Bucket{burst_, now}).first;
  }
  Bucket& bucket = found->second;
  bucket.tokens = Refilled(bucket, now);
  bucket.updated = now;
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace server
