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
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  const auto ints = j.find("ints");
  const auto texts = j.find("texts");
  if (ints == j.end() || texts == j.end() || !ints->is_object() || !texts->is_object()) return false;
  for (const auto& [key, number] : ints->items()) {
    if (!number.is_number_integer() || number.get<long long>() < std::numeric_limits<int>::min() ||
        number.get<long long>() > std::numeric_limits<int>::max()) {
      Log::Warning("Preferences: ignoring the unusable value of key " + key);
      continue;
    }
    values[key] = {false, number.get<int>(), {}};
  }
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
  if (!Files::Exists(path_)) return true;
  const std::optional<std::string> text = Files::ReadText(path_);
  if (text && Parse(*text, values_)) return true;
  values_.clear();
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".corrupt", ec);
  Log::Error("Preferences: " + path_ + " is damaged; starting a fresh store" +
             (ec ? " (could not move it aside: " + ec.message() + ")" : ""));
  return false;
}

void KeyValueFile::Close() {
  path_.clear();
  values_.clear();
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
  Save();
}

void KeyValueFile::SetText(std::string_view key, std::string_view text) {
  Slot(key) = {true, 0, std::string(text)};
  Save();
}

void KeyValueFile::Delete(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

// A failed write keeps the value in memory for this run, so the game goes on consistently.
void KeyValueFile::Save() const {
  if (path_.empty()) return;
  nlohmann::json ints = nlohmann::json::object(), texts = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (value.isText)
      texts[key] = value.text;
    else
      ints[key] = value.number;
  }
  const nlohmann::json j = {{"ints", std::move(ints)}, {"texts", std::move(texts)}};
  if (!Files::WriteText(path_, j.dump())) Log::Error("Preferences: could not store them in " + path_);
}

}  // namespace engine
