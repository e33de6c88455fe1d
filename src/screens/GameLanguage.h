#pragma once
#include <string>
#include <string_view>

namespace Zellory {

// The interface language: loaded at launch from the stored choice or the system language, changed
// by the language popup, kept under "CurrentLanguage".
class GameLanguage {
 public:
  GameLanguage() = delete;

  static constexpr std::string_view key = "CurrentLanguage";

  // Loads the string tables from `folder`, writes "AAA: " and the system language's name to the log
  // and makes the stored language (or else the system one) current.
  static void Launch(const std::string& folder);
  // Where the string tables are: beside an installed program (share/zellory/lang), else in the
  // sources the program was built from.
  static std::string Folder();
  // The stored language, else the system language's name; a language the game does not ship counts
  // as the default one.
  static std::string Chosen();
  // Stores `name` and makes it current.
  static void Choose(std::string_view name);
};

}  // namespace Zellory
