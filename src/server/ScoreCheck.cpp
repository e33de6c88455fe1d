/*
 * Judges a posted score by playing its game record again, then checking that the record's seed was
 * issued by this server and is recent. An unreadable or unplayable record, or one with another
 * score, is refused whatever the settings; a missing record or a seed problem may pass as
 * unverified.
 */
#include "server/ScoreCheck.h"

#include "board/model/GameRecord.h"
#include "board/model/GameReplay.h"

namespace server {
namespace {

ScoreCheck::Verdict Refused(int status, std::string error, std::string message) {
  return {false, false, status, std::move(error), std::move(message)};
}

}  // namespace

ScoreCheck::Verdict ScoreCheck::Unverified(int status, std::string error, std::string message) const {
  if (allowUnverified_) return {true, false, 200, "", ""};
  return Refused(status, std::move(error), std::move(message));
}

ScoreCheck::Verdict ScoreCheck::Check(const Post& post) const {
  if (!post.record) return Unverified(400, "no_record", "the score carries no game record");
  std::string why;
  const std::optional<Zellory::GameRecord> record = Zellory::GameRecord::FromText(*post.record, why);
  if (!record) return Refused(400, "bad_record", "the game record cannot be read: " + why);
  Zellory::GameReplay replay(*record);
  if (!replay.Finish()) return Refused(422, "illegal_move", "the game record cannot be played: " + replay.error());
  if (replay.score() != post.score)
    return Refused(422, "score_differs",
                   "the game record plays to a score of " + std::to_string(replay.score()) + ", not " +
                       std::to_string(post.score));
  // The signed seed must equal the record's own, or a valid seed could be sent along with a
  // different game.
  if (!post.seed || post.seed->seed != record->seed || !signer_.Verify(post.appName, *post.seed))
    return Unverified(403, "seed_not_issued", "the game's seed was not issued by this server");
  // A seed dated up to 60,000 ms after `now` still passes; one of 60,001 does not.
  if (post.now - post.seed->issuedAt > seedMaxAgeMs || post.seed->issuedAt > post.now + 60'000)
    return Unverified(403, "seed_expired", "the game's seed was issued more than 30 days ago");
  return {true, true, 200, "", ""};
}

}  // namespace server
