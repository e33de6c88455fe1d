/*
 * Checks over HTTP who may use the leaderboard service and how often: tokens, the app each token
 * belongs to, limits per address and per token, cross-origin headers, the access log and forwarded
 * client addresses. Each test starts with the server and empty database from ServerTest, and those
 * about limits restart it through Start with small buckets. Time moves only when a test advances
 * the clock, so refills are exact and need no sleeping. The engine parameter comes from the
 * instantiation in server_protocol_test.cpp, which has to be linked into the same program.
 */
#include "ServerFixture.h"

using nlohmann::json;

namespace {

// Has the same seven fields that CreateUser sends with success, so a refusal of /create-user comes
// from the token and not from the form.
const httplib::Params someUser = {{"app_name", "Zellory"},  {"os", "Android"},    {"device_id", "d"},
                                  {"device_name", "Pixel"}, {"user_name", "Eve"}, {"time_zone", "UTC"},
                                  {"country", "English"}};

}  // namespace

TEST_P(ServerTest, AMissingOrWrongTokenIsRefusedAndChangesNothing) {
  const std::string id = CreateUser("Ann");
  PostScore(id, 10);
  // No header, an empty one, the real token one character short, one character long, and in the
  // wrong case: the comparison must cover the whole token and respect case.
  const char* refused[] = {nullptr, "", "TestToken0123456789abc", "TestToken0123456789abcdX",
                           "testtoken0123456789abcd"};
  for (const char* token : refused) {
    // Building a std::string from a null pointer is undefined, so the missing token gets a
    // printable name.
    const std::string shown = token ? token : "(none)";
    auto result = Post("/create-user", someUser, token);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401) << shown;
    EXPECT_TRUE(Body(result).contains("message")) << result->body;
    // 999 beats Ann's 10, so a score that slipped through would show in the list read at the end.
    result = Post("/high-score", {{"app_name", "Zellory"}, {"member_id", id}, {"score", "999"}}, token);
    EXPECT_EQ(result->status, 401) << shown;
    result = Get("/top-users?app_name=Zellory&limit=10&type=all&country=", token);
    EXPECT_EQ(result->status, 401) << shown;
  }
  const json rows = Top();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["score"], 10);
}

TEST_P(ServerTest, ATokenServesOnlyItsOwnApp) {
  const std::string id = CreateUser("Ann");
  // This token is valid, but for OtherGame, and gets the same 401 as an unknown one.
  auto result = Post("/high-score", {{"app_name", "Zellory"}, {"member_id", id}, {"score", "5"}}, otherToken);
  EXPECT_EQ(result->status, 401);
  result = Get("/top-users?app_name=Zellory&limit=10&type=all&country=", otherToken);
  EXPECT_EQ(result->status, 401);
  // An app that no token belongs to is a bad request, 400, unlike an existing app that belongs to
  // another token.
  result = Get("/top-users?app_name=Unknown&limit=10&type=all&country=");
  EXPECT_EQ(result->status, 400);
  EXPECT_EQ(Body(result)["message"], "unknown app");
  // The other app has its own list.
  result = Get("/top-users?app_name=OtherGame&limit=10&type=all&country=", otherToken);
  EXPECT_EQ(result->status, 200);
  EXPECT_TRUE(Body(result)["data"].empty());
  EXPECT_TRUE(Top().empty());
}

TEST_P(ServerTest, TooManyRequestsFromOneAddressAreRefusedUntilTheBucketRefills) {
  auto settings = DefaultSettings();
  settings.addressRate = 1;
  // With the clock standing still the bucket holds three requests and gains nothing, so the fourth
  // is refused. One request is missing at one per second, hence Retry-After 1.
  settings.addressBurst = 3;
  Start(std::move(settings));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Get("/top-users?app_name=Zellory&type=all")->status, 200) << i;
  auto refused = Get("/top-users?app_name=Zellory&type=all");
  EXPECT_EQ(refused->status, 429);
  EXPECT_EQ(refused->get_header_value("Retry-After"), "1");
  // Guessing tokens counts against the address too.
  EXPECT_EQ(Get("/top-users?app_name=Zellory&type=all", "WrongToken0123456789ab")->status, 429);
  // 1000 ms at one per second buys exactly one request. The two refused ones left no debt, or this
  // would not be enough.
  clock.Advance(1000);
  EXPECT_EQ(Get("/top-users?app_name=Zellory&type=all")->status, 200);
  EXPECT_EQ(Get("/top-users?app_name=Zellory&type=all")->status, 429);
  // The address bucket is empty again at this point, so this shows that health checks are exempt
  // from the limit.
  EXPECT_EQ(Get("/health")->status, 200);
}

