#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "board/model/GameRecord.h"

namespace Zellory {

// A link that opens the game watching one game again: the address of the site the game's pages
// belong to, then "#replay=" and the game's record as text.
class ReplayLink {
 public:
  ReplayLink() = delete;

  static constexpr std::string_view marker = "#replay=";

  // The link of the record `text`; empty when there is no record or no site is known.
  static std::string For(std::string_view text);
  // The record a link carries after its marker; nothing, logged, when the text is not one.
  static std::optional<GameRecord> Read(std::string_view text);
};

}  // namespace Zellory
