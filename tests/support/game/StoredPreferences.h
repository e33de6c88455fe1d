#pragma once
#include <optional>
#include <string>

// What another connection reads from a preferences file: the number stored under `key`, if any.
std::optional<int> StoredNumber(const std::string& file, const std::string& key);
