/*
 * Each case applies one comma-separated text to a fresh HouseAdSettings and then reads the fields
 * back. Apply returns nullopt for a text it accepts and a value for one it refuses.
 */
#include <gtest/gtest.h>

#include "online/HouseAdSettings.h"

namespace Zellory {
namespace {

TEST(HouseAdSettings, ReadsModesAndRefinements) {
  using F = AdFill;
  // The slots of fill are banner, interstitial, video and plexo, in that order. A bare mode sets
  // all four and a later named entry changes one, so "empty,plexo=fill" ends as empty, empty,
  // empty, fill. Slots no entry mentions stay at fill, and latency stays at 0.5.
  const struct {
    std::string_view text;
    std::array<AdFill, 4> fill;
    float latency;
  } cases[] = {
      {"fill", {F::fill, F::fill, F::fill, F::fill}, 0.5f},
      {"empty", {F::empty, F::empty, F::empty, F::empty}, 0.5f},
      {"fail", {F::fail, F::fail, F::fail, F::fail}, 0.5f},
      {"fill,video=empty", {F::fill, F::fill, F::empty, F::fill}, 0.5f},
      {"empty,plexo=fill,latency=2", {F::empty, F::empty, F::empty, F::fill}, 2},
      {"banner=fail,interstitial=empty", {F::fail, F::empty, F::fill, F::fill}, 0.5f},
  };
  for (const auto& c : cases) {
    HouseAdSettings s;
    EXPECT_EQ(s.Apply(c.text), std::nullopt) << c.text;
    EXPECT_EQ(s.fill, c.fill) << c.text;
    EXPECT_EQ(s.latency, c.latency) << c.text;
  }
  HouseAdSettings s;
  EXPECT_EQ(s.Apply("message=No connection,seconds=3,close=1,thread=game"), std::nullopt);
  EXPECT_EQ(s.failMessage, "No connection");
  EXPECT_EQ(s.videoSeconds, 3);
  EXPECT_EQ(s.interstitialCloseDelay, 1);
  EXPECT_FALSE(s.workerThread);
}

TEST(HouseAdSettings, RefusesWhatDoesNotRead) {
  for (std::string_view text : {"full", "video=maybe", "latency=-1", "latency=soon", "colour=red", "thread=fast"}) {
    HouseAdSettings s;
    EXPECT_NE(s.Apply(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace Zellory
