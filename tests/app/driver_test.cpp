/*
 * Feeds text commands to a script driver and checks the JSON replies, the simulated clock and the
 * clicks that come out of them. The fixture builds a small canvas with one button and one label;
 * its helper clears the output, hands over a line, then alternates the driver's step with an
 * engine frame until the queue is empty. Tests that queue more frames than can be run drive that
 * loop themselves with a bound. Two further groups check the script reader and the command-line
 * parser without an engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "../support/TestDataFolder.h"
#include "app/LineReader.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    canvas = &engine::Canvas::Create("Canvas", 0).gameObject();
    button = &canvas->AddChild("Button");
    button->transform().sizeDelta({200, 100});
    button->transform().anchoredPosition({0, -400});  // canvas centre (540, 560)
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>().onClick.Add(this, [this] { ++clicks; });
    canvas->AddChild("Label").AddComponent<engine::Text>().text("hello");
  }
  // Runs one script line and the frames it asks for; returns what it printed.
  std::string Run(const std::string& line) {
    out.str("");
    driver.RunLine(line);
    while (!driver.idle()) {
      driver.BeforeFrame();
      engine.Frame(engine::HeadlessBackend::frameSeconds, false);
    }
    return out.str();
  }

  engine::Engine engine;
  std::ostringstream out;
  // Built from the engine and the stream, so both must be declared above it: members are
  // constructed in this order and destroyed in reverse.
  Zellory::ScriptDriver driver{engine, out};
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* button = nullptr;
  int clicks = 0;
};

TEST_F(DriverTest, TapAndDragUseCanvasUnitsWithTheOriginBottomLeft) {
  // The button covers x 440 to 640 and y 510 to 610, so 540 560 hits its centre and 540 900 lies
  // 290 units above its top edge.
  Run("tap 540 560");
  EXPECT_EQ(clicks, 1);
  Run("tap 540 900");
  EXPECT_EQ(clicks, 1);
  Run("drag 100 100 540 560 0.2");
  EXPECT_EQ(clicks, 1);  // a drag that ends over a button does not click it
}

TEST_F(DriverTest, WaitAndFramesAdvanceTheHeadlessClock) {
  Run("wait 0.5");
  // Half a second is 30 frames at 60 a second; the three frames after it bring the total to 33.
  EXPECT_EQ(engine::GameTime::frameCount(), 30u);
  Run("frames 3");
  EXPECT_EQ(engine::GameTime::frameCount(), 33u);
}

TEST_F(DriverTest, TreeListsActiveObjectsWithPathsPositionsAndTexts) {
  const auto tree = nlohmann::json::parse(Run("tree"))["tree"];
  bool sawButton = false, sawLabel = false;
  for (const auto& o : tree) {
    if (o["path"] == "Canvas/Button") {
      sawButton = true;
      EXPECT_EQ(o["x"], 540);
      EXPECT_EQ(o["y"], 560);
      EXPECT_EQ(o["w"], 200);
      EXPECT_EQ(o["interactable"], true);
    }
    if (o["path"] == "Canvas/Label") sawLabel = o["text"] == "hello";
  }
  EXPECT_TRUE(sawButton);
  EXPECT_TRUE(sawLabel);
  button->SetActive(false);
  EXPECT_EQ(Run("tree").find("Canvas/Button"), std::string::npos);
}

TEST_F(DriverTest, BadCommandsReportAClearErrorAndTheRunGoesOn) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump", "unknown command 'jump'"},      {"wait", "usage: wait SECONDS"},
      {"wait soon", "'soon' is not a number"}, {"tap 1 2 3", "usage: tap X Y"},
      {"key home", "unknown key 'home'"},      {"app sleep", "unknown app event 'sleep'"},
  };
  for (const auto& c : cases) {
    const auto reply = nlohmann::json::parse(Run(c.line));
    EXPECT_NE(reply["error"].get<std::string>().find(c.message), std::string::npos) << c.line;
  }
  Run("tap 540 560");
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, CountsOutOfRangeAreRefusedAndWholeNumbersMayHaveAFraction) {
  // 3000000000 does not fit a 32-bit int, while the next test queues 2147483647 without an error.
  const char* refused[] = {"frames -1", "frames 1.5", "frames 1e30",       "frames 3000000000", "frames nan",
                           "wait -0.5", "wait 1e30",  "wait nan",          "wait inf",          "wait 0x10",
                           "log 1e30",  "log -2",     "drag 0 0 1 1 1e30", "drag 0 0 1 1 -1",   "frames 5,0"};
  for (const char* line : refused) {
    const auto reply = nlohmann::json::parse(Run(line));
    EXPECT_TRUE(reply.contains("error")) << line;
    EXPECT_TRUE(driver.idle()) << line;
  }
  // Run drains whatever a line queues, so the untouched count is what shows that no refused line
  // ran even one frame.
  EXPECT_EQ(engine::GameTime::frameCount(), 0u);
  Run("frames 5.0");
  EXPECT_EQ(engine::GameTime::frameCount(), 5u);
}

// Queued frames are a count, not a list: a count near the limit costs no memory and runs one frame at a time.
TEST_F(DriverTest, LongWaitsAndDragsAreConsumedOneFrameAtATime) {
  // RunLine is called directly because Run would loop until about two billion frames had passed.
  driver.RunLine("frames 2147483647");
  driver.RunLine("drag 100 100 540 560 30000000");
  for (int k = 0; k < 100; ++k) {
    ASSERT_TRUE(driver.BeforeFrame());
    engine.Frame(engine::HeadlessBackend::frameSeconds, false);
  }
  EXPECT_FALSE(driver.idle());
  EXPECT_EQ(out.str(), "");
}

TEST_F(DriverTest, BytesThatAreNotUtf8AreReportedEscaped) {
  // C3 opens a two-byte sequence but '(' cannot continue it, so only C3 is escaped and the bracket
  // stays.
  const auto reply = nlohmann::json::parse(Run("x\xff\xc3("));
  EXPECT_EQ(reply["error"], "unknown command 'x\\xFF\\xC3(' (try: help)");
  EXPECT_EQ(nlohmann::json::parse(Run("h\xc3\xa9llo"))["error"], "unknown command 'h\xc3\xa9llo' (try: help)");
  // EF BF BD is a valid character and passes through; ED A0 80 encodes a surrogate, which UTF-8
  // forbids, so its three bytes are escaped one by one.
  EXPECT_EQ(Zellory::ScriptDriver::Escaped("\xef\xbf\xbd\xed\xa0\x80"), "\xef\xbf\xbd\\xED\\xA0\\x80");
}

TEST_F(DriverTest, RandomBytesAlwaysGetAJsonAnswerAndTheRunGoesOn) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(0, 40), byte(0, 255), word(0, 9);
  const char* starts[] = {"wait ", "frames ", "drag ", "tap ", "log ", "app ", "key ", "help ", "hit ", ""};
  for (int n = 0; n < 3000; ++n) {
    std::string line = starts[word(random)];
    for (int k = length(random); k > 0; --k) {
      const char c = char(byte(random));
      if (c != '\n') line += c;
    }
    driver.RunLine(line);
    // At most three frames run per line, as a random count could queue far more; the rest is still
    // queued when the next line arrives.
    for (int frame = 0; frame < 3 && !driver.idle(); ++frame) {
      driver.BeforeFrame();
      engine.Frame(engine::HeadlessBackend::frameSeconds, false);
    }
  }
  std::istringstream replies(out.str());
  int count = 0;
  for (std::string reply; std::getline(replies, reply); ++count) EXPECT_TRUE(nlohmann::json::accept(reply)) << reply;
  // The floor rules out a nearly empty output, which the loop above would accept with hardly a
  // check made.
  EXPECT_GT(count, 2000);
}

TEST_F(DriverTest, ALineOverTheLimitIsRefusedWithAShortError) {
  constexpr std::size_t longest = Zellory::ScriptDriver::longestLine;
  const std::string reply = Run("tap 540 560 " + std::string(longest, 'x'));
  EXPECT_NE(nlohmann::json::parse(reply)["error"].get<std::string>().find("longer than 65536 bytes"),
            std::string::npos);
  EXPECT_LT(reply.size(), 100u) << "the line is not echoed";
  EXPECT_EQ(clicks, 0);
  const std::string tap = "tap 540 560";
  // The tap is 11 bytes, so 65525 spaces bring it to 65536, the longest length still accepted.
  Run(tap + std::string(longest - tap.size(), ' '));
  EXPECT_EQ(clicks, 1) << "a line of the longest length runs";
}

// However long a line of the script, the reader keeps one byte past the limit of it and reads on.
TEST(LineReader, KeepsOnlyTheStartOfALongLine) {
  // The extra byte lets a cut line still measure over the limit, so the driver refuses it instead
  // of running its start.
  constexpr std::size_t keep = Zellory::ScriptDriver::longestLine + 1;
  const std::string path = TestDataFolder::path + "/long-script.txt";
  {
    std::ofstream file(path);
    // The last line has no newline and must still be returned, and the empty one before it counts
    // as a line too.
    file << "tap 1 2\n" << std::string(std::size_t(8) << 20, 'x') << "\n\nwait 1";
  }
  Zellory::LineReader reader(path);
  std::vector<std::size_t> sizes;
  while (std::optional<std::string> line = reader.Next(true)) sizes.push_back(line->size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{7, keep, 0, 6}));
  EXPECT_TRUE(reader.finished());
  EXPECT_FALSE(reader.failed());
}

TEST(Options, AnEmptyDataFolderIsAnError) {
  const auto parse = [](std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    Zellory::Options options;
    return options.Parse(int(argv.size()), argv.data());
  };
  // Success is an empty optional, which value_or turns into 0, so only a real nonzero code passes
  // here.
  EXPECT_NE(parse({"zellory", "--headless", "--data-dir", ""}).value_or(0), 0);
  EXPECT_EQ(parse({"zellory", "--headless", "--data-dir", "/tmp/x"}), std::nullopt);
}

TEST_F(DriverTest, LogReturnsRecentLines) {
  engine::Log::Warning("something odd");
  const auto log = nlohmann::json::parse(Run("log 1"))["log"];
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["level"], "warning");
  EXPECT_EQ(log[0]["text"], "something odd");
}

}  // namespace
