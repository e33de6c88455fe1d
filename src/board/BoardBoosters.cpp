/*
 * Runs two boosters against the game's board, each with one way in and several ways out. For the
 * hammer, pooled markers are laid over the cells and two button groups are blocked; pressing or
 * hiding both end in EndHammer, which gives the markers back and unblocks the groups. For the bin,
 * a tween carries the queued piece off and its finish callback deals the next one. binPending is
 * true while that is under way, and the stall check and the cancel rely on it to act once.
 */
#include "board/BoardBoosters.h"

#include "actions/HammerController.h"
#include "board/BoardSound.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "board/Pool.h"
#include "data/ProgressSignals.h"
#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ButtonGroup.h"
#include "tween/UITweenRectPosition.h"
#include "tween/UITweenScale.h"

namespace Zellory {

namespace {

constexpr float unlockDelay = 0.2f;
constexpr float binSlack = 0.5f;  // beyond the carry-away's own time before it counts as stalled
const engine::Vec2 queueHome{0, 250};

void BlockInput(engine::ButtonGroup* group, bool blocked) {
  if (group) group->interactable = !blocked;
}

}  // namespace

BoardBoosters::BoardBoosters(GameController& owner) : game(owner) {
  listHammer.reserve(static_cast<std::size_t>(Pool::poolCount));
}

void BoardBoosters::ShowHammers() {
  Pool* pool = Pool::instance;
  // With no cell on the board no marker could end hammer mode, so it is not entered.
  if (!pool || game.cellsOnField() <= 0) return;
  for (int i = 0; i < game.width(); ++i)
    for (int j = 0; j < game.height(); ++j) {
      const HexagonController* cell = game.CellAt(i, j);
      if (!cell) continue;
      HammerController* marker = pool->getHammer();
      if (!marker) continue;
      marker->transform().position(cell->transform().position());
      marker->i = i;
      marker->j = j;
      marker->gameObject().SetActive(true);
      listHammer.push_back(marker);
    }
  // The pool may give no marker for any cell; blocking the buttons then would leave nothing to
  // press that ends the mode.
  if (listHammer.empty()) return;
  BlockInput(game.buttonCanvas, true);
  BlockInput(game.hudCanvas, true);
}

void BoardBoosters::ClearCell(int i, int j, bool cleared) {
  // The cell is taken only when the board reports a clear; otherwise hammer mode still ends,
  // reported as not applied.
  HexagonController* cell = cleared ? game.TakeCell(i, j) : nullptr;
  if (cell) {
    if (game.lockedImage) game.lockedImage->SetActive(true);
    PlayBoardSound(game.clearCells);
    cell->OnClearCell();
    game.Invoke(&GameController::UnlockField, unlockDelay);
  }
  EndHammer(cell != nullptr);
}

void BoardBoosters::HideHammer() { EndHammer(false); }

void BoardBoosters::EndHammer(bool applied) {
  // Read before the list is emptied. A call with no markers out still unblocks the groups but
  // raises no signal, so hiding twice reports once.
  const bool armed = !listHammer.empty();
  for (HammerController* marker : listHammer) {
    marker->gameObject().SetActive(false);
    marker->StopTween();
    Pool::hammers.push_back(marker);
  }
  BlockInput(game.buttonCanvas, false);
  BlockInput(game.hudCanvas, false);
  listHammer.clear();
  if (armed) ProgressSignals::boosterDone.Raise(BoosterItem::Hammer, applied);
}

void BoardBoosters::OnMovingResetNextCell() {
  UITweenRectPosition* move = game.nextCellMoving;
  // With no tween that can run, the finish callback would not come, so the new piece is dealt at
  // once.
  if (!move || !move->gameObject().activeInHierarchy()) {
    game.ResetNextCell();
    return;
  }
  binPending = true;
  // Started at 10 s with a delay of 0.1 and a duration of 0.4, the bin counts as stalled after 11
  // s.
  binDeadline = engine::GameTime::time() + move->delay + move->duration + binSlack;
  move->OnlyOnFinished(&game, &GameController::OnStopMovingAnim);
  move->PlayForward();
  if (UITweenScale* scale = game.onScale) {
    scale->ClearOnFinished();
    scale->PlayForward();
  }
}

void BoardBoosters::OnStopMovingAnim() {
  if (game.nextCellMoving) game.nextCellMoving->OnFinished.Remove(&game, &GameController::OnStopMovingAnim);
  binPending = false;
  game.ResetNextCell();
  if (UITweenRectPosition* move = game.nextCellMoving) {
    move->transform().anchoredPosition(queueHome);
    move->transform().localScale(engine::Vec3::One());
  }
}

void BoardBoosters::FinishStalledBin(bool ownerWasInactive) {
  if (!binPending) return;
  UITweenRectPosition* move = game.nextCellMoving;
  const bool stalled =
      ownerWasInactive || !move || !move->isActiveAndEnabled() || engine::GameTime::time() > binDeadline;
  if (!stalled) return;
  // Removes the finish callback and rewinds the tween before dealing by hand, so the tween cannot
  // deal a second piece.
  StopBin();
  OnStopMovingAnim();
}

void BoardBoosters::CancelBin() {
  // Kept because StopBin clears the flag; only a bin that was under way is reported as not
  // applied.
  const bool pending = binPending;
  StopBin();
  if (pending) ProgressSignals::boosterDone.Raise(BoosterItem::Bin, false);
}

void BoardBoosters::StopBin() {
  binPending = false;
  // Stopped, and a play still waiting for its object to come back is dropped too.
  if (UITweenRectPosition* move = game.nextCellMoving) {
    move->OnFinished.Remove(&game, &GameController::OnStopMovingAnim);
    move->Stop();
    move->Reset(true);
    move->transform().anchoredPosition(queueHome);
    move->transform().localScale(engine::Vec3::One());
  }
  if (UITweenScale* scale = game.onScale) {
    scale->Stop();
    scale->Reset(true);
  }
}

}  // namespace Zellory
