/*
 * Plays back the steps that the board's merger holds, as a routine spread over frames. SpawnCells
 * starts the pass, replacing a running one; SpawningCells drops hexagons and waits for merges,
 * then calls End before showing the new piece. The spawning flag is true from the routine's start
 * until End or Stop, and the in-game buttons are locked for the same span. Finish ends a pass
 * early through Stop and End.
 */
#include "board/Spawner.h"

#include "board/BoardMerger.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "data/GameData.h"
#include "data/ProgressSignals.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ButtonGroup.h"
#include "tween/UITweenScale.h"

namespace Zellory {

namespace {

constexpr float helpDelay = 0.2f;

}  // namespace

void Spawner::SpawnCells() {
  if (engine::RoutineScheduler::Current().Running(pass)) game.StopRoutine(pass);
  pass = game.StartRoutine(SpawningCells());
}

// A flag still set without a running routine means the pass was cut off before it reached End.
bool Spawner::interrupted() const { return spawning && !engine::RoutineScheduler::Current().Running(pass); }

void Spawner::Stop() {
  if (engine::RoutineScheduler::Current().Running(pass)) game.StopRoutine(pass);
  pass = {};
  if (spawning && game.inGameButtons) game.inGameButtons->interactable = true;
  spawning = false;
}

void Spawner::Finish() {
  if (!spawning) return;
  Stop();
  End();
}

void Spawner::End() {
  // Counts the bonus tip once, when free positions are down to twice the piece's size: with 37
  // positions, 33 cells and a piece of 2, 4 <= 4 raises the counter from 0 to 1.
  if (game.fieldCells() - game.cellsOnField() <= 2 * game.currentCellCount() && GameData::bonusTipShowed() <= 0)
    GameData::bonusTipShowed(GameData::bonusTipShowed() + 1);
  if (game.inGameButtons) game.inGameButtons->interactable = true;
  spawning = false;
}

engine::Routine Spawner::SpawningCells() {
  spawning = true;
  if (game.inGameButtons) game.inGameButtons->interactable = false;
  GameData::ComboCounter(0);
  BoardMerger& merger = game.playback();
  bool lost = false;
  while (const BoardStep* step = merger.Current()) {
    while (merger.combining()) co_await engine::NextFrame();
    // Copied, because the step is still read after Advance has moved the merger on.
    const BoardStep drop = *step;
    merger.Advance();
    if (drop.kind == BoardStep::Kind::GameOver) {
      lost = true;
      break;
    }
    // A test that starts no merge falls through to the next check and is skipped.
    if (drop.kind == BoardStep::Kind::Test && merger.CombineCells()) {
      while (merger.combining()) co_await engine::NextFrame();
      co_await engine::FixedStep();
      continue;
    }
    if (drop.kind != BoardStep::Kind::Dropped) continue;
    HexagonController* hex = game.PasteFromPool();
    if (!hex) continue;
    hex->CellValue(drop.value);
    game.PutCell(*hex, drop.at.i, drop.at.j, true);
    hex->OnSpawningAnim();
    co_await engine::WaitForSeconds(hex->onSpawnTweenScale ? hex->onSpawnTweenScale->duration : 0.f);
  }
  while (merger.Current()) merger.Advance();
  End();
  game.ShowPiece();
  // Told once the pass has ended, so the save of the lost game holds its new piece.
  if (lost) game.GameOverIfFull();
  ProgressSignals::moveSettled.Raise();
  if (!game.watching() && engine::Preferences::GetInt("ShowedHelp", 0) != 1) {
    co_await engine::WaitForSeconds(helpDelay);
    GameController::onHelpWanted.Raise();
    // Written after the wait, so a pass stopped during the delay leaves the help to be asked for
    // by a later one.
    engine::Preferences::SetInt("ShowedHelp", 1);
  }
}

}  // namespace Zellory
