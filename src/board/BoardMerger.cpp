/*
 * Plays a list of decided steps by moving a cursor through it. CombineSameCell drives: at a Test
 * step it calls CombineCells, which starts a routine for the Merge step that follows. The routine
 * collects the cells, waits for the end of the frame and starts the flights; their finish callback
 * applies the outcome, moves the cursor on and calls CombineCells again, until the next step is no
 * merge. The stage and startPaid tell how far the current merge has come, so that breaking off or
 * resolving it pays each award once.
 */
#include "board/BoardMerger.h"

#include <span>

#include "board/BoardBlast.h"
#include "board/CellMergeAnimation.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "board/Pool.h"
#include "data/GameData.h"
#include "data/ProgressSignals.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace Zellory {

namespace {

constexpr float afterChainWait = 0.1f;

void PayCoins(GameController& game, int coins) {
  GameData::CoinsUp(coins);
  game.PayCoins(coins);
}

}  // namespace

BoardMerger::BoardMerger(GameController& owner) : game(owner) {
  steps.reserve(64);
  positions.reserve(256);
  sameCells.reserve(static_cast<std::size_t>(Pool::poolCount));
}

void BoardMerger::Play(const std::vector<BoardStep>& taken, const std::vector<Coords>& at) {
  steps.assign(taken.begin(), taken.end());
  positions.assign(at.begin(), at.end());
  cursor = 0;
  ++plays;
}

const BoardStep* BoardMerger::Current() const { return cursor < steps.size() ? &steps[cursor] : nullptr; }

bool BoardMerger::CombineCells() {
  const BoardStep* step = Current();
  if (!step || step->kind != BoardStep::Kind::Merge) {
    // Clearing the flag is what lets the waiting loop in CombineSameCell go on.
    isCombining = false;
    return false;
  }
  test = game.StartRoutine(CombiningCells());
  // For the first merge of a chain this is true only because the routine runs up to its first wait
  // inside StartRoutine, having set the flag by then.
  return isCombining;
}

engine::Routine BoardMerger::CombiningCells() {
  const BoardStep& step = steps[cursor];
  sameCells.clear();
  for (const Coords at : std::span<const Coords>(positions).subspan(step.group, step.groupSize))
    if (HexagonController* cell = game.CellAt(at.i, at.j)) sameCells.push_back(cell);
  isCombining = true;
  stage = Stage::Found;
  startPaid = false;
  // Starts at 1 because entry 0 is the receiving cell, which stays on its tile.
  for (std::size_t k = 1; k < sameCells.size(); ++k) game.TransparentBackCell(sameCells[k]->i, sameCells[k]->j, 255);
  co_await engine::EndOfFrame();
  StartAnimation();
}

void BoardMerger::StartAnimation() {
  stage = Stage::Animating;
  // A copy, because CombiningAnim may finish the merge within the call, which moves the cursor on
  // before the start coins are read below.
  const BoardStep step = steps[cursor];
  startPaid = true;
  CombiningAnim(step.at.i, step.at.j);
  if (step.outcome.startCoins > 0) {
    GameData::CoinsUp(step.outcome.startCoins);
    game.AddCoins(GameData::CoinsUp());
  }
}

void BoardMerger::CombiningAnim(int iCentral, int jCentral) {
  HexagonController* cell = game.CellAt(iCentral, jCentral);
  CellMergeAnimation* animation = cell ? cell->mergeAnimation() : nullptr;
  // Without an animation, or when the group does not begin with the receiver, the merge is
  // finished at once so the chain does not hang.
  if (!animation || sameCells.empty() || sameCells.front() != cell) {
    OnMergeAnimationFinished();
    return;
  }
  animation->OnMergeFinished.Add(&game, &GameController::OnMergeAnimationFinished);
  cell->OnMergeSound();
  game.LinkCells(*cell);
  animation->InitMerge();
}

