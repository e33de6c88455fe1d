/*
 * Carries a merge from test to result. CombineCells starts the CombiningCells routine, which
 * collects the group into sameCells_ with the receiver first; after the frame ends the animation
 * starts, and OnMergeAnimationFinished resolves the merge. A raised receiver is tested again, so
 * merges chain. The stage field tells how far the current merge has come, while isCombining_ stays
 * set until the chain ends, which is what CombineSameCell waits for.
 */
#include "board/BoardMerger.h"

#include "board/BoardBlast.h"
#include "board/CellMergeAnimation.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "board/Pool.h"
#include "board/model/BoardRules.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace Zellory {

namespace {

constexpr float afterChainWait = 0.1f;

}  // namespace

BoardMerger::BoardMerger(GameController& owner) : game(owner) {
  positions.reserve(static_cast<std::size_t>(Pool::poolCount));
}

// Relies on StartRoutine running the routine up to its first wait at once: by then isCombining_
// holds the answer.
bool BoardMerger::CombineCells(int i, int j) {
  test = game.StartRoutine(CombiningCells(i, j));
  return game.isCombining_;
}

engine::Routine BoardMerger::CombiningCells(int i, int j) {
  HexagonController* cell = game.CellAt(i, j);
  if (!cell) {
    game.isCombining_ = false;
    co_return;
  }
  game.Values(values);
  game.rules().Group(values, {i, j}, positions);
  game.sameCells_.clear();
  for (const Coords at : positions) game.sameCells_.push_back(game.CellAt(at.i, at.j));
  const int n = static_cast<int>(game.sameCells_.size());
  if (!game.rules().Merges(n)) {
    game.isCombining_ = false;
    co_return;
  }
  game.isCombining_ = true;
  stage = Stage::Found;
  // The group becomes one cell, so four cells lower the count by 3. The slots themselves are
  // emptied only when the merge resolves, so until then the count is ahead of the grid.
  game.cellsOnField_ -= n - 1;
  for (std::size_t k = 1; k < game.sameCells_.size(); ++k)
    game.TransparentBackCell(game.sameCells_[k]->i, game.sameCells_[k]->j, 255);
  co_await engine::EndOfFrame();
  StartAnimation();
}

void BoardMerger::StartAnimation() {
  stage = Stage::Animating;
  const HexagonController& receiver = *game.sameCells_.front();
  CombiningAnim(receiver.i, receiver.j);
  PayStartCoins();
}

void BoardMerger::PayStartCoins() {
  if (const int coins = game.rules().ExtraCoins(static_cast<int>(game.sameCells_.size())); coins > 0) {
    GameData::CoinsUp(coins);
    game.AddCoins(GameData::CoinsUp());
  }
}

void BoardMerger::CombiningAnim(int iCentral, int jCentral) {
  HexagonController* receiver = game.CellAt(iCentral, jCentral);
  CellMergeAnimation* animation = receiver ? receiver->mergeAnimation() : nullptr;
  if (!animation) {
    OnMergeAnimationFinished();
    return;
  }
  // The listener is in place before the animation starts, so its end cannot be missed.
  animation->OnMergeFinished.Add(&game, &GameController::OnMergeAnimationFinished);
  receiver->OnMergeSound();
  game.LinkCells(*receiver);
  animation->InitMerge();
}

