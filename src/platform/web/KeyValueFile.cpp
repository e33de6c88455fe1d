/*
 * Keeps preferences in memory and brings a JSON file up to date with them. A set or delete changes
 * values_ at once, so reads see it immediately, and hands the change to waiting_ through Keep.
 * Flush applies the changes it takes to a copy of stored_, the file's known contents, and writes
 * the result whole. Values not yet due for writing therefore stay out of the file even though the
 * game already reads them.
 */
#include "platform/web/KeyValueFile.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace engine {

// {"ints": {"key": 1}, "texts": {"key": "text"}}
bool KeyValueFile::Parse(const std::string& text, Values& values) {
  // Exceptions are off: malformed text gives a discarded value, which is not an object and fails
  // the next test.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  const auto ints = j.find("ints");
  const auto texts = j.find("texts");
  if (ints == j.end() || texts == j.end() || !ints->is_object() || !texts->is_object()) return false;
  for (const auto& [key, number] : ints->items()) {
    // One unusable entry is skipped without giving up the rest; 3000000000, for example, does not
    // fit an int.
    if (!number.is_number_integer() || number.get<long long>() < std::numeric_limits<int>::min() ||
        number.get<long long>() > std::numeric_limits<int>::max()) {
      Log::Warning("Preferences: ignoring the unusable value of key " + key);
      continue;
    }
    values[key] = {false, number.get<int>(), {}};
  }
  // Texts are read after integers, so a key present in both sections ends up as a text.
  for (const auto& [key, entry] : texts->items()) {
    if (!entry.is_string()) {
      Log::Warning("Preferences: ignoring the unusable value of key " + key);
      continue;
    }
    values[key] = {true, 0, entry.get<std::string>()};
  }
  return true;
}

bool KeyValueFile::Open(std::string path) {
  Close();
  path_ = std::move(path);
  // A missing file is a normal first start, not a failure.
  if (!Files::Exists(path_)) return true;
  const std::optional<std::string> text = Files::ReadText(path_);
  if (text && Parse(*text, values_)) {
    stored_ = values_;
    return true;
  }
  values_.clear();
  std::error_code ec;
  // The error code keeps a failed rename from throwing. The path stays set, so the next write
  // creates a new file there.
  std::filesystem::rename(path_, path_ + ".corrupt", ec);
  Log::Error("Preferences: " + path_ + " is damaged; starting a fresh store" +
             (ec ? " (could not move it aside: " + ec.message() + ")" : ""));
  return false;
}

void KeyValueFile::Close() {
  path_.clear();
  values_.clear();
  stored_.clear();
  // Changes not yet written are lost here, so a caller that wants them must commit first.
  waiting_.Discard();
}

const KeyValueFile::Value* KeyValueFile::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

KeyValueFile::Value& KeyValueFile::Slot(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) return it->second;
  return values_.emplace(std::string(key), Value{}).first->second;
}

void KeyValueFile::SetInt(std::string_view key, int number) {
  Slot(key) = {false, number, {}};
  Keep(key, values_.find(key)->second);
}

void KeyValueFile::SetText(std::string_view key, std::string_view text) {
  Slot(key) = {true, 0, std::string(text)};
  Keep(key, values_.find(key)->second);
}

void KeyValueFile::Delete(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // An empty optional marks a deletion, which Flush turns into an erase.
  Keep(key, std::nullopt);
}

bool KeyValueFile::Commit() {
  waiting_.Release();
  return Flush(waiting_.last());
}

void KeyValueFile::Keep(std::string_view key, std::optional<Value> value) {
  if (waiting_.Keep(key, std::move(value))) Flush(waiting_.last());
}

// A failed write keeps the changes waiting, so the game goes on consistently and tries again.
bool KeyValueFile::Flush(std::uint64_t upTo) {
  const HeldChanges<Value>::Flush flush = waiting_.Take(upTo);
  if (flush.changes.empty() || path_.empty()) {  // nothing to write, or no file to write it to
    // Without a file the changes still count as stored, so they do not pile up.
    waiting_.Stored(flush);
    return true;
  }
  // Working on a copy leaves stored_ equal to the file if the write fails.
  Values next = stored_;
  for (const auto& [key, change] : flush.changes) {
    if (change)
      next.insert_or_assign(key, *change);
    else if (const auto it = next.find(key); it != next.end())
      next.erase(it);
  }
  if (!Save(next)) return false;
  stored_ = std::move(next);
  waiting_.Stored(flush);
  return true;
}

bool KeyValueFile::Save(const Values& values) const {
  nlohmann::json ints = nlohmann::json::object(), texts = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (value.isText)
      texts[key] = value.text;
    else
      ints[key] = value.number;
  }
  const nlohmann::json j = {{"ints", std::move(ints)}, {"texts", std::move(texts)}};
  if (Files::WriteText(path_, j.dump())) return true;
  Log::Error("Preferences: could not store them in " + path_ + "; the changes are kept in memory and tried again");
  return false;
}

}  // namespace engine
