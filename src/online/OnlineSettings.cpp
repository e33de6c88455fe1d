/*
 * Builds the online settings in layers: the file first, then environment variables, then the
 * command line's address. A later layer wins only where it has text, so an empty value counts as
 * not given and cannot clear an earlier one. Load collects the machine's real file and
 * environment, while Resolve works only on the text and lookup passed to it.
 */
#include "online/OnlineSettings.h"

#include <cstddef>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/storage/Files.h"

namespace Zellory {

OnlineSettings OnlineSettings::Resolve(const std::string& fileText, const Lookup& environment,
                                       const std::string& option) {
  OnlineSettings settings;
  if (!fileText.empty()) {
    const nlohmann::json file = engine::JsonReader::Read(fileText).value;
    // Any other JSON value leaves the fields empty with a warning, and the environment and option
    // still apply.
    if (file.is_object()) {
      // A member that is not text is left out (json::value would throw on it).
      const auto text = [&file](const char* name) {
        const auto found = file.find(name);
        return found != file.end() && found->is_string() ? found->get<std::string>() : std::string();
      };
      settings.baseAddress = text("baseAddress");
      settings.accessToken = text("accessToken");
      settings.analyticsAddress = text("analyticsAddress");
      settings.feedbackAddress = text("feedbackAddress");
    } else {
      engine::Log::Warning("online.json is not a JSON object; it is ignored");
    }
  }
  if (std::string url = environment("ZELLORY_ONLINE_URL"); !url.empty()) settings.baseAddress = url;
  if (std::string token = environment("ZELLORY_ONLINE_TOKEN"); !token.empty()) settings.accessToken = token;
  if (std::string url = environment("ZELLORY_ANALYTICS_URL"); !url.empty()) settings.analyticsAddress = url;
  if (std::string mail = environment("ZELLORY_FEEDBACK_ADDRESS"); !mail.empty()) settings.feedbackAddress = mail;
  // The option replaces the address alone; the token still comes from the file or environment.
  // Trailing slashes come off after the last layer, so the address is treated alike whatever its
  // source.
  if (!option.empty()) settings.baseAddress = option;
  while (!settings.baseAddress.empty() && settings.baseAddress.back() == '/') settings.baseAddress.pop_back();
  return settings;
}

std::string OnlineSettings::FilePath(const Lookup& environment) {
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::string home = environment("HOME");
    // With neither variable set there is no path, and Load goes on without a file.
    if (home.empty()) return "";
    config = home + "/.config";
  }
  return config + "/zellory/online.json";
}

OnlineSettings OnlineSettings::Load(const std::string& option) {
  const Lookup environment = [](const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, from which a std::string must not be built.
    return std::string(value ? value : "");
  };
  const std::string path = FilePath(environment);
  std::string text;
  constexpr std::size_t longest = 64 * 1024;  // a few addresses and a token
  // When ReadText gives nothing, the text stays empty and Resolve carries on as if there were no
  // file.
  if (!path.empty() && engine::Files::Exists(path)) text = engine::Files::ReadText(path, longest).value_or("");
  return Resolve(text, environment, option);
}

}  // namespace Zellory
