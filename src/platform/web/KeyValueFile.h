#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/storage/HeldChanges.h"

namespace engine {

// Integers and texts by key, held in memory and written whole to one JSON file after every change
// (through Files, so a write cut short leaves the previous file). Without a file it only remembers.
// A file that cannot be read as a store of ours is moved aside and a fresh store begins. Changes that
// are held, sealed for a save in flight or behind a failed write wait as in every preferences store:
// the file then holds what was stored before them.
class KeyValueFile {
 public:
  struct Value {
    bool isText = false;
    int number = 0;
    std::string text;
  };

  // Loads the file when it exists; false (logged) when it had to be set aside.
  bool Open(std::string path);
  void Close();  // forgets every value and the file

  const Value* Find(std::string_view key) const;
  void SetInt(std::string_view key, int number);
  void SetText(std::string_view key, std::string_view text);
  void Delete(std::string_view key);

  void Hold() { waiting_.Hold(); }
  bool Commit();
  std::uint64_t Seal() { return waiting_.Seal(); }
  bool Commit(std::uint64_t upTo) { return Flush(upTo); }
  bool holding() const { return waiting_.holding(); }
  bool held() const { return waiting_.held(); }
  std::size_t pending() const { return waiting_.size(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  static bool Parse(const std::string& text, Values& values);
  Value& Slot(std::string_view key);
  void Keep(std::string_view key, std::optional<Value> value);
  bool Flush(std::uint64_t upTo);
  bool Save(const Values& values) const;

  std::string path_;
  Values values_;  // what the game reads
  Values stored_;  // what the file holds
  HeldChanges<Value> waiting_;
};

}  // namespace engine
