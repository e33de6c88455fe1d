/*
 * Checks what the device layer reports about its host, such as language, time zone and a lasting
 * id, and which links it agrees to open. OpenURL() judges a link, records it and hands it to the
 * opener; LinkTest puts in an opener that collects into `handed`, so its cases start no program.
 * The LinkOpener tests do launch a process, found through a PATH that points at a temporary
 * folder. Log, preferences, opener and link record are reached through static calls, so tests set
 * them up and clear them themselves.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/device/LinkOpener.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "storage_test_support.h"

using engine::Device;
using engine::Files;
using engine::Log;
using engine::Preferences;

namespace {

TEST(DeviceTest, NamesTheLanguageOfALocale) {
  // The language part ends at an underscore, hyphen, dot or at sign, and its case does not matter.
  // C, POSIX, empty text and unknown codes such as xx come out as English.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"},
      {"de_DE", "German"},
      {"fr", "French"},
      {"pt_BR.utf8", "Portuguese"},
      {"zh_CN.GB2312", "Chinese"},
      {"sr_RS@latin", "SerboCroatian"},
      {"nb_NO", "Norwegian"},
      {"RU_ru", "Russian"},
      {"es-419", "Spanish"},
      {"C", "English"},
      {"POSIX", "English"},
      {"C.UTF-8", "English"},
      {"", "English"},
      {"xx_YY", "English"},
      {"english", "English"},
  };
  for (const auto& [locale, name] : cases) EXPECT_EQ(Device::LanguageNameOf(locale), name) << locale;
}

TEST(DeviceTest, SystemLanguageFollowsTheLocaleVariablesInOrder) {
  const ScopedEnv lang("LANG", "fr_FR.UTF-8");
  const ScopedEnv messages("LC_MESSAGES", "de_DE");
  {
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides, and it wins over LANG.
    const ScopedEnv all("LC_ALL", "");
    EXPECT_EQ(Device::systemLanguageName(), "German");
  }
  {
    const ScopedEnv all("LC_ALL", "ja_JP");
    EXPECT_EQ(Device::systemLanguageName(), "Japanese");
  }
  const ScopedEnv all("LC_ALL", std::nullopt);
  // This takes away the German set at the top of the test, leaving LANG as the next in line.
  const ScopedEnv noMessages("LC_MESSAGES", std::nullopt);
  EXPECT_EQ(Device::systemLanguageName(), "French");
  const ScopedEnv noLang("LANG", std::nullopt);
  EXPECT_EQ(Device::systemLanguageName(), "English");
}

TEST(DeviceTest, TimeZoneComesFromTzOrTheSystem) {
  // A leading colon and the zoneinfo folder are cut off, and a rule such as EST5EDT passes
  // unchanged. Empty text and a name with a control character in it fall back to UTC.
  const std::pair<const char*, const char*> cases[] = {
      {":Europe/Berlin", "Europe/Berlin"},
      {"/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
      {"EST5EDT", "EST5EDT"},
      {"", "UTC"},
      {"bad\tzone", "UTC"},
  };
  for (const auto& [tz, name] : cases) {
    const ScopedEnv zone("TZ", tz);
    EXPECT_EQ(Device::timeZoneDisplayName(), name) << tz;
  }
  const ScopedEnv zone("TZ", std::nullopt);
  // Without TZ the answer depends on the machine, so the test can ask no more than that there is
  // one.
  EXPECT_FALSE(Device::timeZoneDisplayName().empty());
}

TEST(DeviceTest, PlatformAndDeviceName) {
  EXPECT_EQ(Device::platformName(), "Linux");
  EXPECT_FALSE(Device::deviceName().empty());
}

TEST(DeviceTest, DeviceIdIsMadeOnceAndKept) {
  Log::SetEcho(false);
  TempFolder folder;
  ASSERT_TRUE(Preferences::Open(folder / "prefs.db"));
  const std::string id = Device::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(Device::deviceUniqueIdentifier(), id);
  Preferences::Close();
  // Opening the same file again shows that the id survives the closing of the preferences.
  ASSERT_TRUE(Preferences::Open(folder / "prefs.db"));
  EXPECT_EQ(Device::deviceUniqueIdentifier(), id);

  // The stored text is checked when it is read: "tampered" is not 32 hexadecimal digits, so a new
  // id is made in its place.
  Preferences::SetString(Device::deviceIdKey, "tampered");
  const std::string replaced = Device::deviceUniqueIdentifier();
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_NE(replaced, id);
  Preferences::Close();
}

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Device::ClearOpenedLinks();
    Device::SetOpener([this](const std::string& url) { handed.push_back(url); });
  }
  void TearDown() override {
    // The opener captures the fixture, so it has to be removed before the fixture is destroyed.
    Device::SetOpener({});
    Device::ClearOpenedLinks();
  }
  std::vector<std::string> handed;
};

// The game's own pages are file links; only files that are there, below their folder, are opened.
TEST_F(LinkTest, FileLinksOpenOnlyTheGamesOwnPages) {
  const std::string folder = ::testing::TempDir() + "zellory-pages";
  std::filesystem::create_directories(folder);
  { std::ofstream(folder + "/about.html") << "about"; }
  std::filesystem::create_directories(folder + "-other");
  { std::ofstream(folder + "-other/x.html") << "x"; }
  Device::AllowFilesUnder(folder + "/");
  // The fragment after # is not part of the file name looked for on disk, but it stays in the link
  // that is handed on.
  EXPECT_TRUE(Device::OpenURL("file://" + folder + "/about.html#contact"));
  // Both links to x.html name a file that exists, so they are refused for its place. The sibling
  // folder starts with the same letters as the allowed one, and comparing names without the
  // closing slash would let it in.
  for (const std::string& url :
       {"file://" + folder + "/missing.html", "file://" + folder + "/../zellory-pages-other/x.html",
        "file://" + folder + "-other/x.html", std::string("file:///etc/passwd")})
    EXPECT_FALSE(Device::OpenURL(url)) << url;
  EXPECT_EQ(handed, (std::vector<std::string>{"file://" + folder + "/about.html#contact"}));
  // An empty folder takes the permission back, so the page opened above is now refused.
  Device::AllowFilesUnder("");
  EXPECT_FALSE(Device::OpenURL("file://" + folder + "/about.html"));
}

TEST_F(LinkTest, OnlyWebMailAndStoreLinksAreOpened) {
  const std::vector<std::string> allowed = {
      "https://example.com/privacy", "HTTP://example.com", "market://details?id=com.vantorelle.zellory",
      "mailto:team@example.com?subject=Zellory&body=Hello, Vantorelle Team! I want to say..."};
  // The scheme is judged whatever its case: HTTP passes above and JavaScript is refused here. Text
  // without a scheme is refused as well, and so is a web link with a line break inside.
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "", "example.com", "-h",
                           "intent://x",         "https://a\nb",        "data:text/html,x"};
  for (const std::string& url : allowed) EXPECT_TRUE(Device::OpenURL(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(Device::OpenURL(url)) << url;
  // The desktop has no store app: the store link opens the store's web page for the same app.
  std::vector<std::string> desktop = allowed;
  desktop[2] = "https://play.google.com/store/apps/details?id=com.vantorelle.zellory";
  EXPECT_EQ(handed, desktop);
  // The record keeps the links as the game asked for them, so the store link stands here in its
  // market form while the opener got the web page.
  EXPECT_EQ(Device::OpenedLinks(), allowed);
  bool logged = false;
  for (const auto& line : Log::Recent(Log::capacity))
    logged = logged || line.text.find("instead of market://details?id=com.vantorelle.zellory") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(LinkTest, AnEmptyOpenerOnlyRecords) {
  Device::SetOpener({});
  EXPECT_TRUE(Device::OpenURL("https://example.com"));
  EXPECT_EQ(Device::OpenedLinks(), std::vector<std::string>{"https://example.com"});
}

// A stand-in xdg-open on PATH writes the arguments it got, one per line.
TEST(LinkOpenerTest, LaunchPassesTheLinkAsOneArgumentAndLeavesNoChild) {
  Log::SetEcho(false);
  TempFolder folder;
  const std::string out = folder / "args";
  // The script writes to a .part file and renames it when done, so the waiting loop below cannot
  // see a half-written result.
  ASSERT_TRUE(Files::WriteText(folder / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                                                        out + ".part\nmv " + out + ".part " + out + "\n"));
  ::chmod((folder / "xdg-open").c_str(), 0755);
  const ScopedEnv path("PATH", folder.path().string() + ":/usr/bin:/bin");

  // The space, $(...), backticks and semicolon would split the link or run commands if a shell
  // read it. It must arrive as one unchanged line, and the file `owned` must not appear.
  const std::string url = "https://example.com/a b?x=$(touch " + (folder / "owned") + ")&y=`id`;z";
  engine::LinkOpener::Launch(url);
  // The launch may return before the script has run, so the test waits up to 500 times 10 ms, five
  // seconds.
  for (int k = 0; k < 500 && !Files::Exists(out); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Files::ReadText(out), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "owned"));
  // waitpid() failing with ECHILD means that this process has no children at all, not even a
  // finished one still to be collected.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(LinkOpenerTest, AMissingOpenerIsLogged) {
  Log::SetEcho(false);
  TempFolder folder;
  // PATH holds one empty folder, so no xdg-open can be found. The error has to be logged by the
  // time Launch() returns.
  const ScopedEnv path("PATH", folder.path().string());
  const std::size_t errors = Log::ErrorCount();
  engine::LinkOpener::Launch("https://example.com");
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

}  // namespace
