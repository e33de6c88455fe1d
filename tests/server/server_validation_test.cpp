/*
 * Sends bad and awkward input to the HTTP endpoints and checks the status and, for several
 * refusals, the message in the JSON answer. Input that breaks a rule gets 400, an unknown player
 * or path 404, and a body past the size limit 413. UserForm supplies a valid form with one field
 * changed, so a refusal can be traced to that field. Some accepted values are read back through
 * the top list to show that they are stored unchanged.
 */
#include "ServerFixture.h"

using nlohmann::json;

namespace {

httplib::Params UserForm(const std::string& field, const std::string& value) {
  httplib::Params form = {{"app_name", "Zellory"},  {"os", "Android"},    {"device_id", "d"},
                          {"device_name", "Pixel"}, {"user_name", "Eve"}, {"time_zone", "UTC"},
                          {"country", "English"}};
  // httplib::Params is a multimap: without the erase, emplace would add a second value for the
  // field, and the form would be refused as a duplicate.
  form.erase(field);
  form.emplace(field, value);
  return form;
}

// Quotes, comment marks and placeholders ($1 and ?). These texts are also sent as user names that
// must be accepted, so none may be longer than 32 characters; the UPDATE one has exactly 32.
const char* const injections[] = {
    "x'); DROP TABLE users; --",        "' OR '1'='1", "\"; DELETE FROM best_scores; --",
    "1; UPDATE best_scores SET score=", "$1",          "?",
};

}  // namespace

TEST_P(ServerTest, CreateUserRefusesBadNamesAndKeepsUnicodeNames) {
  const struct {
    std::string name;
    int status;
  } cases[] = {
      {"", 400},
      {"   ", 400},
      {"\t", 400},
      {"Ann\x01", 400},
      {"Ann\n", 400},
      {"Ann\x7f", 400},
      {"Ann\xc2\x85", 400},   // U+0085, a control character
      {"\xff\xfe", 400},      // not UTF-8
      {"\xc0\xaf", 400},      // overlong
      {"\xed\xa0\x80", 400},  // a surrogate
      {std::string(33, 'a'), 400},
      {std::string(32, 'a'), 200},
      {" Ann ", 200},
      {"Zoë", 200},
      {"李小龍", 200},
      {"🦊🦊", 200},
  };
  for (const auto& c : cases) {
    const auto result = Post("/create-user", UserForm("user_name", c.name));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << "name [" << c.name << "]: " << result->body;
    if (c.status != 200) {
      EXPECT_TRUE(Body(result)["message"].is_string()) << result->body;
    }
  }
  // The outer spaces have to come back too, as names are not trimmed.
  const std::string id = CreateUser(" Zoë 🦊 ");
  PostScore(id, 1);
  EXPECT_EQ(Top()[0]["user_name"], " Zoë 🦊 ");
}

TEST_P(ServerTest, NamesThatCouldMisleadReadersAreRefused) {
  // The NFC cases turn on whether a composed form exists. "Zoe" with U+0308 is refused because
  // U+00EB exists, U+212B because it normalises to U+00C5, and U+1100 U+1161 because they compose
  // to one Hangul syllable. A q with U+0301 has no composed form and is accepted.
  const struct {
    const char* name;
    const char* fault;  // a word of the message; empty: accepted
  } cases[] = {
      {"Ann\u202Eeve", "bidirectional"},  // right-to-left override
      {"\u202AAnn", "bidirectional"},
      {"Ann\u202C", "bidirectional"},
      {"\u2066Ann\u2069", "bidirectional"},
      {"Ann\u200E", "bidirectional"},
      {"Ann\u200F", "bidirectional"},
      {"Ann\u061C", "bidirectional"},
      {"\uFEFFAnn", "byte order mark"},
      {"Ann\uFDD0", "noncharacter"},
      {"Ann\uFFFF", "noncharacter"},
      {"Ann\U0001FFFE", "noncharacter"},
      {"\u0301\u0301", "combining"},
      {" \u0301 ", "combining"},
      {"\u0301Ann", "combining mark"},
      {"Zoe\u0308", "NFC"},
      {"\u212B", "NFC"},
      {"\u1100\u1161", "NFC"},
      {"Zo\u00EB", ""},
      {"q\u0301", ""},
      {"\u0915\u094D\u0937", ""},
      {"\u05E9\u05DC\u05D5\u05DD", ""},
  };
  for (const auto& c : cases) {
    const auto result = Post("/create-user", UserForm("user_name", c.name));
    ASSERT_TRUE(result);
    if (*c.fault == 0) {
      EXPECT_EQ(result->status, 200) << c.name << ": " << result->body;
      continue;
    }
    EXPECT_EQ(result->status, 400) << c.name;
    const json body = Body(result);
    ASSERT_TRUE(body["message"].is_string()) << result->body;
    // The message is searched for the expected fault, as a 400 for some other reason would hide a
    // rule that no longer works.
    EXPECT_NE(body["message"].get<std::string>().find(c.fault), std::string::npos) << c.name << ": " << result->body;
  }
}

