/*
 * Exercises choosing a game mode by board shape, either by pressing a ModeButton or by calling
 * ModeController::GetCurrentShape directly. SetUp gives one ModeController a list holding two
 * hexagon boards and a square one, and the tests add buttons or further controllers before Launch.
 * They then read the outcome from the flow state, the manager's key and current field, and the
 * records in GameData.
 */
#include <string>

#include "BoardFixture.h"
#include "board/Field.h"
#include "flow/ModeButton.h"
#include "platform/ui/Button.h"

namespace Zellory {
namespace {

class ModesTest : public BoardFixture {
 protected:
  // Both extra boards are copies of the fixture's hexagon. The second keeps the hexagon shape, so
  // only the name and the spawn count of 5 reveal which of the two was picked.
  void SetUp() override {
    BoardFixture::SetUp();
    FieldType second = hexagon;
    second.name = "second hexagon";
    second.cellsToSpawn = 5;
    FieldType square = hexagon;
    square.shape = Shape::Square;
    square.name = "square";
    asset.fields = {hexagon, second, square};
    Make("Modes").AddComponent<ModeController>().fields = &asset;
  }

  engine::Button& AddModeButton(Shape shape, ActionButton action) {
    engine::SceneObject& o = Make("ModeButton");
    engine::Button& button = o.AddComponent<engine::Button>();
    ModeButton& mode = o.AddComponent<ModeButton>();
    mode.thisShape = shape;
    mode.thisAction = action;
    return button;
  }

  // The controller holds a pointer to this asset, so it lives in the fixture and not in SetUp.
  Field asset;
};

TEST_F(ModesTest, TheFirstBoardTypeOfAShapeIsPlayed) {
  engine::Button& play = AddModeButton(Shape::Hexagon, ActionButton::Play);
  Launch();
  ASSERT_EQ(ModeController::currentModefields.size(), 3u);

  play.Press();
  Frames(10);
  EXPECT_EQ(Now(), State::IN_GAME);
  EXPECT_EQ(manager->key, "Hexagon");
  ASSERT_TRUE(manager->currentField);
  EXPECT_EQ(manager->currentField->name, "hexagon");
  EXPECT_EQ(manager->countToSpawn, 2);
  EXPECT_EQ(board->currentCellCount(), 2);
}

TEST_F(ModesTest, ThePlayActionResumesTheSavedGameAndTheResetActionStartsAfreshKeepingTheBestScore) {
  engine::Button& play = AddModeButton(Shape::Hexagon, ActionButton::Play);
  engine::Button& reset = AddModeButton(Shape::Hexagon, ActionButton::Reset);
  Launch();
  // The record goes in after Launch and before the press; its 70 and 300 come back below as score
  // and best score.
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2}, 70, 300);

  play.Press();
  Frames(10);
  EXPECT_EQ(CellValueAt(0, 0), 3);
  EXPECT_EQ(CellValueAt(1, 1), 5);
  EXPECT_EQ(GameData::Score(), 70);

  manager->Pause();
  // Going home first matters, because a mode chosen while a game is in play is refused.
  manager->GoHome();
  reset.Press();
  Frames(10);
  EXPECT_EQ(Now(), State::IN_GAME);
  EXPECT_LE(board->cellsOnField(), 2);
  // Once the fresh board has settled its record holds it, not the old game.
  EXPECT_EQ(GameData::gameProperties["Hexagon"].cells.size(), static_cast<std::size_t>(board->cellsOnField()));
  EXPECT_EQ(GameData::gameProperties["Hexagon"].score, 0);
  EXPECT_EQ(GameData::Score(), 0);
  EXPECT_EQ(GameData::TopScore(), 300);
  EXPECT_EQ(GameData::gameProperties["Hexagon"].topScore, 300);
}

TEST_F(ModesTest, AShapeWithoutABoardTypeDoesNothing) {
  engine::Button& cross = AddModeButton(Shape::Cross, ActionButton::Play);
  Launch();
  cross.Press();
  EXPECT_EQ(Now(), State::MAIN_MENU);
  EXPECT_TRUE(manager->key.empty());
  EXPECT_FALSE(manager->currentField);
}

TEST_F(ModesTest, EveryStartedModeControllerAppendsItsBoardTypesAgain) {
  Field other;
  FieldType late = hexagon;
  late.name = "late hexagon";
  other.fields = {late};
  Make("MoreModes").AddComponent<ModeController>().fields = &other;
  Launch();
  // Three board types from the fixture's asset and one from `other` make four; the lookup below
  // still lands on the first hexagon.
  ASSERT_EQ(ModeController::currentModefields.size(), 4u);

  ModeController::GetCurrentShape(Shape::Hexagon, ActionButton::Play);
  ASSERT_TRUE(manager->currentField);
  EXPECT_EQ(manager->currentField->name, "hexagon");
}

TEST_F(ModesTest, AModeChosenDuringPlayIsRefusedAndTheBoardInPlayKeepsItsRecord) {
  Launch();
  ModeController::GetCurrentShape(Shape::Hexagon, ActionButton::Play);
  Frames(10);
  ASSERT_EQ(Now(), State::IN_GAME);

  // The asset does hold a square board, so the refusal comes from the running game and not from a
  // missing board type.
  ModeController::GetCurrentShape(Shape::Square, ActionButton::Play);
  EXPECT_EQ(Now(), State::IN_GAME);
  EXPECT_EQ(manager->key, "Hexagon");
  EXPECT_EQ(manager->currentField->name, "hexagon");
}

}  // namespace
}  // namespace Zellory
