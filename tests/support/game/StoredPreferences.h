#pragma once
#include <map>
#include <optional>
#include <string>

// What another connection reads from a preferences file: the number stored under `key`, if any.
std::optional<int> StoredNumber(const std::string& file, const std::string& key);
// Every key another connection reads from a preferences file, with its number or text.
std::map<std::string, std::string> StoredPreferences(const std::string& file);
