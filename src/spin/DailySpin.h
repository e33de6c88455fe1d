#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Zellory {

// The daily spin: a visit on a later calendar day than the stored one gives a spin and stores today;
// the same day gives nothing; a stored day in the future (the clock was set back) gives nothing and
// is replaced by today. Days are stored as ISO 8601 dates (2026-12-23); a text that does not read
// as one counts as no date at all.
class DailySpin {
 public:
  struct Outcome {
    bool spin = false;
    bool storeToday = false;
    bool operator==(const Outcome&) const = default;
  };

  static Outcome Check(std::string_view stored, std::chrono::year_month_day today);
  static std::optional<std::chrono::year_month_day> Parse(std::string_view text);
  static std::string Format(std::chrono::year_month_day day);
  // The device's calendar day in its local time zone.
  static std::chrono::year_month_day Today();
};

}  // namespace Zellory
