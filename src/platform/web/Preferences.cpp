#include "platform/storage/Preferences.h"

#include <filesystem>

#include "platform/web/KeyValueFile.h"

// The browser build's preferences: the same interface over a small JSON key-value file beside the
// saved games (SQLite stays out of the download).
namespace engine {
namespace {

KeyValueFile& store() {
  static KeyValueFile s;
  return s;
}

}  // namespace

bool Preferences::Open(const std::string& filePath) {
  return store().Open(std::filesystem::path(filePath).replace_extension(".json").string());
}

void Preferences::Close() {
  if (!store().holding()) store().Commit();
  store().Close();
}

void Preferences::Hold() { store().Hold(); }

bool Preferences::Commit() { return store().Commit(); }

std::uint64_t Preferences::Seal() { return store().Seal(); }

bool Preferences::Commit(std::uint64_t upTo) { return store().Commit(upTo); }

bool Preferences::Holding() { return store().held(); }

// The browser's storage is always writable while the page lives.
bool Preferences::ReadOnly() { return false; }

std::size_t Preferences::Waiting() { return store().pending(); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const KeyValueFile::Value* value = store().Find(key);
  return value && !value->isText ? value->number : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) { store().SetInt(key, value); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const KeyValueFile::Value* value = store().Find(key);
  return value && value->isText ? value->text : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) { store().SetText(key, value); }

bool Preferences::HasKey(std::string_view key) { return store().Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) { store().Delete(key); }

}  // namespace engine
