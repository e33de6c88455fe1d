/*
 * Builds a replay link from a record's text and reads such text back into a record, logging a
 * warning when it is refused.
 */
#include "share/ReplayLink.h"

#include "platform/core/Log.h"
#include "share/ProductPages.h"

namespace Zellory {

namespace {

constexpr std::string_view pagesFolder = "pages/";

}  // namespace

std::string ReplayLink::For(std::string_view text) {
  std::string site = ProductPages::Base();
  if (text.empty() || site.empty()) return {};
  // "site/pages/" becomes "site/"; a base with another ending is kept whole.
  if (site.ends_with(pagesFolder)) site.resize(site.size() - pagesFolder.size());
  return site + std::string(marker) + std::string(text);
}

std::optional<GameRecord> ReplayLink::Read(std::string_view text) {
  // Preset for the size check, which keeps an overlong text from reaching FromText.
  std::string why = "it is longer than a record may be";
  std::optional<GameRecord> record;
  if (text.size() <= GameRecord::maxText) record = GameRecord::FromText(text, why);
  if (!record) engine::Log::Warning("The game in the link is not watched (" + why + "); the game starts as usual");
  return record;
}

}  // namespace Zellory