void BoardMerger::OnMergeAnimationFinished() {
  // A late or repeated callback must not get through, or it would use up a step whose merge has
  // not run.
  if (stage != Stage::Animating || cursor >= steps.size()) {
    engine::Log::Warning("A merge finished that is not in progress; ignored");
    return;
  }
  stage = Stage::None;
  // Copied and passed before the outcome is applied: CombineCells below must see the following
  // step, and the steps may be replaced on the way.
  const BoardStep step = steps[cursor];
  ++cursor;
  HexagonController* cell = game.CellAt(step.at.i, step.at.j);
  if (CellMergeAnimation* animation = cell ? cell->mergeAnimation() : nullptr)
    animation->OnMergeFinished.Remove(&game, &GameController::OnMergeAnimationFinished);
  for (HexagonController* merged : sameCells) {
    if (merged == cell) continue;
    // Takes the cell off only if its position still holds it, so another cell standing there is
    // left alone.
    if (game.CellAt(merged->i, merged->j) == merged) game.TakeCell(merged->i, merged->j);
    game.PasteToPool(merged);
  }
  if (step.outcome.explodes) {
    PayCoins(game, step.outcome.endCoins);
    BoardBlast::Clear(game, std::span<const Coords>(positions).subspan(step.blast, step.blastSize));
    isCombining = false;
  } else if (cell) {
    // With raiseSteps 2 the cell is given raise[0] and then raise[1], the value it keeps.
    for (int k = 0; k < step.outcome.raiseSteps; ++k) cell->CellValue(step.outcome.raise[static_cast<std::size_t>(k)]);
    if (step.outcome.endCoins > 0) PayCoins(game, step.outcome.endCoins);
    if (GameManager* manager = GameManager::instance; manager && manager->CurrentState() == State::TUTORIAL) {
      const unsigned board = game.boardSerial();
      game.PassedTutorial();
      if (game.boardSerial() != board) return;  // the end of the tutorial started the game afresh
    }
    // Only follow-up merges count: a chain of three raises the counter by 2.
    if (CombineCells()) GameData::ComboCounter(GameData::ComboCounter() + 1);
  } else {
    isCombining = false;
  }
  game.AddScore(step.outcome.points);
}

engine::Routine BoardMerger::CombineSameCell() {
  const unsigned board = game.boardSerial();
  const unsigned play = plays;
  // Checked after every wait, since meanwhile the board may have been renewed or the steps
  // replaced, and the cursor would then belong to another playback.
  const auto gone = [&] { return game.boardSerial() != board || plays != play; };
  while (const BoardStep* step = Current()) {
    const BoardStep::Kind kind = step->kind;
    // Steps past the Test itself, so that CombineCells finds the merge behind it.
    Advance();
    if (kind == BoardStep::Kind::GameOver) {
      game.GameOverIfFull();
      co_return;
    }
    if (kind != BoardStep::Kind::Test || !CombineCells()) continue;
    while (isCombining) {
      co_await engine::NextFrame();
      if (gone()) co_return;
    }
    co_await engine::WaitForSeconds(afterChainWait);
    if (gone()) co_return;
  }
  ProgressSignals::moveSettled.Raise();
}

bool BoardMerger::Finish() {
  int coins = 0;
  int points = 0;
  bool lost = false;
  for (std::size_t k = cursor; k < steps.size(); ++k) {
    const BoardStep& step = steps[k];
    if (step.kind == BoardStep::Kind::GameOver) lost = true;
    if (step.kind != BoardStep::Kind::Merge) continue;
    // Only the merge in progress can have its start coins paid already. If it has 5 start and 10
    // end coins and a later merge has 2 and 3, 15 are still owed.
    const bool started = k == cursor && stage != Stage::None && startPaid;
    coins += (started ? 0 : step.outcome.startCoins) + step.outcome.endCoins;
    points += step.outcome.points;
  }
  // Comes after the sums because it empties the steps, and before the awards so that they are
  // credited with no playback left.
  Stop();
  if (coins > 0) game.AddCoins(coins);
  if (points > 0) game.AddScore(points);
  return lost;
}

void BoardMerger::Abandon() { Stop(); }

// In the Animating stage nothing here tests whether the flights still run, so call it only once
// they have stopped.
void BoardMerger::ResolveInterrupted() {
  // Found: the test stopped before the animation began. Animating: the flights stopped with the board.
  if (stage == Stage::None || (stage == Stage::Found && engine::RoutineScheduler::Current().Running(test))) return;
  for (HexagonController* cell : sameCells)
    if (CellMergeAnimation* animation = cell->mergeAnimation()) {
      animation->OnMergeFinished.Remove(&game, &GameController::OnMergeAnimationFinished);
      animation->Unlink();
    }
  // StartAnimation did not run in this stage, so its coins are paid here; in the Animating stage
  // they already were.
  if (stage == Stage::Found) {
    const MergeOutcome& outcome = steps[cursor].outcome;
    if (outcome.startCoins > 0) {
      GameData::CoinsUp(outcome.startCoins);
      game.AddCoins(GameData::CoinsUp());
    }
  }
  // The finish handler ignores any other stage.
  stage = Stage::Animating;
  OnMergeAnimationFinished();
}

void BoardMerger::Stop() {
  if (engine::RoutineScheduler::Current().Running(test)) game.StopRoutine(test);
  test = {};
  for (HexagonController* cell : sameCells)
    if (CellMergeAnimation* animation = cell->mergeAnimation()) {
      animation->OnMergeFinished.Remove(&game, &GameController::OnMergeAnimationFinished);
      animation->Unlink();
    }
  sameCells.clear();
  steps.clear();
  cursor = 0;
  // Makes a driver that is still waiting end at its next wake.
  ++plays;
  stage = Stage::None;
  isCombining = false;
  startPaid = false;
}

}  // namespace Zellory
