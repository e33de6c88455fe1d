/*
 * Gives each test a real leaderboard server in this process, on a database of its own. SetUp()
 * opens the database, sets the clock, builds the store and starts the server on a second thread;
 * the request helpers then talk to it over HTTP on the loopback address. CreateUser(), PostScore()
 * and Top() are built on Post() and Get() and check the answer themselves. Teardown runs the other
 * way: the server stops and its thread is joined before the store and the database go.
 */
#include "ServerFixture.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "server/OpenDatabase.h"
#include "server/Schema.h"

namespace {

bool RunAdmin(const std::string& url, const std::string& sql, std::string& why) {
  PGconn* connection = PQconnectdb(url.c_str());
  // An empty notice processor keeps libpq from printing notices to stderr, such as those from DROP
  // SCHEMA ... CASCADE.
  PQsetNoticeProcessor(
      connection, [](void*, const char*) {}, nullptr);
  bool ok = PQstatus(connection) == CONNECTION_OK;
  if (ok) {
    PGresult* result = PQexec(connection, sql.c_str());
    // PGRES_COMMAND_OK is the result of a statement that returns no rows; a SELECT would be
    // reported as failed here.
    ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
  }
  // The message belongs to the connection, so it must be copied before PQfinish() frees it.
  // PQfinish() is needed even when connecting failed.
  if (!ok) why = PQerrorMessage(connection);
  PQfinish(connection);
  return ok;
}

}  // namespace

std::unique_ptr<TestDatabase> TestDatabase::Open(const std::string& engine, std::string& why) {
  static std::atomic<int> counter{0};
  auto test = std::unique_ptr<TestDatabase>(new TestDatabase);
  // The process id separates test programs running side by side, and the counter separates
  // databases within one: process 4242 gets 4242_0, then 4242_1.
  const std::string unique = std::to_string(getpid()) + "_" + std::to_string(counter++);
  if (engine == "sqlite") {
    test->folder_ = (std::filesystem::temp_directory_path() / ("zellory_server_test_" + unique)).string();
    std::filesystem::create_directories(test->folder_);
    test->url_ = "sqlite:" + test->folder_ + "/leaderboard.sqlite";
  } else {
    const char* url = std::getenv("ZELLORY_TEST_PG_URL");
    if (!url || !*url) {
      why = "ZELLORY_TEST_PG_URL is not set";
      return nullptr;
    }
    test->adminUrl_ = url;
    test->schema_ = "test_" + unique;
    if (!RunAdmin(url, "CREATE SCHEMA " + test->schema_, why)) return nullptr;
    // A URL without a query gets "?options=...", one that ends in "?a=1" gets "&options=...". The
    // option sets search_path, so unqualified table names resolve to this test's schema; %3D is
    // the equals sign, encoded because it stands inside a query value.
    const char joint = test->adminUrl_.find('?') == std::string::npos ? '?' : '&';
    test->url_ = test->adminUrl_ + joint + "options=-csearch_path%3D" + test->schema_;
  }
  test->database_ = server::OpenDatabase(test->url_, 4);
  server::Schema::Migrate(*test->database_);
  return test;
}

TestDatabase::~TestDatabase() {
  // The connections are closed first, before the schema is dropped or the folder with the SQLite
  // file is removed. Only the engine in use has filled schema_ or folder_, so the other step is
  // skipped.
  database_.reset();
  std::string why;
  if (!schema_.empty()) RunAdmin(adminUrl_, "DROP SCHEMA " + schema_ + " CASCADE", why);
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

void ServerTest::SetUp() {
  std::string why;
  db = TestDatabase::Open(GetParam(), why);
  // GTEST_SKIP returns from SetUp(), leaving store and server null. TearDown() still runs and
  // relies on Stop() accepting that.
  if (!db) GTEST_SKIP() << GetParam() << ": " << why;
  // The moment lies in ISO week 2026-W52, from which the weekly tests count on.
  clock.Set(1'798'000'000'000);  // 2026-12-23, a Wednesday
  store = std::make_unique<server::LeaderboardStore>(db->database(), clock.Get());
  Start(DefaultSettings());
}

void ServerTest::TearDown() { Stop(); }

server::ServerSettings ServerTest::DefaultSettings() {
  server::ServerSettings settings;
  // The two tokens belong to different apps, so a test can also send a valid token of the wrong
  // app.
  settings.tokens.Add(testToken, "Zellory");
  settings.tokens.Add(otherToken, "OtherGame");
  settings.addressRate = 0;
  settings.tokenRate = 0;
  settings.threads = 4;
  // Most tests post bare scores, as old clients do; the verification tests turn this off.
  settings.allowUnverified = true;
  return settings;
}

void ServerTest::Start(server::ServerSettings settings) {
  // A server from an earlier call must be stopped first, because assigning to a std::thread that
  // is still joinable ends the program.
  Stop();
  server = std::make_unique<server::LeaderboardServer>(std::move(settings), *store, clock.Get(), accessLog);
  // Bind() runs on the calling thread, before the serving thread exists, so the port is known by
  // the time Start() returns.
  port = server->Bind();
  ASSERT_GT(port, 0);
  serving = std::thread([this] { server->Run(); });
}

void ServerTest::Stop() {
  if (!server) return;
  // The order matters: Stop() makes Run() return, join() waits for that, and only then may the
  // server be destroyed, since the thread is still using it.
  server->Stop();
  serving.join();
  server.reset();
}

httplib::Result ServerTest::Post(const std::string& path, const httplib::Params& form, const char* token) {
  httplib::Client client("127.0.0.1", port);
  httplib::Headers headers;
  // A null token sends no header at all, which lets a test make a request without one.
  if (token) headers.emplace("x-access-token", token);
  return client.Post(path.c_str(), headers, form);
}

httplib::Result ServerTest::Get(const std::string& pathAndQuery, const char* token) {
  httplib::Client client("127.0.0.1", port);
  httplib::Headers headers;
  if (token) headers.emplace("x-access-token", token);
  return client.Get(pathAndQuery.c_str(), headers);
}

std::string ServerTest::CreateUser(const std::string& name, const std::string& country) {
  const auto result = Post("/create-user", {{"app_name", "Zellory"},
                                            {"os", "Android"},
                                            {"device_id", "device-" + name},
                                            {"device_name", "Pixel"},
                                            {"user_name", name},
                                            {"time_zone", "UTC"},
                                            {"country", country}});
  EXPECT_TRUE(result);
  // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value, so
  // the missing answer is handled by hand before it is dereferenced.
  if (!result) return "";
  EXPECT_EQ(result->status, 200) << result->body;
  return Body(result)["data"]["user_id"].get<std::string>();
}

void ServerTest::PostScore(const std::string& id, std::int64_t score) {
  const auto result =
      Post("/high-score", {{"app_name", "Zellory"}, {"member_id", id}, {"score", std::to_string(score)}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
}

nlohmann::json ServerTest::Top(const std::string& type, const std::string& country, int limit) {
  const auto result = Get("/top-users?app_name=Zellory&limit=" + std::to_string(limit) + "&type=" + type +
                          "&country=" + httplib::detail::encode_query_param(country));
  EXPECT_TRUE(result);
  if (!result) return nlohmann::json::array();
  EXPECT_EQ(result->status, 200) << result->body;
  return Body(result)["data"];
}

nlohmann::json ServerTest::Body(const httplib::Result& result) {
  // Exceptions are switched off, so a body that is not JSON gives a discarded value instead of
  // throwing.
  return nlohmann::json::parse(result->body, nullptr, false);
}

std::string EngineName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
