#include "actions/CommandHandler.h"

#include "actions/QueueCellController.h"
#include "actions/ResetCommand.h"
#include "board/GameController.h"
#include "data/ProgressSignals.h"
#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

namespace {

constexpr float busyRetry = 0.1f;

}  // namespace

void CommandHandler::Start() {
  resetGame = std::make_unique<ResetCommand>();
  ProgressSignals::boosterDone.Add(this, &CommandHandler::Done);
}

void CommandHandler::UnlockButton() { lockButton = false; }

bool CommandHandler::BoardBusy() {
  GameController* game = GameController::instance;
  // Without a game the board counts as busy, so callers refuse rather than act.
  if (!game) return true;
  if (game->isCombiningCell() || game->isSpawning()) return true;
  const QueueCellController* queue =
      game->nextFieldHolder ? game->nextFieldHolder->GetComponent<QueueCellController>() : nullptr;
  return queue && queue->IsLandingResolving();
}

bool CommandHandler::Pay(BoosterItem item, void (CommandHandler::*work)()) {
  if (lockButton) return false;
  const BoosterTable::Row& row = BoosterTable::Of(item);
  lockButton = true;
  Invoke(&CommandHandler::UnlockButton, row.lockSeconds);
  std::optional<Spend> spend = Spend::ForBooster(item);
  if (!spend) return false;
  const bool bought = !spend->free();
  SpendOf(item) = std::move(spend);
  if (bought && row.delaySeconds > 0)
    Invoke(work, row.delaySeconds);
  else
    (this->*work)();
  return true;
}

// The spend of a booster whose work the board shows goes to the save of that board; one given up is
// given back.
void CommandHandler::Done(BoosterItem item, bool applied) {
  std::optional<Spend>& spend = SpendOf(item);
  if (!spend) return;
  if (applied && GameManager::instance)
    GameManager::instance->SaveWith(std::move(*spend));
  else
    spend->Refund();
  spend.reset();
}

// Hammer. Refused, without a lock, while the board is changing or has no cell to pick. A press on an
// armed hammer puts it down.
void CommandHandler::Clear() {
  GameController* game = GameController::instance;
  if (CancelHammer() || lockButton || !game) return;
  if (BoardBusy() || game->cellsOnField() <= 0) return;
  Pay(BoosterItem::Hammer, &CommandHandler::Hammer);
}

void CommandHandler::Hammer() {
  GameController* game = GameController::instance;
  if (!game || !SpendOf(BoosterItem::Hammer)) return;
  if (BoardBusy()) {
    Invoke(&CommandHandler::Hammer, busyRetry);
    return;
  }
  if (!game->isInHammerBonus()) game->ShowHammers();
  // The board emptied meanwhile: no cell to pick, so the payment goes back.
  if (!game->isInHammerBonus()) {
    SpendOf(BoosterItem::Hammer)->Refund();
    SpendOf(BoosterItem::Hammer).reset();
  }
}

bool CommandHandler::CancelHammer() {
  GameController* game = GameController::instance;
  if (!game || !game->isInHammerBonus()) return false;
  game->HideHammer();
  UnlockButton();
  return true;
}

void CommandHandler::ResetNextCell() {
  if (GameController::instance) Pay(BoosterItem::Bin, &CommandHandler::ResetNext);
}

void CommandHandler::ResetNext() {
  if (GameController* game = GameController::instance) game->OnMovingResetNextCell();
}

// Undo. Refused, without a lock, while a merge could still act on the cells it would replace; with
// nothing to undo the press only locks.
void CommandHandler::UndoTurn() {
  GameController* game = GameController::instance;
  if (lockButton || !game || BoardBusy()) return;
  if (game->commandCount() == 0) {
    lockButton = true;
    Invoke(&CommandHandler::UnlockButton, BoosterTable::Of(BoosterItem::Undo).lockSeconds);
    return;
  }
  Pay(BoosterItem::Undo, &CommandHandler::PopUndo);
}

void CommandHandler::PopUndo() {
  std::optional<Spend>& spend = SpendOf(BoosterItem::Undo);
  GameController* game = GameController::instance;
  if (!spend) return;
  if (!game || !game->UndoLastTurn()) {
    ProgressSignals::boosterDone.Raise(BoosterItem::Undo, false);
    return;
  }
  ProgressSignals::boosterDone.Raise(BoosterItem::Undo, true);
}

// Boosters work on a board in play only; a press that reaches them later is refused.
void CommandHandler::Use(BoosterItem item) {
  if (!GameManager::instance || GameManager::instance->CurrentState() != State::IN_GAME) return;
  switch (item) {
    case BoosterItem::Hammer:
      return Clear();
    case BoosterItem::Undo:
      return UndoTurn();
    case BoosterItem::Bin:
      return ResetNextCell();
  }
}

void CommandHandler::Reset() {
  if (resetGame) resetGame->Execute();
}

}  // namespace Zellory
