/*
 * Feeds the recorded moves to the board one at a time. Update, called each frame, waits until the
 * board is idle, counts down the gap and then replays the next move.
 */
#include "board/ReplayPlayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/BoardMerger.h"
#include "board/GameController.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"

namespace Zellory {

ReplayPlayer::ReplayPlayer(GameController& board, GameRecord record) : board_(board), record_(std::move(record)) {
  // Uses the member, because the parameter has been moved from.
  board_.Watch(record_);
}

// The time scale is global and would outlast the replay.
ReplayPlayer::~ReplayPlayer() { engine::GameTime::timeScale(1); }

bool ReplayPlayer::Speed(int times) {
  if (std::find(speeds.begin(), speeds.end(), times) == speeds.end()) return false;
  speed_ = times;
  engine::GameTime::timeScale(static_cast<float>(times));
  return true;
}

bool ReplayPlayer::Idle() const { return !board_.isSpawning() && !board_.playback().pending(); }

void ReplayPlayer::Update() {
  if (ended() || !Idle()) return;
  if (paused_ && !stepWanted_) return;
  // Counts only while the board is idle and the replay may move. A step skips the rest of the gap,
  // and one requested during an animation waits for its end.
  wait_ -= engine::GameTime::deltaTime();
  if (wait_ > 0 && !stepWanted_) return;
  stepWanted_ = false;
  wait_ = moveGap;
  if (!board_.Replay(record_, next_)) {
    engine::Log::Warning("The replay stops at move " + std::to_string(next_ + 1) + ": the board could not make it");
    // Ends the replay for good; next_ still counts only the moves made.
    failed_ = true;
    return;
  }
  ++next_;
}

}  // namespace Zellory
