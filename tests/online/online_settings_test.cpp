/*
 * Checks how online settings are put together from a JSON text, an environment lookup and a
 * command-line address, and how text is escaped for URLs and forms. Environment() turns a map into
 * the lookup that Resolve() and FilePath() take, so the cases do not depend on the variables of
 * the machine they run on.
 */
#include <gtest/gtest.h>

#include <map>

#include "online/OnlineSettings.h"
#include "platform/net/UrlEncoding.h"

using Zellory::OnlineSettings;

namespace {

// The lambda keeps its own copy of the map, so the lookup outlives the argument. A missing name
// gives an empty string, which makes unset and empty look the same to the resolver.
OnlineSettings::Lookup Environment(std::map<std::string, std::string> values) {
  return [values](const char* name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  };
}

}  // namespace

TEST(OnlineSettings, TheEnvironmentOverridesTheFileAndTheCommandLineOverridesBoth) {
  const std::string file = R"({"baseAddress":"https://file.example/","accessToken":"FileToken"})";
  auto s = OnlineSettings::Resolve(file, Environment({}), "");
  // The trailing slash of the file's address is gone from the result.
  EXPECT_EQ(s.baseAddress, "https://file.example");
  EXPECT_EQ(s.accessToken, "FileToken");
  EXPECT_TRUE(s.Configured());
  s = OnlineSettings::Resolve(
      file, Environment({{"ZELLORY_ONLINE_URL", "https://env.example"}, {"ZELLORY_ONLINE_TOKEN", "EnvToken"}}), "");
  EXPECT_EQ(s.baseAddress, "https://env.example");
  EXPECT_EQ(s.accessToken, "EnvToken");
  // Address and token are settled separately: the address comes from the command line while the
  // token, absent from this environment, still comes from the file.
  s = OnlineSettings::Resolve(file, Environment({{"ZELLORY_ONLINE_URL", "https://env.example"}}),
                              "http://127.0.0.1:8080");
  EXPECT_EQ(s.baseAddress, "http://127.0.0.1:8080");
  EXPECT_EQ(s.accessToken, "FileToken");
}

TEST(OnlineSettings, WithoutAnAddressOrTokenTheGameIsOffline) {
  EXPECT_FALSE(OnlineSettings::Resolve("", Environment({}), "").Configured());
  EXPECT_FALSE(OnlineSettings::Resolve("", Environment({}), "https://x.example").Configured());
  EXPECT_FALSE(OnlineSettings::Resolve("not json", Environment({{"ZELLORY_ONLINE_TOKEN", "T"}}), "").Configured());
}

TEST(OnlineSettings, TheFileLivesInTheConfigFolder) {
  EXPECT_EQ(OnlineSettings::FilePath(Environment({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})),
            "/c/zellory/online.json");
  EXPECT_EQ(OnlineSettings::FilePath(Environment({{"HOME", "/h"}})), "/h/.config/zellory/online.json");
}

TEST(UrlEncoding, LettersPassAndEverythingElseIsEscaped) {
  EXPECT_EQ(engine::UrlEncode("English"), "English");
  EXPECT_EQ(engine::UrlEncode(""), "");
  // Escaping works on UTF-8 bytes, so é becomes two escapes, C3 and A9. A space becomes %20, not a
  // plus sign, in forms too.
  EXPECT_EQ(engine::UrlEncode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(engine::UrlEncode("-._~"), "-._~");
  EXPECT_EQ(engine::FormEncode({{"app_name", "Zellory"}, {"user_name", "Zoë & co"}}),
            "app_name=Zellory&user_name=Zo%C3%AB%20%26%20co");
}

TEST(OnlineSettings, AFileOfAnotherShapeConfiguresNothing) {
  // The last text nests 100000 arrays, which could exhaust the stack of a parser that recurses
  // without a depth limit.
  const std::string files[] = {R"({"baseAddress":5,"accessToken":["x"]})", "[1]", "not json",
                               R"({"baseAddress":)" + std::string(100000, '[') + std::string(100000, ']') + "}"};
  for (const std::string& file : files) EXPECT_FALSE(OnlineSettings::Resolve(file, Environment({}), "").Configured());
}
