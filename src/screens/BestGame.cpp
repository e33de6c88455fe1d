/*
 * Finds the best saved game by replaying each board's record, so the score comes from the replay
 * rather than from a stored number.
 */
#include "screens/BestGame.h"

#include "board/model/GameRecord.h"
#include "board/model/GameReplay.h"
#include "data/DataLimits.h"
#include "data/GameData.h"

namespace Zellory {

std::optional<BestGame> BestGame::Highest() {
  std::optional<BestGame> highest;
  for (const auto& [board, saved] : GameData::gameProperties) {
    if (saved.bestRecord.empty()) continue;
    std::string why;
    std::optional<GameRecord> record = GameRecord::FromText(saved.bestRecord, why);
    if (!record) continue;
    GameReplay replay(std::move(*record));
    // Unfinished replays and scores above the limit are skipped; on a tie the board met first
    // stays.
    if (!replay.Finish() || replay.score() > DataLimits::maxScore || (highest && replay.score() <= highest->score))
      continue;
    highest = BestGame{static_cast<int>(replay.score()), saved.bestRecord, SeedTicket::FromText(saved.bestTicket)};
  }
  return highest;
}

}  // namespace Zellory
