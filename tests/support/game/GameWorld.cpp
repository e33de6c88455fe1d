/*
 * Puts the state that outlives an engine back to a known start, and gives the test its own data
 * folder. The constructor closes the preferences before moving the folder and writes its defaults
 * only afterwards, so they land in the new one.
 */
#include "GameWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "../TestDataFolder.h"
#include "actions/TutorialEntry.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "screens/GameLanguage.h"
#include "screens/Languages.h"

namespace Zellory {

GameWorld::GameWorld(std::string_view tag) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Preferences::Close();
  GameData::gameProperties.clear();
  GameData::TopScore(0);
  GameData::Score(0);
  GameData::MaxCellValue(0);
  GameData::CoinsUp(0);
  GameData::ComboCounter(0);

  // There is no current test when a world is built outside one, and "world" takes the name's
  // place. The process id keeps programs running side by side apart.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::filesystem::temp_directory_path() /
            ("zellory-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
             (test ? std::string(test->test_suite_name()) + "-" + test->name() : std::string("world")));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::DataFolder::SetPath(folder_.string());
  // The interface in English, and the first-launch offers (privacy policy, tutorial) already seen;
  // the tests of those offers take them back.
  engine::Localization::Clear();
  engine::Localization::LoadFolder(ZELLORY_LANG_DIR, {Languages::names.begin(), Languages::names.end()});
  engine::Localization::CurrentLanguage(Languages::defaultLanguage);
  engine::Preferences::SetString(GameLanguage::key, Languages::defaultLanguage);
  engine::Preferences::SetInt("Policy", 1);
  engine::Preferences::SetInt(TutorialEntry::offeredKey, 1);
}

GameWorld::~GameWorld() {
  // The store is closed before its folder goes, and the path returns to the program's shared test
  // folder so that it does not point at a deleted one.
  engine::Preferences::Close();
  engine::DataFolder::SetPath(TestDataFolder::path);
  // The error_code overload does not throw on a failed removal, which in a destructor would end
  // the program.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace Zellory
