/*
 * Checks the daily spin's date rule against a fixed today, the written form of its dates, and the
 * text of the spin counter.
 */
#include <gtest/gtest.h>

#include "spin/DailySpin.h"
#include "spin/SpinText.h"

namespace Zellory {
namespace {

using namespace std::chrono;

TEST(DailySpin, ALaterDayGivesASpinTheSameDayNothingAFutureDayIsReplaced) {
  const year_month_day today{year(2026), month(12), day(23)};
  // The first flag of an outcome says whether a spin is given, the second whether the stored date
  // is replaced. On 23 December a stored 24 December gives {false, true}: no spin now, but the
  // date no longer blocks later days. Text that is no valid date counts as a first visit.
  const struct {
    std::string_view stored;
    DailySpin::Outcome outcome;
    const char* what;
  } cases[] = {
      {"", {true, true}, "first visit"},
      {"2026-12-23", {false, false}, "same day"},
      {"2026-12-22", {true, true}, "next day"},
      {"2026-11-02", {true, true}, "weeks later"},
      {"2025-12-23", {true, true}, "a year later"},
      {"2026-12-24", {false, true}, "clock set back"},
      {"2031-01-01", {false, true}, "clock set back far"},
      {"23/12/2026", {true, true}, "a culture's own form"},
      {"12/22/2026 00:00:00", {true, true}, "a general date-and-time form"},
      {"2026-02-30", {true, true}, "no such day"},
      {"2026-1-05", {true, true}, "digits missing"},
      {"garbage!!!", {true, true}, "not a date"},
  };
  for (const auto& c : cases) EXPECT_EQ(DailySpin::Check(c.stored, today), c.outcome) << c.what;
}

TEST(DailySpin, DatesAreWrittenInTheFormTheyAreReadIn) {
  const year_month_day fifth{year(2027), month(1), day(5)};
  EXPECT_EQ(DailySpin::Format(fifth), "2027-01-05");
  EXPECT_EQ(DailySpin::Parse(DailySpin::Format(fifth)), fifth);
  // Today follows the clock, so just its being a real calendar date can be checked.
  EXPECT_TRUE(DailySpin::Today().ok());
}

TEST(SpinText, OneWayOnOpeningAndAfterAChange) {
  // Zero is shown bare, without the "x " that other counts get.
  const struct {
    int spins;
    const char* text;
  } cases[] = {{2, "x 2"}, {1, "x 1"}, {12, "x 12"}, {0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(SpinText(c.spins), c.text) << c.spins;
}

}  // namespace
}  // namespace Zellory
