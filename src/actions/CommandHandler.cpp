/*
 * Runs the hammer, bin and undo boosters and the game reset. A booster press takes a timed lock,
 * then pays with a free use or, when none is left, with coins. For coins, Buy subscribes a success
 * and a failure handler and changes the total; whichever handler runs detaches the pair, and the
 * success one leads to the effect. Only the hammer remembers how it was paid, because it can be
 * put down unused and its payment returned.
 */
#include "actions/CommandHandler.h"

#include "actions/Booster.h"
#include "actions/QueueCellController.h"
#include "actions/ResetCommand.h"
#include "board/GameController.h"
#include "data/GameData.h"
#include "data/ProgressSignals.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"

namespace Zellory {

namespace {

constexpr float hammerLockTime = 2;
constexpr float binLockTime = 1;
constexpr float undoLockTime = 1;
constexpr float hammerDelay = 0.4f;
constexpr float binDelay = 0.6f;
constexpr float busyRetry = 0.1f;

}  // namespace

void CommandHandler::Start() { resetGame = std::make_unique<ResetCommand>(); }

// Returns false if a lock is already held, without extending it; otherwise a timer releases it
// after `seconds`.
bool CommandHandler::Lock(float seconds) {
  if (lockButton) return false;
  lockButton = true;
  Invoke(&CommandHandler::UnlockButton, seconds);
  return true;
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

// The stock taken is stored only with the saved board that shows the booster's work.
bool CommandHandler::TakeFree(Booster* booster, BoosterItem item) {
  // With a widget the change goes through it, so its label follows; without one the stored stock
  // is changed directly. In both cases Hold comes before the write.
  if (booster) {
    if (Booster::Stock(booster->item) <= 0) return false;
    engine::Preferences::Hold();
    booster->UpdateBooster(-1);
    return true;
  }
  const int stock = Booster::Stock(item);
  if (stock <= 0) return false;
  engine::Preferences::Hold();
  Booster::Stock(item, stock - 1);
  return true;
}

void CommandHandler::ReturnFree(Booster* booster, BoosterItem item) {
  if (booster) {
    booster->UpdateBooster(1);
    return;
  }
  Booster::Stock(item, Booster::Stock(item) + 1);
}

void CommandHandler::Buy(int price, void (CommandHandler::*onBought)(), void (CommandHandler::*onShort)()) {
  // Both handlers must be attached before the total is set, since the outcome reaches this class
  // only through these events. The price is not compared here: with 30 coins and a price of 50 the
  // setter is handed -20.
  GameData::OnCoinsChange.Add(this, onBought);
  GameData::OnCoinsNotEnough.Add(this, onShort);
  GameData::coins(GameData::coins() - price);
}

void CommandHandler::Detach(void (CommandHandler::*onBought)(), void (CommandHandler::*onShort)()) {
  GameData::OnCoinsChange.Remove(this, onBought);
  GameData::OnCoinsNotEnough.Remove(this, onShort);
}

// Hammer. Refused, without a lock, while the board is changing or has no cell to pick. A press on an
// armed hammer puts it down.
void CommandHandler::Clear() {
  GameController* game = GameController::instance;
  // CancelHammer comes before the lock test, so an armed hammer can be put down while its own
  // 2-second lock still runs. As lockButton is tested here, the Lock call below cannot fail.
  if (CancelHammer() || lockButton || !game) return;
  if (BoardBusy() || game->cellsOnField() <= 0) return;
  Lock(hammerLockTime);
  hammerFromStock = TakeFree(hammer, BoosterItem::Hammer);
  hammerPaid = 0;
  if (hammerFromStock) {
    game->ShowHammers();
    return;
  }
  hammerPaid = GameData::HummerPrice();
  Buy(hammerPaid, &CommandHandler::BuyHammerBonus, &CommandHandler::CancelHammerBuying);
}

// Detached at once: a coin count-up still running would otherwise buy the booster again.
void CommandHandler::BuyHammerBonus() {
  Detach(&CommandHandler::BuyHammerBonus, &CommandHandler::CancelHammerBuying);
  Invoke(&CommandHandler::Hammer, hammerDelay);
}

void CommandHandler::CancelHammerBuying() {
  Detach(&CommandHandler::BuyHammerBonus, &CommandHandler::CancelHammerBuying);
  // Nothing was bought, so the recorded price is cleared; otherwise a later GiveHammerBack would
  // pay out coins that were never spent.
  hammerPaid = 0;
}

void CommandHandler::Hammer() {
  Detach(&CommandHandler::BuyHammerBonus, &CommandHandler::CancelHammerBuying);
  GameController* game = GameController::instance;
  if (!game) return;
  // The board may have become busy during the delay after buying. The call repeats every 0.1
  // seconds until it settles, with hammerPaid still holding the price for a possible return.
  if (BoardBusy()) {
    Invoke(&CommandHandler::Hammer, busyRetry);
    return;
  }
  if (!game->isInHammerBonus()) game->ShowHammers();
  // The board emptied meanwhile: no cell to pick, so the payment goes back.
  if (!game->isInHammerBonus()) {
    game->HideHammer();
    GiveHammerBack();
  }
}

bool CommandHandler::CancelHammer() {
  GameController* game = GameController::instance;
  if (!game || !game->isInHammerBonus()) return false;
  game->HideHammer();
  GiveHammerBack();
  // Releases the lock early, so another booster can be used right after the hammer is put down.
  UnlockButton();
  return true;
}

void CommandHandler::GiveHammerBack() {
  // Returns the payment the way it came, a free use or the exact coins. Clearing both fields
  // afterwards makes a second call return nothing.
  if (hammerFromStock)
    ReturnFree(hammer, BoosterItem::Hammer);
  else if (hammerPaid > 0)
    GameData::coins(GameData::coins() + hammerPaid);
  hammerPaid = 0;
  hammerFromStock = false;
}

void CommandHandler::ResetNextCell() {
  GameController* game = GameController::instance;
  if (!game || !Lock(binLockTime)) return;
  if (TakeFree(bin, BoosterItem::Bin)) {
    game->OnMovingResetNextCell();
    return;
  }
  Buy(GameData::BinPrice(), &CommandHandler::BuyBinBonus, &CommandHandler::CancelBinBuying);
}

void CommandHandler::BuyBinBonus() {
  // Despite its name this only detaches the handlers, so the success path uses it too.
  CancelBinBuying();
  Invoke(&CommandHandler::ResetNext, binDelay);
}

void CommandHandler::CancelBinBuying() { Detach(&CommandHandler::BuyBinBonus, &CommandHandler::CancelBinBuying); }

void CommandHandler::ResetNext() {
  CancelBinBuying();
  if (GameController* game = GameController::instance) game->OnMovingResetNextCell();
}

// Undo. Refused, without a lock, while a merge could still act on the cells it would replace.
void CommandHandler::UndoTurn() {
  GameController* game = GameController::instance;
  if (lockButton || !game || BoardBusy()) return;
  Lock(undoLockTime);
  if (game->commandCount() == 0) return;
  if (TakeFree(undo, BoosterItem::Undo)) {
    PopUndo();
    return;
  }
  Buy(GameData::UndoPrice(), &CommandHandler::BuyUndoBonus, &CommandHandler::CancelUndoBuying);
}

void CommandHandler::BuyUndoBonus() {
  CancelUndoBuying();
  PopUndo();
}

void CommandHandler::CancelUndoBuying() { Detach(&CommandHandler::BuyUndoBonus, &CommandHandler::CancelUndoBuying); }

void CommandHandler::PopUndo() {
  GameController* game = GameController::instance;
  // The signal is raised only when a turn was really taken back.
  if (game && game->UndoLastTurn()) ProgressSignals::boosterDone.Raise();
}

void CommandHandler::Reset() {
  if (resetGame) resetGame->Execute();
}

}  // namespace Zellory
