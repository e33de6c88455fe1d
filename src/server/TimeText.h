#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace server {

// The ISO 8601 week (UTC) a moment falls in, as "2026-W52"; weeks start on Monday and the first
// week of a year is the one holding its first Thursday.
std::string IsoWeekKey(std::chrono::system_clock::time_point time);

std::int64_t UnixMillis(std::chrono::system_clock::time_point time);

// "2026-12-23T12:43:29Z" for a moment given in milliseconds since 1970 (UTC).
std::string IsoTimestamp(std::int64_t unixMillis);

}  // namespace server
