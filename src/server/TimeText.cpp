/*
 * Converts moments to the texts and numbers used for weeks and times, all in UTC.
 */
#include "server/TimeText.h"

#include <cstdio>
#include <ctime>

namespace server {

std::string IsoWeekKey(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const sys_days day = floor<days>(time);
  const unsigned daysSinceMonday = weekday{day}.iso_encoding() - 1;
  // The Thursday decides the year: Friday 2027-01-01 belongs to Thursday 2026-12-31, 364 days
  // after 1 January, so 364 / 7 + 1 gives "2026-W53".
  const sys_days thursday = day - days{daysSinceMonday} + days{3};
  const year isoYear = year_month_day{thursday}.year();
  const auto week = (thursday - sys_days{isoYear / January / 1}).count() / 7 + 1;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-W%02d", static_cast<int>(isoYear), static_cast<int>(week));
  return text;
}

std::int64_t UnixMillis(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::string IsoTimestamp(std::int64_t unixMillis) {
  // Milliseconds are cut off, not rounded: 1999 gives second 1.
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace server
