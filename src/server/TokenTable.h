#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The access tokens the server accepts, each for one app.
class TokenTable {
 public:
  // Refuses (throws std::invalid_argument) a token shorter than 16 characters or holding anything
  // but letters, digits, '-' and '_'.
  void Add(std::string token, std::string appName);
  // Lines "TOKEN" (for `defaultApp`) or "TOKEN APP_NAME"; blank lines and lines starting with '#' are skipped.
  void AddFile(const std::string& path, const std::string& defaultApp);

  // The app a token belongs to. Every entry is compared in full, so the time taken tells nothing.
  std::optional<std::string> AppOf(std::string_view token) const;
  bool KnowsApp(std::string_view appName) const;
  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::string token;
    std::string appName;
  };
  std::vector<Entry> entries_;
};

}  // namespace server
