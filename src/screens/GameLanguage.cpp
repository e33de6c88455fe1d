/*
 * Settles which language the texts appear in and where their tables are read from. Launch loads
 * the tables first and then makes the result of Chosen current, while Choose stores a new name
 * that Chosen finds at the next launch.
 */
#include "screens/GameLanguage.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/localization/Localization.h"
#include "platform/storage/Preferences.h"
#include "screens/Languages.h"

namespace Zellory {

void GameLanguage::Launch(const std::string& folder) {
  engine::Log::Info("Texts from " + folder);
  engine::Localization::LoadFolder(folder, {Languages::names.begin(), Languages::names.end()});
  engine::Log::Info("AAA: " + engine::Device::systemLanguageName());
  engine::Localization::CurrentLanguage(Chosen());
}

std::string GameLanguage::Folder() {
  const std::string program = engine::Device::programFolder();
  if (!program.empty()) {
    // A program in /usr/bin gives /usr/share/zellory/lang once the ".." is folded away.
    const std::filesystem::path installed = std::filesystem::path(program) / "../share/zellory/lang";
    std::error_code error;
    // The error_code overload turns a failed lookup into false instead of an exception, so the
    // build-time folder is used.
    if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal().string();
  }
  return ZELLORY_LANG_DIR;
}

std::string GameLanguage::Chosen() {
  std::string name = engine::Preferences::GetString(key);
  if (name.empty()) name = engine::Device::systemLanguageName();
  // A stored name that is not shipped falls to the default language; the system language is not
  // tried again.
  return Languages::Ships(name) ? name : std::string(Languages::defaultLanguage);
}

void GameLanguage::Choose(std::string_view name) {
  engine::Preferences::SetString(key, name);
  engine::Localization::CurrentLanguage(name);
}

}  // namespace Zellory
