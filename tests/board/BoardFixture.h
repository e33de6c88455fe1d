#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../support/game/GameTest.h"
#include "board/BoardState.h"
#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/GenerateField.h"
#include "board/HexagonController.h"
#include "board/Pool.h"
#include "data/GameData.h"
#include "data/GameManagerSignals.h"
#include "flow/GameManager.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/device/Random.h"
#include "platform/engine/Engine.h"
#include "platform/physics/HitArea.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scene/BoardScene.h"

namespace Zellory {

// A fresh engine, player data and board scene per test, with a game manager in play on a board
// given as layout text. The clock advances in whole frames of 1/60 s.
class BoardTest : public GameTest {
 public:
  struct Cell {
    int i, j, v;
  };

 protected:
  BoardTest() : GameTest("board") {}

  void SetUp() override {
    GameTest::SetUp();
    engine::Preferences::SetInt("ShowedHelp", 1);
    engine::Screen::Set(1080, 1920, 160);
    engine::Random::Seed(11);
    engine::SceneObject& canvas = engine::Canvas::Create("Canvas", 0).gameObject();
    manager = &engine::Scene::Current().CreateObject("Manager").AddComponent<GameManager>();
    BoardSceneRefs refs = BoardScene::Build(canvas, BoardSounds{});
    game = &refs.controller;
    Frame();
  }

  // Until no merge, spawn or count-up runs (bounded).
  void Settle() {
    for (int k = 0; k < 600 && (game->isCombiningCell() || game->isSpawning()); ++k) Frame();
    RunFor(0.5);
  }

  // Makes `layout` the board in play, with the key "Hexagon".
  void UseBoard(const std::string& layout) {
    FieldType type;
    type.name = "Test";
    type.shape = Shape::Hexagon;
    type.field = layout;
    type.nextCellStartPosition = {-48, 0, 0};
    manager->currentField = type;
    manager->key = "Hexagon";
  }

  // A board of `layout` holding `cells` with `next` queued, built by the restore of a saved game.
  void Start(const std::string& layout, const std::vector<Cell>& cells, std::vector<int> next = {1}) {
    UseBoard(layout);
    GameData::ResetOnStart();
    SaveProgress& record = GameData::gameProperties["Hexagon"];
    record = {};
    for (const Cell& c : cells) record.cells.emplace_back(c.i, c.j, c.v);
    record.nextCells = std::move(next);
    game->InGameContinue("Hexagon");
    Frame();
  }

  // An empty board of `layout`, without the spawning pass of a new game.
  void Empty(const std::string& layout) {
    UseBoard(layout);
    GameData::ResetOnStart();
    game->Exit();
    game->SetUpField();
  }

  static void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
  }

  static std::string Full(int w, int h) {
    return std::string() + Lines(w, std::string(static_cast<std::size_t>(h), '1'));
  }
  static std::string Lines(int w, const std::string& line) {
    std::string text;
    for (int k = 0; k < w; ++k) text += line + "\n";
    return text;
  }

  int ValueAt(int i, int j) const {
    const HexagonController* cell = game->CellAt(i, j);
    return cell ? cell->CellValue() : 0;
  }

  // Lands a piece of one hexagon of value v at (i, j) as the dragger does, then starts the merge driver.
  HexagonController* Land(int i, int j, int v) { return Land({{i, j, v}}).front(); }
  // Lands a piece of the given hexagons (position and value, in piece order).
  std::vector<HexagonController*> Land(const std::vector<Cell>& piece, engine::Component* driver = nullptr) {
    std::vector<int> values;
    for (const Cell& c : piece) values.push_back(c.v);
    game->QueuePiece(values);
    std::vector<HexagonController*> hexes(game->nextCells().begin(), game->nextCells().end());
    for (std::size_t k = 0; k < piece.size(); ++k) hexes[k]->matchButton = game->TileAt(piece[k].i, piece[k].j);
    EXPECT_TRUE(game->LandPiece(hexes));
    (driver ? driver : game)->StartRoutine(game->CombineSameCell());
    return hexes;
  }

  // Hides the board for half a second, which stops its routines, and shows it again.
  void HideTheBoardAWhile() {
    game->holder->SetActive(false);
    Frames(30);
    game->holder->SetActive(true);
  }

  bool GameOverCalled() const { return manager->IsInvoking(&GameManager::Lose); }

  GameManager* manager = nullptr;
  GameController* game = nullptr;
};

}  // namespace Zellory
