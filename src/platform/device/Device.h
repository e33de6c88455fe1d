#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Facts about the device and the app's way out to other programs.
class Device {
 public:
  // English name of the system language ("English", "German", ...); "English" when unknown.
  static std::string systemLanguageName();
  // The same for a locale text such as "de_DE.UTF-8", "fr" or "C".
  static std::string LanguageNameOf(std::string_view locale);
  // 32 hexadecimal digits, made once and kept in the preferences.
  static std::string deviceUniqueIdentifier();
  static std::string deviceName();
  static std::string platformName();
  // The folder of the running program; empty when it cannot be told.
  static std::string programFolder();
  static std::string timeZoneDisplayName();

  // Opens a web, mail or store link, or a file link to a file that is there below the folder of
  // AllowFilesUnder (the game's own pages); other links are refused (logged, false). Every link
  // let through is recorded.
  static bool OpenURL(const std::string& url);
  // The link the desktop opens for `url`: a store link becomes the store's web page for the same app
  // (logged), as the desktop has no handler for store links.
  static std::string DesktopLink(const std::string& url);
  // Opens a file (a picture the game wrote) with the desktop's viewer, through the same opener as the
  // links; refused (logged, false) unless it is an absolute path to an existing file.
  static bool OpenFile(const std::string& path);
  static void AllowFilesUnder(const std::string& folder);
  using Opener = std::function<void(const std::string&)>;
  // Replaces what opens a link; an empty opener only records. It starts empty without a display;
  // the headless back end and the tests set an empty one.
  static void SetOpener(Opener opener);
  static const std::vector<std::string>& OpenedLinks();
  static void ClearOpenedLinks();

  static constexpr std::string_view deviceIdKey = "engine.deviceId";
};

}  // namespace engine
