/*
 * Drops the queued hexagons as a coroutine, one per round, waiting for each to appear and merge
 * before the next, and then queues a new piece. SpawnCells starts the pass and Stop ends it early.
 * `spawning` stays set until the new piece is queued, `dropping` just until the drop loop is left,
 * and the board buttons are disabled in the meantime.
 */
#include "board/Spawner.h"

#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/HexagonController.h"
#include "board/model/PieceDeal.h"
#include "data/GameData.h"
#include "data/ProgressSignals.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ButtonGroup.h"
#include "tween/UITweenScale.h"

namespace Zellory {

namespace {

constexpr float helpDelay = 0.2f;

}  // namespace

void Spawner::SpawnCells() {
  // Two passes at once would take hexagons from the same lists, so a running one is stopped first.
  if (engine::RoutineScheduler::Current().Running(pass)) game.StopRoutine(pass);
  pass = game.StartRoutine(SpawningCells());
}

// Just the pass itself and Stop clear `dropping`, so the flag without a running routine means the
// pass was cut off midway.
bool Spawner::interrupted() const { return dropping && !engine::RoutineScheduler::Current().Running(pass); }

void Spawner::Stop() {
  if (engine::RoutineScheduler::Current().Running(pass)) game.StopRoutine(pass);
  pass = {};
  if (spawning && game.inGameButtons) game.inGameButtons->interactable = true;
  spawning = dropping = false;
}

engine::Routine Spawner::SpawningCells() {
  spawning = dropping = true;
  if (game.inGameButtons) game.inGameButtons->interactable = false;
  GameData::ComboCounter(0);
  // Hexagons already waiting come from a pass that was stopped before it could drop them.
  int count = static_cast<int>(game.nextCells_.size() + game.cellsToSpawn_.size());
  while (count > 0) {
    while (game.isCombining_) co_await engine::NextFrame();
    // The waiting piece joins the back of the spawn list, switched off until its turn; hexagons
    // left over from an earlier pass therefore drop first.
    for (HexagonController* hex : game.nextCells_) {
      if (hex->gameObject().activeSelf()) hex->gameObject().SetActive(false);
      game.cellsToSpawn_.push_back(hex);
    }
    game.nextCells_.clear();
    if (game.cellsToSpawn_.empty()) break;
    // The values are read again on each round because the previous drop and its merges changed
    // which positions are free.
    game.Values(board);
    const std::optional<Coords> drop = PieceDeal::DropPosition(board, engine::Random::Rules());
    if (!drop) break;
    const int i = drop->i;
    const int j = drop->j;
    HexagonController* hex = game.cellsToSpawn_.front();
    game.PutCell(*hex, i, j, true);
    hex->OnSpawningAnim();
    game.cellsToSpawn_.erase(game.cellsToSpawn_.begin());
    --count;
    co_await engine::WaitForSeconds(hex->onSpawnTweenScale ? hex->onSpawnTweenScale->duration : 0.f);
    if (game.CombineCells(i, j)) {
      while (game.isCombining_) co_await engine::NextFrame();
      co_await engine::FixedStep();
    }
    if (game.GameOverIfFull()) break;
  }
  dropping = false;
  // With currentCellCount_ at 2, this holds when four or fewer positions are free, and it counts
  // the tip just once.
  if (game.fieldCells_ - game.cellsOnField_ <= 2 * game.currentCellCount_ && GameData::bonusTipShowed() <= 0)
    GameData::bonusTipShowed(GameData::bonusTipShowed() + 1);
  game.nextCells_ = game.GenerateNextField(game.availableValues_, game.availableProbabilities_);
  if (game.inGameButtons) game.inGameButtons->interactable = true;
  spawning = false;
  ProgressSignals::moveSettled.Raise();
  // The preference is written after the delay and the signal, so a pass stopped during the wait
  // asks for help again next time.
  if (engine::Preferences::GetInt("ShowedHelp", 0) != 1) {
    co_await engine::WaitForSeconds(helpDelay);
    GameController::onHelpWanted.Raise();
    engine::Preferences::SetInt("ShowedHelp", 1);
  }
}

}  // namespace Zellory
