/*
 * These tests drive the helpers that change a running board outside a plain move: taking back a
 * turn, clearing one cell, swapping the queued piece and the guided first move. They also check
 * what becomes of a merge when the board is left or hidden. Typically a test restores a small
 * board through Start, acts, lets frames pass with Settle, Frames or RunFor, and reads back cells,
 * tiles, queue and score. Some checks come before the frames pass, because the board's data
 * changes at once and the animation follows.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "actions/HammerController.h"
#include "actions/QueueCellController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {
namespace {

class BoosterTest : public BoardTest {
 protected:
  std::vector<int> Queue() const {
    std::vector<int> values;
    for (const HexagonController* hex : game->nextCells()) values.push_back(hex->CellValue());
    return values;
  }
};

TEST_F(BoosterTest, UndoPutsBackTheBoardAndThePiece) {
  // The two 1s lie left and right of (3, 3), so the landed 1 makes a group of three and becomes a
  // 2. The 5 touches none of them and shows that a cell outside the merge survives the undo.
  Start(Full(7, 7), {{2, 3, 1}, {4, 3, 1}, {0, 0, 5}}, {1});
  GameData::coins(0);
  Land(3, 3, 1);  // records the turn, then merges
  Settle();
  ASSERT_EQ(ValueAt(3, 3), 2);
  const int score = GameData::Score();
  ASSERT_EQ(game->commandCount(), 1u);
  EXPECT_TRUE(game->UndoLastTurn());
  EXPECT_EQ(game->commandCount(), 0u);
  EXPECT_EQ(ValueAt(2, 3), 1);
  EXPECT_EQ(ValueAt(4, 3), 1);
  EXPECT_EQ(ValueAt(3, 3), 0);
  EXPECT_EQ(ValueAt(0, 0), 5);
  // Two restored 1s and the 5; the landed hexagon counts as queued again, not as a cell of the
  // board.
  EXPECT_EQ(game->cellsOnField(), 3);
  // An occupied tile has its hit area off and a free one has it on, so the undo must switch these
  // along with the cells.
  EXPECT_FALSE(game->TileAt(2, 3)->hitArea->enabled());
  EXPECT_TRUE(game->TileAt(3, 3)->hitArea->enabled());
  EXPECT_EQ(Queue(), (std::vector<int>{1}));
  EXPECT_EQ(GameData::Score(), score);  // what the merge earned stays
}

TEST_F(BoosterTest, UndoRestoresTheQueuedPiece) {
  Start(Full(4, 4), {{0, 0, 2}});
  Land({{2, 2, 3}, {3, 2, 1}});
  Settle();
  // Changes the queue after the landing, so the undo has to bring back 3 and 1 from the recorded
  // turn, in piece order.
  game->ResetNextCell();
  EXPECT_TRUE(game->UndoLastTurn());
  EXPECT_EQ(Queue(), (std::vector<int>{3, 1}));
  for (const HexagonController* hex : game->nextCells()) EXPECT_EQ(hex->gameObject().parent(), game->nextFieldHolder);
}

TEST_F(BoosterTest, HammerClearsThePressedCell) {
  Start(Full(3, 3), {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}});
  game->ShowHammers();
  ASSERT_EQ(game->listHammer().size(), 3u);
  EXPECT_TRUE(game->isInHammerBonus());
  HammerController& marker = *game->listHammer()[1];
  ExpectNear(marker.transform().position(), game->CellAt(marker.i, marker.j)->transform().position());
  // Fetched before the press, because (1, 1) is free right after it while the hexagon itself is
  // still shrinking.
  HexagonController* target = game->CellAt(1, 1);
  marker.ClearCell();
  EXPECT_FALSE(game->isInHammerBonus());
  EXPECT_FALSE(game->IsOccupied(1, 1));
  EXPECT_EQ(game->cellsOnField(), 2);
  EXPECT_TRUE(game->lockedImage->activeSelf());
  RunFor(0.5);
  EXPECT_FALSE(game->lockedImage->activeSelf());
  EXPECT_FALSE(target->gameObject().activeSelf());  // shrunk away, idle in the pool
  EXPECT_TRUE(game->TileAt(1, 1)->hitArea->enabled());
}

TEST_F(BoosterTest, HammerModeNeedsACell) {
  Empty(Full(3, 3));
  game->ShowHammers();
  EXPECT_FALSE(game->isInHammerBonus());
}

TEST_F(BoosterTest, BinReplacesThePieceEvenWhenItsAnimationIsCutShort) {
  Start(Full(5, 5), {{0, 0, 1}}, {7});  // new pieces never hold the top value
  game->OnMovingResetNextCell();
  Frames(5);
  EXPECT_EQ(game->nextCells().front()->CellValue(), 7);
  // Deactivating the moving object five frames in stops its animation while the old 7 is still
  // queued. The swap must happen all the same, and the holder must return to its resting place at
  // (0, 250).
  game->nextCellMoving->gameObject().SetActive(false);
  Frame();
  ASSERT_FALSE(game->nextCells().empty());
  EXPECT_NE(game->nextCells().front()->CellValue(), 7);
  EXPECT_EQ(game->nextCellMoving->transform().anchoredPosition(), engine::Vec2(0, 250));
  game->nextCellMoving->gameObject().SetActive(true);
  RunFor(1);
  EXPECT_EQ(game->nextCellMoving->transform().anchoredPosition(), engine::Vec2(0, 250));
  EXPECT_EQ(game->nextCellMoving->transform().localScale(), engine::Vec3::One());

  // A drawn piece never holds 7, so putting one in the queue makes the second swap visible as
  // well.
  game->nextCells().front()->CellValue(7);
  game->OnMovingResetNextCell();  // uninterrupted
  RunFor(0.2);
  EXPECT_NE(game->nextCellMoving->transform().anchoredPosition(), engine::Vec2(0, 250));
  RunFor(0.5);
  EXPECT_NE(game->nextCells().front()->CellValue(), 7);
  EXPECT_EQ(game->nextCellMoving->transform().anchoredPosition(), engine::Vec2(0, 250));
}

TEST_F(BoosterTest, TutorialLeavesOnlyTheGuidedMoveTappable) {
  Start(Full(3, 6), {{1, 1, 2}, {0, 0, 1}});
  game->Tutorial(1, 1, 1, 4);
  EXPECT_TRUE(game->CellAt(1, 1)->button->interactable);
  EXPECT_FALSE(game->CellAt(0, 0)->button->interactable);
  EXPECT_TRUE(game->TileAt(1, 4)->button->interactable);
  EXPECT_FALSE(game->TileAt(2, 5)->button->interactable);
  EXPECT_TRUE(game->tutorialCell->activeSelf());
  ExpectNear(game->tutorialCell->transform().position(), game->TileAt(1, 4)->transform().position());
  int hints = 0;
  // Counts the signal raised by a press in the tutorial state: the guided cell (1, 1) raises it
  // once, and the cell at (0, 0), not interactable, adds nothing.
  GameManager::InTutorial.Add(this, [&hints] { ++hints; });
  manager->stateMachine.SetTrigger(Trigger::Tutorial);
  game->CellAt(1, 1)->button->Press();
  game->CellAt(0, 0)->button->Press();
  EXPECT_EQ(hints, 1);
}

// The first merge in the tutorial ends it and play starts; the board it merged on is rebuilt.
TEST_F(BoosterTest, MergeEndsTheTutorial) {
  Start(Full(7, 7), {{2, 3, 1}, {4, 3, 1}});
  game->Tutorial(1, 1, 1, 4);
  manager->stateMachine.SetTrigger(Trigger::Tutorial);
  Land(3, 3, 1);
  Settle();
  EXPECT_EQ(manager->CurrentState(), State::IN_GAME);
  EXPECT_FALSE(game->tutorialCell->activeSelf());
  EXPECT_FALSE(game->isCombiningCell());
  for (int i = 0; i < game->width(); ++i)
    for (int j = 0; j < game->height(); ++j) {
      const ButtonController* tile = game->TileAt(i, j);
      EXPECT_TRUE(!tile || tile->button->interactable);
    }
}

// Leaving the board while a merge flies drops the merge, and the old move's driver stops.
TEST_F(BoosterTest, ExitDuringAMergeDropsIt) {
  Start(Full(7, 7), {{2, 3, 1}, {4, 3, 1}});
  // The merge routine is started on the queue's component instead of the game controller, so Exit
  // must end the move even when another object drives it.
  Land({{3, 3, 1}}, game->nextFieldHolder->GetComponent<QueueCellController>());
  Frames(3);
  ASSERT_TRUE(game->isCombiningCell());
  game->Exit();
  EXPECT_FALSE(game->isCombiningCell());
  // On this board (0, 0) touches both (0, 1) and (1, 1), which makes three 1s in one group. A
  // driver left over from the old move could merge them, so four remaining cells show that it
  // stopped.
  Start("11\n11", {{0, 0, 1}, {0, 1, 1}, {1, 0, 2}, {1, 1, 1}});
  // Clears the game over call that a full board may have pending, so a call found after Settle
  // could only have been scheduled later.
  manager->CancelInvoke();  // that board is full
  Settle();
  EXPECT_EQ(game->cellsOnField(), 4);
  EXPECT_FALSE(GameOverCalled());
  // A set drops repeated pointers, so equal sizes mean that no hexagon was returned to the pool
  // twice.
  EXPECT_EQ(Pool::cells.size(), std::set<HexagonController*>(Pool::cells.begin(), Pool::cells.end()).size());
}

// A hexagon given back twice is still idle once, so it can never be handed to two owners.
TEST_F(BoosterTest, APooledHexagonIsIdleOnce) {
  HexagonController* hex = game->PasteFromPool();
  ASSERT_NE(hex, nullptr);
  const std::size_t idle = Pool::cells.size();
  game->PasteToPool(hex);
  game->PasteToPool(hex);
  EXPECT_EQ(Pool::cells.size(), idle + 1);
  int handedOut = 0;
  // Takes idle + 1 hexagons, as many as the pool now holds, so a second entry for the same one
  // would be counted too.
  for (std::size_t k = 0; k <= idle; ++k) handedOut += game->PasteFromPool() == hex;
  EXPECT_EQ(handedOut, 1);
}

// A board hidden while a merge flies finishes the merge when it is shown again.
TEST_F(BoosterTest, MergeCutShortByHidingTheBoardIsResolved) {
  Start(Full(7, 7), {{2, 3, 1}, {4, 3, 1}});
  Land(3, 3, 1);
  Frames(4);
  HideTheBoardAWhile();
  Settle();
  EXPECT_FALSE(game->isCombiningCell());
  EXPECT_EQ(ValueAt(3, 3), 2);
  EXPECT_EQ(game->cellsOnField(), 1);
  EXPECT_EQ(GameData::Score(), 2);
}

}  // namespace
}  // namespace Zellory
