/*
 * Decides from the stored date text and today's date whether a visit earns a spin and whether
 * today must be stored. Check reads the text through Parse, and Format writes the form that Parse
 * reads back.
 */
#include "spin/DailySpin.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace Zellory {

namespace {

// The loop is needed because from_chars would accept a leading minus, as in "-1". Empty text and
// overflow come back as errors and give no value.
std::optional<int> Digits(std::string_view text) {
  int v = 0;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::chrono::year_month_day> DailySpin::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = Digits(text.substr(0, 4)), m = Digits(text.substr(5, 2)), d = Digits(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year(*y), std::chrono::month(unsigned(*m)),
                                        std::chrono::day(unsigned(*d))};
  // Digits in the right places are not enough: 2026-02-30 gets this far and is refused here.
  if (!day.ok()) return std::nullopt;
  return day;
}

std::string DailySpin::Format(std::chrono::year_month_day day) {
  char text[16];
  // The zero padding keeps a four-digit year's date at the 10 characters Parse demands.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()), unsigned(day.day()));
  return text;
}

std::chrono::year_month_day DailySpin::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become December 2026.
  return {std::chrono::year(local.tm_year + 1900), std::chrono::month(unsigned(local.tm_mon + 1)),
          std::chrono::day(unsigned(local.tm_mday))};
}

DailySpin::Outcome DailySpin::Check(std::string_view stored, std::chrono::year_month_day today) {
  const auto last = Parse(stored);
  // With today 2026-03-10, a stored 2026-03-09 or unreadable text gives a spin, while 2026-03-12
  // falls through to the last line and is only replaced.
  if (!last || std::chrono::sys_days(*last) < std::chrono::sys_days(today)) return {true, true};
  if (*last == today) return {false, false};
  return {false, true};
}

}  // namespace Zellory
