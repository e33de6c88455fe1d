#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "board/ButtonController.h"
#include "board/FieldType.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "board/Pool.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "flow/ModeController.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

// The game manager over a real board controller on a 3 x 3 board with every position playable.
class BoardFixture : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    GameData::continueCounter(0);
    ModeController::currentModefields.clear();
    hexagon.shape = Shape::Hexagon;
    hexagon.name = "hexagon";
    hexagon.field = "111\n111\n111";
    hexagon.cellsToSpawn = 2;

    engine::SceneObject& boardObject = Make("Board");
    engine::SceneObject& cellHolder = boardObject.AddChild("Cells");
    engine::SceneObject& tileHolder = boardObject.AddChild("Tiles");
    engine::SceneObject& nextHolder = boardObject.AddChild("Next");
    Pool& pool = Make("Pool").AddComponent<Pool>();
    pool.cell = [](engine::SceneObject& parent) -> engine::SceneObject& {
      engine::SceneObject& o = parent.AddChild("Hexagon");
      o.AddComponent<HexagonController>();
      return o;
    };
    pool.ground = [](engine::SceneObject& parent) -> engine::SceneObject& {
      engine::SceneObject& o = parent.AddChild("Tile");
      o.AddComponent<ButtonController>();
      return o;
    };
    pool.cellsHolder = &cellHolder;
    pool.fielHolder = &tileHolder;
    board = &boardObject.AddComponent<GameController>();
    board->cellHolder = &cellHolder;
    board->nextFieldHolder = &nextHolder;
    board->values = {1, 2, 3, 4, 5, 6, 7};
    board->probabilities = {1, 1, 0, 0, 0, 0, 0};
    // No help screen in the way of the flow.
    engine::Preferences::SetInt("ShowedHelp", 1);

    manager = &Make("GameManager").AddComponent<GameManager>();
    manager->tutorial = "Drag the piece onto the board.";
  }

  // Lets the manager and the board run their first activation.
  void Launch() { Frames(1); }

  // Chooses the Hexagon board and lets the spawning pass finish.
  void Choose(ActionButton action = ActionButton::Play) {
    manager->SetUpField(hexagon, action);
    Frames(10);
  }

  static SaveProgress Record(std::vector<CellProperties> cells, std::vector<int> next, int score, int topScore) {
    SaveProgress record;
    record.cells = std::move(cells);
    record.nextCells = std::move(next);
    record.score = score;
    record.topScore = topScore;
    return record;
  }

  // A record whose cells stand on every position of the board, with no three equal cells touching.
  static SaveProgress FullRecord(int score = 40, int topScore = 90) {
    std::vector<CellProperties> cells;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) cells.emplace_back(i, j, 1 + (i * 3 + j) % 7);
    return Record(cells, {1}, score, topScore);
  }

  State Now() const { return manager->CurrentState(); }

  int CellValueAt(int i, int j) const {
    const HexagonController* cell = board->CellAt(i, j);
    return cell ? cell->CellValue() : 0;
  }

  nlohmann::json SavedFile() const {
    const auto text = engine::Files::ReadText(GameConfig::path());
    if (!text) return nlohmann::json();
    return nlohmann::json::parse(*text, nullptr, false);
  }

  // Records the enter and exit actions hung on the machine after the manager's own, as the screen
  // controller hangs its actions.
  void TraceStates() {
    for (State s : {State::MAIN_MENU, State::IN_GAME, State::PLAY, State::PAUSED, State::GAME_OVER, State::SHOP,
                    State::TUTORIAL, State::SPIN, State::REPLAY}) {
      auto& config = manager->stateMachine.Configure(s);
      config.onEnter.Add(this, [this, s] { trace.push_back("enter " + std::string(EnumName(s))); });
      config.onExit.Add(this, [this, s] { trace.push_back("exit " + std::string(EnumName(s))); });
    }
  }

  FieldType hexagon;
  GameController* board = nullptr;
  GameManager* manager = nullptr;
  std::vector<std::string> trace;
};

}  // namespace Zellory
