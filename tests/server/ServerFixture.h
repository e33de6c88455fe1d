#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "server/Database.h"
#include "server/LeaderboardServer.h"
#include "server/LeaderboardStore.h"
#include "server/ServerSettings.h"

// A clock the test sets by hand (milliseconds since 1970, UTC).
struct TestClock {
  std::shared_ptr<std::atomic<std::int64_t>> millis = std::make_shared<std::atomic<std::int64_t>>(0);
  server::Clock Get() const {
    return [m = millis] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(m->load())); };
  }
  void Set(std::int64_t value) const { millis->store(value); }
  void Advance(std::int64_t delta) const { millis->fetch_add(delta); }
};

// A database of one engine for one test: a SQLite file in a fresh folder, or a schema of its own on
// the PostgreSQL server named by ZELLORY_TEST_PG_URL (the test is skipped without it).
class TestDatabase {
 public:
  // Empty when the engine cannot be used here; `why` then says why.
  static std::unique_ptr<TestDatabase> Open(const std::string& engine, std::string& why);
  ~TestDatabase();
  server::Database& database() { return *database_; }
  const std::string& url() const { return url_; }

 private:
  std::string url_;
  std::string folder_;
  std::string adminUrl_;
  std::string schema_;
  std::unique_ptr<server::Database> database_;
};

inline constexpr const char* testToken = "TestToken0123456789abcd";
inline constexpr const char* otherToken = "OtherToken0123456789abc";

// The leaderboard served in-process on a free loopback port, over the engine named by the test's
// parameter, with an injected clock. Start() may be called again with other settings.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  void TearDown() override;

  static server::ServerSettings DefaultSettings();
  void Start(server::ServerSettings settings);
  void Stop();

  httplib::Result Post(const std::string& path, const httplib::Params& form, const char* token = testToken);
  httplib::Result Get(const std::string& pathAndQuery, const char* token = testToken);
  // Creates a player and returns the id; fails the test on any other answer.
  std::string CreateUser(const std::string& name, const std::string& country = "English");
  void PostScore(const std::string& id, std::int64_t score);
  // The rows of a top list as JSON.
  nlohmann::json Top(const std::string& type = "all", const std::string& country = "", int limit = 100);
  static nlohmann::json Body(const httplib::Result& result);

  TestClock clock;
  std::ostringstream accessLog;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<server::LeaderboardStore> store;
  std::unique_ptr<server::LeaderboardServer> server;
  std::thread serving;
  int port = 0;
};

std::string EngineName(const ::testing::TestParamInfo<std::string>& info);
