#pragma once
#include <functional>
#include <string>

namespace Zellory {

// Where the leaderboard service is and the token it wants. From the settings file
// (online.json in the user's config folder: {"baseAddress": "...", "accessToken": "..."}), then the
// environment (ZELLORY_ONLINE_URL, ZELLORY_ONLINE_TOKEN), then the command line (--online URL).
// The token is a secret: it is never logged or printed. Analytics batches go to "analyticsAddress"
// (or ZELLORY_ANALYTICS_URL) when one is set.
struct OnlineSettings {
  std::string baseAddress;
  std::string accessToken;
  std::string analyticsAddress;
  // Where the feedback mail goes ("feedbackAddress", or ZELLORY_FEEDBACK_ADDRESS); empty: the
  // feedback button opens the about page's contact section.
  std::string feedbackAddress;

  bool Configured() const { return !baseAddress.empty() && !accessToken.empty(); }

  using Lookup = std::function<std::string(const char* name)>;
  // `fileText` is the settings file's content (empty when there is none); `environment` reads a
  // variable (empty when unset); `option` is the command line's address (empty when not given).
  static OnlineSettings Resolve(const std::string& fileText, const Lookup& environment, const std::string& option);
  // The settings file: $XDG_CONFIG_HOME/zellory/online.json, or ~/.config/zellory/online.json.
  static std::string FilePath(const Lookup& environment);
  // Everything from this machine's file and environment.
  static OnlineSettings Load(const std::string& option);
};

}  // namespace Zellory
