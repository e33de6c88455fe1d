/*
 * Turns moments into UTC text and numbers with <chrono> calendar arithmetic. The functions share
 * no state, so threads can call them side by side.
 */
#include "server/TimeText.h"

#include <cstdio>

namespace server {

std::string IsoWeekKey(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const sys_days day = floor<days>(time);
  const unsigned daysSinceMonday = weekday{day}.iso_encoding() - 1;
  // The week's Thursday decides its year. Friday 2027-01-01 is 4 days after Monday, so its
  // Thursday is 2026-12-31; that is 364 days after January 1, and 364 / 7 + 1 gives "2026-W53".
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
  // Civil time from the calendar arithmetic alone: gmtime takes a lock all threads share.
  using namespace std::chrono;
  // floor rounds down before 1970 too: -1 ms becomes 23:59:59 on 1969-12-31, where a plain cast
  // would give midnight of 1970-01-01.
  const sys_seconds time = floor<seconds>(sys_time<milliseconds>(milliseconds(unixMillis)));
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace server
