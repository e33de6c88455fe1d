#include "board/BoardMerger.h"

#include <algorithm>

#include "board/BoardBlast.h"
#include "board/CellMergeAnimation.h"
#include "board/GameController.h"
#include "board/GroupSearch.h"
#include "board/HexagonController.h"
#include "board/Pool.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/ProgressSignals.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace Zellory {

namespace {

constexpr float afterChainWait = 0.1f;

}  // namespace

BoardMerger::BoardMerger(GameController& owner) : game(owner) {
  searched.reserve(static_cast<std::size_t>(Pool::poolCount));
}

bool BoardMerger::CombineCells(int i, int j) {
  test = game.StartRoutine(CombiningCells(i, j));
  return game.isCombining;
}

engine::Routine BoardMerger::CombiningCells(int i, int j) {
  HexagonController* cell = game.CellAt(i, j);
  if (!cell) {
    game.isCombining = false;
    co_return;
  }
  searched.clear();
  game.sameCells.clear();
  GroupSearch::Collect(game.cells, i, j, cell->CellValue(), searched, game.sameCells);
  const int n = static_cast<int>(game.sameCells.size());
  if (n < game.identicCells) {
    game.isCombining = false;
    co_return;
  }
  game.isCombining = true;
  stage = Stage::Found;
  game.cellsOnField -= n - 1;
  for (std::size_t k = 1; k < game.sameCells.size(); ++k)
    game.TransparentBackCell(game.sameCells[k]->i, game.sameCells[k]->j, 255);
  co_await engine::EndOfFrame();
  StartAnimation();
}

void BoardMerger::StartAnimation() {
  stage = Stage::Animating;
  const HexagonController& receiver = *game.sameCells.front();
  const int extra = static_cast<int>(game.sameCells.size()) - game.identicCells;
  CombiningAnim(receiver.i, receiver.j);
  if (extra >= 1) {
    GameData::CoinsUp(extra + 3);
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
  animation->OnMergeFinished.Add(&game, &GameController::OnMergeAnimationFinished);
  receiver->OnMergeSound();
  game.LinkCells(*receiver);
  animation->InitMerge();
}

void BoardMerger::OnMergeAnimationFinished() {
  if (stage != Stage::Animating || game.sameCells.empty()) {
    engine::Log::Warning("A merge finished that is not in progress; ignored");
    return;
  }
  stage = Stage::None;
  HexagonController& receiver = *game.sameCells.front();
  if (CellMergeAnimation* animation = receiver.mergeAnimation())
    animation->OnMergeFinished.Remove(&game, &GameController::OnMergeAnimationFinished);
  const int n = static_cast<int>(game.sameCells.size());
  const int v = receiver.CellValue();
  for (std::size_t k = 1; k < game.sameCells.size(); ++k) {
    HexagonController* merged = game.sameCells[k];
    if (game.CellAt(merged->i, merged->j) == merged)
      game.cells[static_cast<std::size_t>(merged->i)][static_cast<std::size_t>(merged->j)] = nullptr;
    game.PasteToPool(merged);
  }
  const int extra = n - game.identicCells;
  const int points = (extra + 1) * (v >= 0 && v < 31 ? 1 << v : 0);
  if (v == game.maxValue) {
    GameData::CoinsUp(GameConfig::combine7Bonus);
    GameData::coins(GameData::coins() + GameConfig::combine7Bonus);
    ClearNearCell(receiver);
    game.isCombining = false;
  } else {
    receiver.CellValue(v + 1);
    if (extra >= 1 && v + 1 < game.maxValue) {
      receiver.CellValue(v + 1 + extra);
      if (receiver.CellValue() > game.maxValue) receiver.CellValue(game.maxValue);
    }
    if (receiver.CellValue() == game.maxValue) {
      GameData::CoinsUp(GameConfig::make7Bonus);
      GameData::coins(GameData::coins() + GameConfig::make7Bonus);
    }
    if (GameManager* manager = GameManager::instance; manager && manager->CurrentState() == State::TUTORIAL) {
      const unsigned board = game.boardSerial();
      game.PassedTutorial();
      if (game.boardSerial() != board) return;  // the end of the tutorial started the game afresh
    }
    if (CombineCells(receiver.i, receiver.j)) GameData::ComboCounter(GameData::ComboCounter() + 1);
  }
  game.AddScore(points);
}

void BoardMerger::ClearNearCell(HexagonController& current) {
  BoardBlast::Clear(game, BoardBlast::Patch(game, {current.i, current.j}));
}

engine::Routine BoardMerger::CombineSameCell(std::vector<HexagonController*> cellList) {
  const unsigned board = game.boardSerial();
  for (HexagonController* hex : cellList) {
    if (!hex) co_return;
    if (CombineCells(hex->i, hex->j)) {
      while (game.isCombining) {
        co_await engine::NextFrame();
        if (game.boardSerial() != board) co_return;
      }
      co_await engine::WaitForSeconds(afterChainWait);
      if (game.boardSerial() != board) co_return;
    }
    if (game.GameOverIfFull()) co_return;
  }
  ProgressSignals::moveSettled.Raise();
}

bool BoardMerger::interrupted() const {
  if (stage == Stage::None) return false;
  // Found: the test stopped before the animation began. Animating: the flights stopped with the board.
  return stage == Stage::Animating || !engine::RoutineScheduler::Current().Running(test);
}

void BoardMerger::ResolveInterrupted() {
  if (!interrupted()) return;
  UnlinkGroup();
  if (stage == Stage::Found) {
    const int extra = static_cast<int>(game.sameCells.size()) - game.identicCells;
    if (extra >= 1) {
      GameData::CoinsUp(extra + 3);
      game.AddCoins(GameData::CoinsUp());
    }
  }
  stage = Stage::Animating;
  OnMergeAnimationFinished();
}

void BoardMerger::Abandon() {
  UnlinkGroup();
  stage = Stage::None;
  game.isCombining = false;
}

void BoardMerger::UnlinkGroup() {
  for (HexagonController* cell : game.sameCells)
    if (CellMergeAnimation* animation = cell->mergeAnimation()) animation->Unlink();
}

}  // namespace Zellory
