/*
 * Checks the seeded random numbers: a seed fixes the sequence, integer and real ranges treat their
 * ends differently, draws are roughly even, and the rule stream runs apart from the general one.
 * Random keeps its streams as shared state, so each test seeds it before drawing and does not
 * depend on what ran earlier.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "platform/device/Random.h"

using engine::Random;

namespace {

// Reseeds, then interleaves integer, real and unit draws, 150 numbers in all. The integers are
// small enough for float to hold exactly.
std::vector<float> Draws(std::uint64_t seed) {
  Random::Seed(seed);
  std::vector<float> out;
  for (int k = 0; k < 50; ++k) {
    out.push_back(float(Random::Range(-1000, 1000)));
    out.push_back(Random::Range(-2.5f, 7.f));
    out.push_back(Random::value());
  }
  return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
  Random::Seed(1234);
  EXPECT_EQ(Random::seed(), 1234u);
}

// Pinned values: a saved seed must replay the same game on every build and platform.
TEST(RandomTest, TheSequenceForASeedNeverChanges) {
  Random::Seed(7);
  std::array<int, 8> got{};
  for (int& v : got) v = Random::Range(0, 100);
  EXPECT_EQ(got, (std::array<int, 8>{70, 27, 83, 98, 99, 87, 6, 10}));
}

TEST(RandomTest, IntegerRangesExcludeTheMaximum) {
  Random::Seed(3);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed integer range returns its first argument: (5, 2) gives 5.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(7, 8), 7);
  std::array<bool, 7> seen{};
  for (int k = 0; k < 2000; ++k) {
    const int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    // Shifts -3..3 to the indexes 0..6, one flag per possible value.
    seen[std::size_t(v + 3)] = true;
  }
  EXPECT_EQ(seen, (std::array<bool, 7>{true, true, true, true, true, true, true}));
  bool negative = false;
  bool positive = false;
  for (int k = 0; k < 200; ++k) {
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it as one would
    // overflow.
    const int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, RealRangesIncludeBothEnds) {
  Random::Seed(5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  for (int k = 0; k < 5000; ++k) {
    const float v = Random::Range(0.35f, 1.f);
    ASSERT_GE(v, 0.35f);
    ASSERT_LE(v, 1.f);
    // Unlike the integer form, a reversed real range draws between its two ends.
    const float reversed = Random::Range(1.f, -1.f);
    ASSERT_GE(reversed, -1.f);
    ASSERT_LE(reversed, 1.f);
    const float unit = Random::value();
    ASSERT_GE(unit, 0.f);
    ASSERT_LE(unit, 1.f);
  }
}

// Chi-square over equal buckets; 20.5 is the 0.1% critical value for 5 degrees of freedom.
TEST(RandomTest, DrawsAreRoughlyUniform) {
  Random::Seed(11);
  constexpr int draws = 60000;
  std::array<int, 6> ints{};
  std::array<int, 6> reals{};
  for (int k = 0; k < draws; ++k) {
    ++ints[std::size_t(Random::Range(0, 6))];
    // value() may return exactly 1, which would land in bucket 6; the cap puts it in the last one.
    ++reals[std::min<std::size_t>(5, std::size_t(Random::value() * 6))];
  }
  for (const auto& buckets : {ints, reals}) {
    double chi = 0;
    // Each bucket expects 10000 draws. If all six were off by 100 the sum would be 6; off by 200
    // it would be 24 and fail.
    for (const int count : buckets) chi += (count - draws / 6.0) * (count - draws / 6.0) / (draws / 6.0);
    EXPECT_LT(chi, 20.5);
  }
}

}  // namespace

namespace {

// The rules draw from their own stream: a cosmetic draw in between changes nothing they deal.
TEST(RandomTest, PresentationDrawsLeaveTheRuleStreamAlone) {
  const auto rules = [](int cosmeticDraws) {
    Random::Seed(21);
    std::vector<int> out;
    for (int k = 0; k < 20; ++k) {
      for (int c = 0; c < cosmeticDraws; ++c) Random::value();
      out.push_back(Random::Rules().Range(0, 1000));
    }
    return out;
  };
  EXPECT_EQ(rules(0), rules(3));
  // Random::Seed(21) starts the rule stream from RulesSeed(21), so a separate stream built from
  // that value replays it number for number.
  engine::RandomStream copy(Random::RulesSeed(21));
  Random::Seed(21);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(copy.Range(0, 1000), Random::Rules().Range(0, 1000));
  EXPECT_EQ(Random::Rules().seed(), Random::RulesSeed(21));
}

}  // namespace
