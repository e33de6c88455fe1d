#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/CallbackList.h"

namespace engine {

// Translated texts by string id, one table per language, and the current language by name. Tables
// are JSON string tables ({"id": "text", ...}) read from one file per language; a text missing in the
// current language falls back to the fallback language and is logged once.
// A folder's tables are read when first used (the fallback's at once), so a launch reads the one or
// two languages it shows.
class Localization {
 public:
  static inline CallbackList<void(), Localization> OnLanguageChanged;
  static constexpr std::string_view fallbackLanguage = "English";

  // Offers `folder`/<name>.json for every name, read on first use; a file that is missing or
  // malformed is logged then and leaves its language without texts.
  static void LoadFolder(const std::string& folder, const std::vector<std::string_view>& languages);
  // Parses one table; false (logged) when the text is not an object of strings.
  static bool LoadTable(std::string_view language, std::string_view json);
  static void Clear();

  static const std::string& CurrentLanguage();
  // Makes `language` current and raises OnLanguageChanged when it changed.
  static void CurrentLanguage(std::string_view language);
  static bool HasLanguage(std::string_view language);

  // The text of `id` in the current language (or in `language` when given).
  static const std::string& Get(std::string_view id, std::string_view language = {});
  // Get with "{0}", "{1}", ... replaced by the arguments.
  static std::string Format(std::string_view id, const std::vector<std::string>& args);
  // `text` with "{0}", "{1}", ... replaced by the arguments; other braces stay.
  static std::string Fill(std::string_view text, const std::vector<std::string>& args);

  // Every id of a language's table, for checks of the data.
  static std::vector<std::string> Ids(std::string_view language);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  struct Data {
    std::map<std::string, Table, std::less<>> tables;
    std::string folder;
    std::set<std::string, std::less<>> unread;  // offered by the folder, not read yet
    std::string current{fallbackLanguage};
    std::set<std::pair<std::string, std::string>, std::less<>> reported;
    Table untranslated;  // ids shown as themselves when no language has them
  };
  static Data& data();
  // The table of a language, read from the folder on first use; nullptr when it has none.
  static const Table* TableOf(std::string_view language);
};

}  // namespace engine