TEST_P(ServerTest, TooManyRequestsWithOneTokenAreRefused) {
  auto settings = DefaultSettings();
  // The address limit stays at zero from DefaultSettings, so a 429 here can only come from the
  // token's bucket.
  settings.tokenRate = 1;
  settings.tokenBurst = 2;
  Start(std::move(settings));
  EXPECT_EQ(Get("/top-users?app_name=Zellory&type=all")->status, 200);
  EXPECT_EQ(Get("/top-users?app_name=Zellory&type=all")->status, 200);
  EXPECT_EQ(Get("/top-users?app_name=Zellory&type=all")->status, 429);
  // Another token has its own bucket.
  EXPECT_EQ(Get("/top-users?app_name=OtherGame&type=all", otherToken)->status, 200);
  clock.Advance(1000);
  EXPECT_EQ(Get("/top-users?app_name=Zellory&type=all")->status, 200);
}

TEST_P(ServerTest, HealthNeedsNoToken) {
  // Null leaves the header out altogether; the default argument would send testToken.
  const auto result = Get("/health", nullptr);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(Body(result)["status"], "ok");
}

TEST_P(ServerTest, PagesOfOtherOriginsMayCallTheService) {
  httplib::Client client("127.0.0.1", port);
  // A browser's preflight only names the x-access-token header and does not carry its value, so it
  // must be answered without a token.
  const auto preflight = client.Options("/high-score", {{"Origin", "https://play.example"},
                                                        {"Access-Control-Request-Method", "POST"},
                                                        {"Access-Control-Request-Headers", "x-access-token"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("x-access-token"), std::string::npos);
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
  const auto answer = Get("/top-users?app_name=Zellory&type=all");
  EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
  // Refusals need the header too: without it a browser hides the answer from the page, which then
  // cannot see the 401.
  EXPECT_EQ(Post("/create-user", someUser, nullptr)->get_header_value("Access-Control-Allow-Origin"), "*");
}

TEST_P(ServerTest, TheAccessLogHasOneJsonLinePerRequestWithoutTokensOrBodies) {
  const std::string id = CreateUser("SecretName");
  Get("/top-users?app_name=Zellory&type=all&country=HiddenCountry");
  Post("/high-score", someUser, "WrongToken0123456789ab");
  // Stopping joins the serving thread, so the lines are complete and nothing writes to the stream
  // while it is read.
  Stop();
  const std::string log = accessLog.str();
  // Each searched text went through a different place: token header, wrong token, request body,
  // query string and, for the id, the answer to /create-user.
  EXPECT_EQ(log.find(testToken), std::string::npos);
  EXPECT_EQ(log.find("WrongToken"), std::string::npos);
  EXPECT_EQ(log.find("SecretName"), std::string::npos);
  EXPECT_EQ(log.find("HiddenCountry"), std::string::npos);
  EXPECT_EQ(log.find(id), std::string::npos);
  std::istringstream lines(log);
  std::string line;
  // json::parse throws on a line that is not valid JSON, which fails the test as well.
  std::vector<json> entries;
  while (std::getline(lines, line)) entries.push_back(json::parse(line));
  ASSERT_EQ(entries.size(), 3u);
  // A line is written once its answer has gone out, so lines of quick requests may swap places.
  const auto byPath = [&entries](const std::string& path) {
    for (const json& entry : entries)
      if (entry["path"] == path) return entry;
    // A null value makes the comparisons below fail normally when a path was not logged.
    return json{};
  };
  EXPECT_EQ(byPath("/create-user")["status"], 200);
  EXPECT_EQ(byPath("/top-users")["method"], "GET");
  EXPECT_EQ(byPath("/high-score")["status"], 401);
  EXPECT_EQ(byPath("/high-score")["client"], "127.0.0.1");
}

TEST_P(ServerTest, ATrustedProxyNamesTheClientForTheAddressLimit) {
  auto settings = DefaultSettings();
  settings.addressRate = 1;
  settings.addressBurst = 1;
  settings.trustedProxy = "127.0.0.1";
  Start(std::move(settings));
  httplib::Client client("127.0.0.1", port);
  const auto get = [&](const char* forwarded) {
    return client
        .Get("/top-users?app_name=Zellory&type=all", {{"x-access-token", testToken}, {"X-Forwarded-For", forwarded}})
        ->status;
  };
  EXPECT_EQ(get("203.0.113.1"), 200);
  EXPECT_EQ(get("203.0.113.2"), 200);
  EXPECT_EQ(get("203.0.113.1"), 429);
  // Only the address the proxy appended counts, not what the client wrote before it.
  EXPECT_EQ(get("198.51.100.7, 192.0.2.9, 203.0.113.1"), 429);
}