void BoardMerger::OnMergeAnimationFinished() {
  if (stage != Stage::Animating || game.sameCells_.empty()) {
    engine::Log::Warning("A merge finished that is not in progress; ignored");
    return;
  }
  // Cleared before anything else, so a repeated finish is turned away above, and a chained test
  // below can set the stage anew.
  stage = Stage::None;
  HexagonController& receiver = *game.sameCells_.front();
  if (CellMergeAnimation* animation = receiver.mergeAnimation())
    animation->OnMergeFinished.Remove(&game, &GameController::OnMergeAnimationFinished);
  const int n = static_cast<int>(game.sameCells_.size());
  const int v = receiver.CellValue();
  for (std::size_t k = 1; k < game.sameCells_.size(); ++k) {
    // The slot is emptied only if it still holds this cell; another cell standing there by now is
    // kept.
    HexagonController* merged = game.sameCells_[k];
    if (game.CellAt(merged->i, merged->j) == merged)
      game.cells_[static_cast<std::size_t>(merged->i)][static_cast<std::size_t>(merged->j)] = nullptr;
    game.PasteToPool(merged);
  }
  const MergeOutcome outcome = game.rules().Outcome(v, n);
  if (outcome.explodes) {
    GameData::CoinsUp(outcome.endCoins);
    GameData::coins(GameData::coins() + outcome.endCoins);
    ClearNearCell(receiver);
    // A blast ends the chain: the receiver is not tested again.
    game.isCombining_ = false;
  } else {
    for (int k = 0; k < outcome.raiseSteps; ++k) receiver.CellValue(outcome.raise[static_cast<std::size_t>(k)]);
    if (outcome.endCoins > 0) {
      GameData::CoinsUp(outcome.endCoins);
      GameData::coins(GameData::coins() + outcome.endCoins);
    }
    if (GameManager* manager = GameManager::instance; manager && manager->CurrentState() == State::TUTORIAL) {
      // Passing the tutorial can rebuild the board. A changed serial means the receiver belongs to
      // the old one, so neither the chain nor the points go on.
      const unsigned board = game.boardSerial();
      game.PassedTutorial();
      if (game.boardSerial() != board) return;  // the end of the tutorial started the game afresh
    }
    // Only follow-up merges count as combo: a merge that sets off one more adds 1. Without a
    // follow-up, the test itself clears isCombining_.
    if (CombineCells(receiver.i, receiver.j)) GameData::ComboCounter(GameData::ComboCounter() + 1);
  }
  game.AddScore(outcome.points);
}

void BoardMerger::ClearNearCell(HexagonController& current) {
  game.Values(values);
  BoardRules::BlastPatch(values, {current.i, current.j}, positions);
  BoardBlast::Clear(game, positions);
}

engine::Routine BoardMerger::CombineSameCell(std::vector<HexagonController*> cellList) {
  // The serial is compared after each wait, because the listed hexagons are of no use once the
  // board has been rebuilt.
  const unsigned board = game.boardSerial();
  for (HexagonController* hex : cellList) {
    // A null entry ends the whole run, not just its own turn.
    if (!hex) co_return;
    if (CombineCells(hex->i, hex->j)) {
      while (game.isCombining_) {
        co_await engine::NextFrame();
        if (game.boardSerial() != board) co_return;
      }
      co_await engine::WaitForSeconds(afterChainWait);
      if (game.boardSerial() != board) co_return;
    }
    if (game.GameOverIfFull()) co_return;
  }
}

// Also true while an animation is still in flight, so it tells something only when the owner's
// routines may have stopped.
bool BoardMerger::interrupted() const {
  if (stage == Stage::None) return false;
  // Found: the test stopped before the animation began. Animating: the flights stopped with the board.
  return stage == Stage::Animating || !engine::RoutineScheduler::Current().Running(test);
}

void BoardMerger::ResolveInterrupted() {
  if (!interrupted()) return;
  UnlinkGroup();
  // In Found the animation never started, so its coins are still due; in Animating they were
  // handled at the start.
  if (stage == Stage::Found) PayStartCoins();
  // Needed for the finish handler to accept the call.
  stage = Stage::Animating;
  OnMergeAnimationFinished();
}

void BoardMerger::Abandon() {
  UnlinkGroup();
  // With no stage set, a finish that arrives late is ignored.
  stage = Stage::None;
  game.isCombining_ = false;
}

void BoardMerger::UnlinkGroup() {
  for (HexagonController* cell : game.sameCells_)
    if (CellMergeAnimation* animation = cell->mergeAnimation()) animation->Unlink();
}

}  // namespace Zellory
