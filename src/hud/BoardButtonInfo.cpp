/*
 * Fills a board button from the saved record stored under its key. Refresh runs on every enable
 * and again at start, reads the shared GameData map and never changes it.
 */
#include "hud/BoardButtonInfo.h"

#include <string>

#include "data/GameData.h"
#include "platform/core/SceneObject.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/Text.h"

namespace Zellory {

namespace {

// Uses find, so asking about an unknown board adds no record. The pointer refers into the map and
// is good only while that entry stays there.
const SaveProgress* Record(std::string_view key) {
  const auto found = GameData::gameProperties.find(std::string(key));
  return found != GameData::gameProperties.end() ? &found->second : nullptr;
}

}  // namespace

bool BoardButtonInfo::InProgress(std::string_view key) {
  const SaveProgress* record = Record(key);
  return record && !record->cells.empty();
}

void BoardButtonInfo::Refresh() {
  const bool playing = InProgress(key);
  if (resetBadge) resetBadge->SetActive(playing);
  if (progressMark) progressMark->SetActive(playing);
  if (replayBadge) {
    const SaveProgress* record = Record(key);
    replayBadge->SetActive(record && !record->bestRecord.empty());
  }
  if (bestText) {
    const SaveProgress* record = Record(key);
    const int best = record ? record->topScore : 0;
    // A missing record counts as 0, so an unplayed board and one with a top score of 0 both show
    // "main.new".
    if (best > 0)
      engine::LocalizedText::Set(*bestText, "main.best", {std::to_string(best)});
    else
      engine::LocalizedText::Set(*bestText, "main.new");
  }
}

void BoardButtonInfo::OnEnable() { Refresh(); }

// The saved games load when the game manager starts, after the main screen first appeared.
void BoardButtonInfo::Start() { Refresh(); }

}  // namespace Zellory
