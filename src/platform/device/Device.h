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
  static std::string timeZoneDisplayName();

  // Opens a web, mail or store link; other links are refused (logged, false). Every link let
  // through is recorded.
  static bool OpenURL(const std::string& url);
  using Opener = std::function<void(const std::string&)>;
  // Replaces what opens a link; an empty opener only records. It starts empty without a display;
  // the headless back end and the tests set an empty one.
  static void SetOpener(Opener opener);
  static const std::vector<std::string>& OpenedLinks();
  static void ClearOpenedLinks();

  static constexpr std::string_view deviceIdKey = "engine.deviceId";
};

}  // namespace engine
