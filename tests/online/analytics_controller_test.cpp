/*
 * Follows analytics events from LogEvent to the lines in the file and the batches given to a
 * sender. A test makes a controller, sets its fields before logging, and calls Finish before it
 * looks at the output, since the controller may hold lines until it ends. The player's consent is
 * a stored preference shared by all controllers, not a field of one.
 */
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/game/GameTest.h"
#include "online/AnalyticsController.h"
#include "online/AnalyticsSender.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Preferences.h"

namespace Zellory {
namespace {

// Keeps each batch in memory and reports success, so nothing leaves the process. The lock allows
// Send to be called from a thread other than the test's.
class RecordingSender : public AnalyticsSender {
 public:
  bool Send(const std::string& address, const std::vector<std::string>& lines) override {
    const std::lock_guard lock(mutex);
    addresses.push_back(address);
    batches.push_back(lines);
    return true;
  }
  std::mutex mutex;
  std::vector<std::string> addresses;
  std::vector<std::vector<std::string>> batches;
};

class AnalyticsTest : public GameTest {
 protected:
  AnalyticsTest() : GameTest("analytics") {}

  // The scene owns the controller; object remembers its holder for Finish. A second Make
  // overwrites that pointer, so call Finish in between.
  AnalyticsController& Make(std::size_t maxFileBytes = 256 * 1024) {
    object = &scene().CreateObject("Analytics");
    AnalyticsController& a = object->AddComponent<AnalyticsController>();
    a.maxFileBytes = maxFileBytes;
    return a;
  }
  // Ends the controller, which writes out and sends what it holds.
  void Finish() {
    scene().Destroy(*object);
    Frame();
  }
  // Every line must be a JSON document of its own, as parse throws on anything else. A file that
  // does not exist gives an empty list.
  std::vector<nlohmann::json> Lines(const std::string& name = "analytics.jsonl") {
    std::vector<nlohmann::json> out;
    std::ifstream in(folder / name);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  engine::SceneObject* object = nullptr;
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithNameTimeLaunchAndVersionOnly) {
  engine::Preferences::SetInt("CountGame", 4);
  AnalyticsController& a = Make();
  a.LogEvent("Click Show Spin");
  a.LogEvent("ZGameOver_1");
  EXPECT_EQ(a.eventsLogged(), 2u);
  Finish();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Click Show Spin");
  EXPECT_EQ(lines[1]["name"], "ZGameOver_1");
  for (const auto& line : lines) {
    EXPECT_EQ(line.size(), 4u) << line.dump() << ": nothing about the player or the device";
    EXPECT_EQ(line["launch"], 4);
    EXPECT_EQ(line["version"], ZELLORY_VERSION);
    // 10 characters of date, the T, 8 of time and the Z make 20.
    EXPECT_EQ(line["time"].get<std::string>().size(), 20u) << "2026-12-23T13:00:00Z";
  }
}

TEST_F(AnalyticsTest, TheFileRotatesAtItsBound) {
  AnalyticsController& a = Make(1000);
  // A line takes about 80 bytes or more, so 40 of them exceed 3000 bytes and pass the bound of
  // 1000 more than once.
  for (int k = 0; k < 40; ++k) a.LogEvent("Click Run Spin");
  Finish();
  EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl"), 1000u);
  EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.1"), 1000u);
  EXPECT_EQ(Lines().back()["name"], "Click Run Spin");
}

TEST_F(AnalyticsTest, BatchesGoOutOnlyWithAnAddressASenderAndThePlayersConsent) {
  // Four events with a batch size of 3 make two batches, 3 and then 1. Taking away the address or
  // the consent must bring that to none.
  const struct {
    std::string address;
    bool sharing;
    std::size_t batches;
  } cases[] = {{"", true, 0}, {"https://stats.example/events", false, 0}, {"https://stats.example/events", true, 2}};
  for (const auto& c : cases) {
    // Set in every round, because the value would otherwise carry over from the round before.
    AnalyticsController::sharing(c.sharing);
    auto sender = std::make_shared<RecordingSender>();
    AnalyticsController& a = Make();
    a.address = c.address;
    a.sender = sender;
    a.batchSize = 3;
    for (int k = 0; k < 4; ++k) a.LogEvent("Click Leaderboard");
    Finish();
    ASSERT_EQ(sender->batches.size(), c.batches) << c.address << " " << c.sharing;
    if (c.batches == 0) continue;
    EXPECT_EQ(sender->batches[0].size(), 3u);
    EXPECT_EQ(sender->batches[1].size(), 1u) << "what is left goes out when the controller ends";
    EXPECT_EQ(sender->addresses[0], c.address);
  }
}

TEST_F(AnalyticsTest, SharingIsOnUntilThePlayerTurnsItOff) {
  EXPECT_TRUE(AnalyticsController::sharing());
  AnalyticsController::sharing(false);
  EXPECT_FALSE(AnalyticsController::sharing());
  // The default passed here is 1, so reading 0 proves that the choice was written and not merely
  // missing.
  EXPECT_EQ(engine::Preferences::GetInt("AnalyticsOn", 1), 0);
}

}  // namespace
}  // namespace Zellory
