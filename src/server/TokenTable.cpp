/*
 * Keeps the access tokens and the app each one belongs to. Add checks and appends one entry,
 * AddFile feeds it the lines of a file, and the lookups scan the list in the order of adding.
 * Duplicates are kept, and the earliest entry wins.
 */
#include "server/TokenTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {
namespace {

bool SameInConstantTime(std::string_view a, std::string_view b) {
  // Unequal lengths count as a difference from the start, so padding the shorter text with zeros
  // cannot make the two equal.
  unsigned char difference = a.size() == b.size() ? 0 : 1;
  const std::size_t length = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < length; ++i) {
    const char x = i < a.size() ? a[i] : 0;
    const char y = i < b.size() ? b[i] : 0;
    // Differences are collected without leaving the loop early, so the time does not show where
    // the first one is.
    difference = static_cast<unsigned char>(difference | (x ^ y));
  }
  return difference == 0;
}

bool TokenCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

void TokenTable::Add(std::string token, std::string appName) {
  if (token.size() < 16 || token.size() > 256) {
    throw std::invalid_argument("an access token must have 16 to 256 characters");
  }
  for (char c : token) {
    if (!TokenCharacter(c)) throw std::invalid_argument("an access token may hold only letters, digits, '-' and '_'");
  }
  if (appName.empty()) throw std::invalid_argument("an access token needs an app name");
  entries_.push_back({std::move(token), std::move(appName)});
}

void TokenTable::AddFile(const std::string& path, const std::string& defaultApp) {
  std::ifstream file(path);
  // The file is optional; Parse checks afterwards that there is at least one token.
  if (!file) return;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    std::istringstream words(line);
    std::string token, app, extra;
    // Skips blank lines and comment lines.
    if (!(words >> token) || token.front() == '#') continue;
    if (!(words >> app)) app = defaultApp;
    if (words >> extra) throw std::invalid_argument(path + " line " + std::to_string(number) + ": too many words");
    try {
      Add(token, app);
    } catch (const std::invalid_argument& error) {
      // Adds the place to the message, which does not repeat the token itself.
      throw std::invalid_argument(path + " line " + std::to_string(number) + ": " + error.what());
    }
  }
}

std::optional<std::string> TokenTable::AppOf(std::string_view token) const {
  std::optional<std::string> app;
  for (const Entry& entry : entries_) {
    // The comparison stands before !app, so it runs for each entry even after a match.
    if (SameInConstantTime(entry.token, token) && !app) app = entry.appName;
  }
  return app;
}

bool TokenTable::KnowsApp(std::string_view appName) const {
  for (const Entry& entry : entries_) {
    if (entry.appName == appName) return true;
  }
  return false;
}

}  // namespace server
