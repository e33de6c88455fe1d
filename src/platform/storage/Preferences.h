#pragma once
#include <string>
#include <string_view>

namespace engine {

// The key-value preferences store: integers and texts that persist between runs.
// Backed by one SQLite file in the data folder; until Open is called the store lives in memory.
// Writes go through at once; a crash loses at most the write in flight.
class Preferences {
 public:
  // Opens (creating if needed) the store file; on failure logs an error and keeps an in-memory store.
  static bool Open(const std::string& filePath);
  static void Close();  // back to a fresh in-memory store (tests use this for isolation)

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};

}  // namespace engine