TEST_P(ServerTest, MalformedFormsAreRefused) {
  // A separate client lets the test choose its own bodies and content types.
  httplib::Client client("127.0.0.1", port);
  const httplib::Headers token = {{"x-access-token", testToken}};
  // Every field is needed.
  for (const char* field : {"app_name", "os", "device_id", "device_name", "user_name", "time_zone", "country"}) {
    auto form = UserForm(field, "");
    // UserForm has put in an empty value; erasing it tests a field that is absent, not one that is
    // empty.
    form.erase(field);
    EXPECT_EQ(Post("/create-user", form)->status, 400) << field;
  }
  auto twice = UserForm("user_name", "Eve");
  // Stands beside the first user_name instead of replacing it, and a form with two values for one
  // field is refused.
  twice.emplace("user_name", "Mallory");
  EXPECT_EQ(Post("/create-user", twice)->status, 400);
  EXPECT_EQ(client.Post("/create-user", token, "{\"user_name\":\"Eve\"}", "application/json")->status, 400);
  EXPECT_EQ(client.Post("/high-score", token, "garbage", "application/x-www-form-urlencoded")->status, 400);
  // Fields in the address do not count for a form.
  EXPECT_EQ(
      client.Post("/high-score?app_name=Zellory&member_id=x&score=1", token, "", "application/x-www-form-urlencoded")
          ->status,
      400);
  EXPECT_EQ(Post("/create-user", UserForm("device_name", std::string(129, 'd')))->status, 400);
  EXPECT_EQ(Get("/no-such-path")->status, 404);
  EXPECT_TRUE(Body(Get("/no-such-path"))["message"].is_string());
}

