/*
 * Steps a recorded game through a real board, with the record's seed feeding the draws. The first
 * Next sets up the board and starts the game; later calls hand one move each to Apply, which
 * checks it, makes it and passes the resulting steps to Count. A refused move goes through Fail,
 * whose flag makes done() true and ends Finish early, while score and coins keep what was counted
 * so far.
 */
#include "board/model/GameReplay.h"

#include <array>
#include <span>
#include <vector>

#include "board/model/HexNeighbours.h"
#include "board/model/UnlockedValues.h"
#include "data/GameConfig.h"

namespace Zellory {

GameReplay::GameReplay(GameRecord record)
    : record_(std::move(record)),
      random_(record_.seed),
      board_({}, UnlockedValues::table, UnlockedValues::weights, random_),
      layout_(record_.Layout()),
      steps_(&none_) {}

bool GameReplay::Fail(std::size_t index, const std::string& what) {
  failed_ = true;
  error_ = "move " + std::to_string(index + 1) + " " + what;
  return false;
}

// Keeps only a pointer, so steps() shows the board's own list and lasts no longer than that list
// does.
void GameReplay::Count(const Board::Steps& steps) {
  steps_ = &steps;
  for (const BoardStep& step : steps)
    if (step.kind == BoardStep::Kind::Merge) {
      score_ += step.outcome.points;
      coins_ += step.outcome.startCoins + step.outcome.endCoins;
    }
}

bool GameReplay::Next() {
  if (done()) return false;
  if (next_ == 0) {
    ++next_;
    if (layout_.empty()) {
      failed_ = true;
      error_ = "the record's board is unknown";
      return false;
    }
    board_.SetUp(layout_);
    board_.Unlock(UnlockedValues::atStart);
    std::vector<std::string> dropped;
    Count(record_.start == GameRecord::Start::Fresh ? board_.Restore({}, dropped) : board_.Spawn());
    return true;
  }
  // Step 0 was the start, so move k is played when next_ is k + 1: with three moves, next_ ends at
  // 4 and done() holds.
  const std::size_t index = next_++ - 1;
  return Apply(record_.moves[index], index);
}

bool GameReplay::Finish() {
  while (!done())
    if (!Next()) return false;
  return !failed_;
}

bool GameReplay::Apply(const GameRecord::Move& move, std::size_t index) {
  using Kind = GameRecord::Kind;
  // Taken before the move changes the board; the Continue case relies on it too.
  const bool full = board_.IsFull();
  if (full && move.kind != Kind::Continue && move.kind != Kind::Resume)
    return Fail(index, "plays on after the game is over");
  switch (move.kind) {
    case Kind::Land: {
      const std::size_t hexagons = move.turn < 0 ? 1 : 2;
      if (board_.piece().size() != hexagons)
        return Fail(index, "lands " + std::to_string(hexagons) + " hexagons of a piece of " +
                               std::to_string(board_.piece().size()));
      std::array<Coords, 2> at{move.at, {}};
      // The turn must be 0 to 5. Turn 4 from (2, 3), an odd row, gives (1, 2); from (2, 2) it
      // gives (3, 3).
      if (move.turn >= 0) at[1] = HexNeighbours::Of(move.at.i, move.at.j)[static_cast<std::size_t>(move.turn)];
      const std::span<const Coords> positions(at.data(), hexagons);
      if (!board_.Fits(positions)) return Fail(index, "lands on a taken position or off the board");
      ++landings_;
      Count(board_.Land(positions));
      return true;
    }
    case Kind::Hammer:
      if (board_.At(move.at) <= 0) return Fail(index, "hammers a position without a cell");
      Count(board_.Hammer(move.at));
      return true;
    case Kind::Bin:
      Count(board_.Bin());
      return true;
    case Kind::Undo:
      if (board_.turns() == 0) return Fail(index, "takes back a landing that is not there");
      Count(board_.Undo());
      return true;
    case Kind::Continue:
      if (!full) return Fail(index, "continues a game that is not over");
      if (continues_ == GameConfig::continueForAdsCount) return Fail(index, "continues once more than the game offers");
      ++continues_;
      Count(board_.Continue());
      return true;
    case Kind::Resume: {
      // The restored cells unlock values from where the app's last game left them: at least the ones
      // they unlock from none.
      const Board::Steps* restored = board_.GoOn(layout_);
      if (!restored) return Fail(index, "goes on from a board that would start afresh");
      Count(*restored);
      // GoOn has already run, as the lower bound comes from its restored cells. If they unlock 4
      // values, the table of 7 allows 4 to 7.
      if (move.unlocked < board_.unlocked() || move.unlocked > static_cast<int>(UnlockedValues::table.size()))
        return Fail(index, "goes on with " + std::to_string(move.unlocked) +
                               " values unlocked where its cells unlock " + std::to_string(board_.unlocked()));
      board_.Unlock(move.unlocked);
      // Seeded last, so draws after the resume start from SeedAt whatever was drawn before.
      random_.Seed(record_.SeedAt(index));
      return true;
    }
  }
  return Fail(index, "is of an unknown kind");
}

}  // namespace Zellory
