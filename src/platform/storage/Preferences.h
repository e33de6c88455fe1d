#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The key-value preferences store: integers and texts that persist between runs.
// Backed by one SQLite file in the data folder; until Open is called the store lives in memory.
// Writes go through at once unless held; a crash loses at most the write in flight. A write that
// fails is kept in memory, logged once, and tried again with the next write, each commit and Close.
class Preferences {
 public:
  // Opens (creating if needed) the store file. Where the file or its folder cannot be written, the
  // stored values are read and every change stays in memory (ReadOnly). On other failures logs an
  // error and keeps an in-memory store. True when the file can be written.
  static bool Open(const std::string& filePath);
  // Stores what can be stored, then goes back to a fresh in-memory store (tests use this for
  // isolation); held changes are given up.
  static void Close();

  // From Hold to Commit, changes are read back at once but reach the file together, in one
  // transaction, at Commit (Close gives them up). Lets the game store a spend only once what was
  // bought is saved.
  static void Hold();
  static bool Commit();  // false when the changes could not be stored (they stay waiting)
  // Sets the changes held so far apart for a save that is on its way to the disk and stops holding;
  // Commit(number) stores them (and what came unheld after them) once that save has landed, while
  // changes made meanwhile are held back behind them. Returns the batch's number.
  static std::uint64_t Seal();
  static bool Commit(std::uint64_t upTo);
  static bool Holding();  // changes are held, not yet sealed
  static bool ReadOnly();
  static std::size_t Waiting();  // changes not in the file yet

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};

}  // namespace engine