TEST_P(ServerTest, OversizeBodiesAreRefusedWith413) {
  // 200'000 bytes are past the 96 KiB body limit. The field is also too long by itself, which
  // would give 400, so the 413 shows that the size is checked first.
  auto form = UserForm("device_name", std::string(200'000, 'd'));
  const auto result = Post("/create-user", form);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 413);
  EXPECT_TRUE(Body(result)["message"].is_string()) << result->body;
}

TEST_P(ServerTest, ScoresOutsideTheRangeOrNotDecimalAreRefused) {
  const std::string id = CreateUser("Ann");
  // A score is made of digits alone, with no sign, space, point or exponent, and runs from 0 to
  // 2147483647, the largest signed 32-bit number.
  const struct {
    std::string score;
    int status;
  } cases[] = {{"", 400},     {"-1", 400},         {"abc", 400},        {"1e5", 400},
               {"12.5", 400}, {" 7", 400},         {"0x10", 400},       {"+5", 400},
               {"0", 200},    {"2147483647", 200}, {"2147483648", 400}, {"99999999999", 400}};
  for (const auto& c : cases) {
    const auto result = Post("/high-score", {{"app_name", "Zellory"}, {"member_id", id}, {"score", c.score}});
    EXPECT_EQ(result->status, c.status) << "score [" << c.score << "]";
  }
  EXPECT_EQ(Top()[0]["score"], 2147483647);
}

TEST_P(ServerTest, AScoreForAnUnknownPlayerIsRefused) {
  // An empty id is treated as an unknown player, 404, and not as a malformed form, 400.
  const auto result = Post("/high-score", {{"app_name", "Zellory"}, {"member_id", ""}, {"score", "10"}});
  EXPECT_EQ(result->status, 404);
  EXPECT_EQ(Post("/high-score", {{"app_name", "Zellory"}, {"member_id", "nobody"}, {"score", "10"}})->status, 404);
  EXPECT_TRUE(Top().empty());
}

TEST_P(ServerTest, TopListQueriesAreChecked) {
  // limit and type may be left out, but a limit that is given has to be a number, so an empty one
  // is refused. An empty country is allowed, type is case-sensitive, and repeating it is an error.
  const struct {
    std::string query;
    int status;
  } cases[] = {
      {"app_name=Zellory&limit=10&type=all&country=", 200},
      {"app_name=Zellory", 200},
      {"app_name=Zellory&type=month", 400},
      {"app_name=Zellory&type=ALL", 400},
      {"app_name=Zellory&limit=ten", 400},
      {"app_name=Zellory&limit=", 400},
      {"app_name=Zellory&type=all&type=week", 400},
      {"app_name=Zellory&country=%01", 400},
      {"limit=10&type=all", 400},
  };
  for (const auto& c : cases) EXPECT_EQ(Get("/top-users?" + c.query)->status, c.status) << c.query;
}

TEST_P(ServerTest, SqlInTheFieldsIsStoredAsPlainText) {
  for (const char* text : injections) {
    for (const char* field : {"os", "device_id", "device_name", "user_name", "time_zone", "country"}) {
      const auto result = Post("/create-user", UserForm(field, text));
      ASSERT_TRUE(result);
      EXPECT_EQ(result->status, 200) << field << " = " << text << ": " << result->body;
    }
    // The status shows how the text was taken: 400 as an app or a score that is not valid, 404 as
    // a player id that was looked up and not found.
    auto result = Post("/create-user", UserForm("app_name", text));
    EXPECT_EQ(result->status, 400) << text;
    result = Post("/high-score", {{"app_name", "Zellory"}, {"member_id", text}, {"score", "5"}});
    EXPECT_EQ(result->status, 404) << text;
    result = Post("/high-score", {{"app_name", text}, {"member_id", "x"}, {"score", "5"}});
    EXPECT_EQ(result->status, 400) << text;
    result = Post("/high-score", {{"app_name", "Zellory"}, {"member_id", "x"}, {"score", text}});
    EXPECT_EQ(result->status, 400) << text;
    // Percent-encoding keeps quotes, spaces and semicolons inside the value, so the server gets
    // the same text as from a form.
    const std::string encoded = httplib::detail::encode_query_param(text);
    for (const std::string& query :
         {"app_name=" + encoded, "app_name=Zellory&limit=" + encoded, "app_name=Zellory&type=" + encoded}) {
      EXPECT_EQ(Get("/top-users?" + query)->status, 400) << query;
    }
    // The loop above has created a player with this very country, but without a score, so both
    // lists must still be empty.
    EXPECT_TRUE(Top("all", text).empty()) << text;
    EXPECT_TRUE(Top("week", text).empty()) << text;
  }
  // A name and a country made of SQL come back unchanged, and the tables are all still there.
  const std::string id = CreateUser(injections[0], injections[1]);
  PostScore(id, 77);
  // The filter text has to equal the stored country character by character, quotes included, for
  // the row to be found.
  const json rows = Top("all", injections[1]);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["user_name"], injections[0]);
  EXPECT_EQ(rows[0]["country"], injections[1]);
  EXPECT_EQ(Top("week").size(), 1u);
}
