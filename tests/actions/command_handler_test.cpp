/*
 * Plays the undo, hammer and bin boosters through their handler on small boards and checks the
 * board, the queued piece, the stock and the coins. Start lays out cells as column, row and value
 * together with the queued piece; DragHexTo lands that piece, and Settle lets the merge end before
 * values are read. A press spends a free use or else coins, and a bought hammer or bin takes
 * effect only after a wait, so several checks run time in measured steps. The buttons share a
 * press lock that has to run out before another press counts.
 */
#include <cmath>

#include "ActionsFixture.h"
#include "actions/HammerController.h"
#include "platform/ui/ParticleEffect.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {
namespace {

// Counts coin shortages through a listener that stays for the whole test, which is why tests below
// expect exactly one listener on OnCoinsNotEnough.
class BoosterFlowTest : public ActionsTest {
 protected:
  void SetUp() override {
    ActionsTest::SetUp();
    GameData::OnCoinsNotEnough.Add(this, [this] { ++shortages; });
  }
  static void Stock(BoosterItem item, int amount) { engine::Preferences::SetInt(EnumName(item), amount); }
  // Falls back to 1, so a booster with nothing stored counts as holding its one free use.
  static int Stock(BoosterItem item) { return engine::Preferences::GetInt(EnumName(item), 1); }
  static bool Pooled(const HexagonController* cell) {
    return std::find(Pool::cells.begin(), Pool::cells.end(), cell) != Pool::cells.end();
  }
  // No cell is both on the board and idle in the pool.
  void ExpectBoardApartFromPool() const {
    for (int i = 0; i < game->width(); ++i)
      for (int j = 0; j < game->height(); ++j) {
        const HexagonController* cell = game->CellAt(i, j);
        EXPECT_FALSE(cell && Pooled(cell)) << i << "," << j;
      }
  }
  void Unlock() { RunFor(2.05); }

  int shortages = 0;
};

// Two 1s at (0, 1), (1, 1); a 1 landed at (2, 1) takes them in.
TEST_F(BoosterFlowTest, UndoAfterAMergeBringsBackTheBoardAndThePieceButKeepsTheEarnings) {
  Start(Full(5, 3), {{0, 1, 1}, {1, 1, 1}, {4, 2, 3}}, {1});
  DragHexTo(0, TileWorld(2, 1));
  Settle();
  ASSERT_EQ(ValueAt(2, 1), 2);
  ASSERT_EQ(ValueAt(0, 1), 0);
  // Read after the merge has settled, so the earnings from three 1s becoming a 2 are already in
  // both numbers when the undo runs.
  const int score = GameData::Score(), coins = GameData::coins();
  ASSERT_GT(score, 0);
  EXPECT_TRUE(game->undoBooster->interactable);

  handler->UndoTurn();
  EXPECT_EQ(ValueAt(0, 1), 1);
  EXPECT_EQ(ValueAt(1, 1), 1);
  EXPECT_EQ(ValueAt(2, 1), 0);
  EXPECT_EQ(ValueAt(4, 2), 3);
  EXPECT_EQ(game->cellsOnField(), 3);
  EXPECT_EQ(QueueValues(), std::vector<int>{1});
  EXPECT_EQ(GameData::Score(), score);
  EXPECT_EQ(GameData::coins(), coins);
  EXPECT_EQ(Stock(BoosterItem::Undo), 0);
  EXPECT_FALSE(game->undoBooster->interactable);
  ExpectBoardApartFromPool();
}

TEST_F(BoosterFlowTest, TwoUndosWalkBackTwoLandings) {
  // Five free uses cover both undos without coins, and the third press, with an empty history,
  // costs none: 5 - 2 = 3 at the end.
  Stock(BoosterItem::Undo, 5);
  Start(Full(5, 3), {{4, 0, 1}}, {1});
  DragHexTo(0, TileWorld(0, 0));
  Settle();
  const std::vector<int> second = QueueValues();
  DragHexTo(0, TileWorld(2, 2));
  Settle();
  ASSERT_EQ(game->commandCount(), 2u);

  handler->UndoTurn();
  EXPECT_EQ(ValueAt(2, 2), 0);
  EXPECT_EQ(ValueAt(3, 2), 0);
  EXPECT_EQ(ValueAt(0, 0), 1);
  EXPECT_EQ(QueueValues(), second);
  EXPECT_TRUE(game->undoBooster->interactable);
  Unlock();
  handler->UndoTurn();
  EXPECT_EQ(ValueAt(0, 0), 0);
  EXPECT_EQ(QueueValues(), std::vector<int>{1});
  EXPECT_FALSE(game->undoBooster->interactable);
  Unlock();
  handler->UndoTurn();  // nothing left to take back
  EXPECT_EQ(Stock(BoosterItem::Undo), 3);
  EXPECT_EQ(ValueAt(4, 0), 1);
  ExpectBoardApartFromPool();
}

// A piece turned before it landed comes back upright, its digits too.
TEST_F(BoosterFlowTest, AnUndoneTurnedPieceComesBackUpright) {
  Stock(BoosterItem::Undo, 5);
  Start(Full(5, 3), {{0, 0, 3}}, {1, 2});
  TapPiece();
  WaitAnimations();
  // Makes sure the tap did turn the piece; otherwise finding it upright after the undo would prove
  // nothing.
  ASSERT_NE(Holder().localEulerAngles().z, 0);
  DragHexTo(0, TileWorld(2, 1));
  Settle();
  ASSERT_EQ(game->commandCount(), 1u);
  handler->UndoTurn();
  EXPECT_EQ(QueueValues(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Holder().localEulerAngles().z, 0);
  // The remainder folds a full turn onto zero: 359.9995 degrees gives -0.0005 and passes, while
  // the plain angle would miss by almost 360.
  for (std::size_t k = 0; k < game->nextFieldHolder->childCount(); ++k)
    EXPECT_NEAR(std::remainder(Hex(k).transform().eulerAngles().z, 360.f), 0, 1e-3) << k;
}

// The release that lands a piece is no tap on the piece dealt on it: each new piece stays upright.
TEST_F(BoosterFlowTest, APieceDealtOnALandingStaysUpright) {
  Start(Full(5, 3), {{0, 0, 3}}, {1, 2});
  int pairs = 0;
  for (int k = 0; k < 4 && pairs == 0; ++k) {
    const std::size_t before = game->commandCount();
    // The targets for k = 0 to 3 are (0, 1), (2, 1), (0, 2) and (2, 2). The loop stops at the
    // first two-hexagon piece dealt, because a single hexagon does not serve this check.
    DragHexTo(0, TileWorld(2 * (k % 2), 1 + k / 2));
    Settle();
    WaitAnimations();
    ASSERT_GT(game->commandCount(), before) << "landing " << k;
    if (game->nextCells().size() < 2) continue;
    ++pairs;
    EXPECT_EQ(Holder().localEulerAngles().z, 0) << "after landing " << k;
  }
  EXPECT_GT(pairs, 0) << "no two-hexagon piece was dealt on a landing";
}

TEST_F(BoosterFlowTest, OnePressLockServesAllThreeButtons) {
  // New pieces carry small values only, so a 5 tells the old piece from its replacement.
  Start(Full(5, 3), {{4, 0, 1}}, {5});
  handler->UndoTurn();  // empty history: only the lock
  EXPECT_TRUE(handler->lockButton);
  handler->ResetNextCell();
  handler->Clear();
  // At 0.9 s the lock still holds and the two ignored presses have cost nothing; by 1.05 s it has
  // run out and the bin goes through.
  RunFor(0.9);
  EXPECT_EQ(QueueValues(), std::vector<int>{5});
  EXPECT_FALSE(game->isInHammerBonus());
  EXPECT_EQ(Stock(BoosterItem::Bin), 1);
  EXPECT_EQ(Stock(BoosterItem::Hammer), 1);
  RunFor(0.15);
  handler->ResetNextCell();
  EXPECT_EQ(Stock(BoosterItem::Bin), 0);
  RunFor(1);
  EXPECT_NE(QueueValues(), std::vector<int>{5});
  EXPECT_EQ(game->nextCellMoving->transform().anchoredPosition(), engine::Vec2(0, 250));
}

TEST_F(BoosterFlowTest, AnUndoIsBoughtWithExactlyItsPrice) {
  struct Case {
    int coins;
    bool undone;
    int coinsAfter;
  };
  // The price is 50: with 50 coins the undo goes through and leaves 0; with 49 the landed cell
  // stays, the coins stay at 49 and one shortage is raised.
  for (const Case c : {Case{50, true, 0}, Case{49, false, 49}}) {
    SCOPED_TRACE(c.coins);
    shortages = 0;
    Stock(BoosterItem::Undo, 0);
    Start(Full(5, 3), {{4, 0, 1}}, {1});
    DragHexTo(0, TileWorld(0, 0));
    Settle();
    // Set after the landing has settled, so that nothing earned by it shifts the exact amount.
    GameData::coins(c.coins);
    handler->UndoTurn();
    EXPECT_EQ(ValueAt(0, 0), c.undone ? 0 : 1);
    EXPECT_EQ(GameData::coins(), c.coinsAfter);
    EXPECT_EQ(shortages, c.undone ? 0 : 1);
    EXPECT_EQ(Stock(BoosterItem::Undo), 0);
    EXPECT_TRUE(GameData::OnCoinsChange.Empty());
    EXPECT_EQ(GameData::OnCoinsNotEnough.Count(), 1u);  // only the test's own listener
    Unlock();
  }
}

// A new player has one free hammer: it marks every cell, the pressed one goes, and no coin is paid.
TEST_F(BoosterFlowTest, TheFreeHammerOfANewPlayerTakesOffThePressedCell) {
  Start(Full(5, 3), {{0, 0, 1}, {2, 1, 2}, {4, 2, 3}}, {1});
  GameData::coins(300);
  handler->Clear();
  ASSERT_EQ(game->listHammer().size(), 3u);
  EXPECT_EQ(Stock(BoosterItem::Hammer), 0);
  EXPECT_EQ(GameData::coins(), 300);
  HammerController* marker = game->listHammer()[1];
  ASSERT_EQ(marker->i, 2);
  engine::SceneObject& markers = marker->transform().parent()->object();
  // The position and the parent are taken before the tap, so the checks on the burst do not depend
  // on the marker still being there.
  const engine::Vec3 at = marker->transform().position();
  Tap(ScreenOf(at));
  // The blow bursts where the cell stood, above the board, and is gone a moment later.
  engine::SceneObject* smash = markers.Find("Smash");
  ASSERT_NE(smash, nullptr);
  EXPECT_LT((smash->transform().position() - at).SqrMagnitude(), 1e-6f);
  std::vector<engine::ParticleEffect*> bursts;
  smash->GetComponentsInChildren(bursts);
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_GT(bursts[0]->aliveCount(), 20u);
  RunFor(0.5);
  EXPECT_FALSE(game->isInHammerBonus());
  EXPECT_EQ(ValueAt(2, 1), 0);
  EXPECT_EQ(ValueAt(0, 0), 1);
  EXPECT_EQ(game->cellsOnField(), 2);
  EXPECT_EQ(GameData::coins(), 300);
  RunFor(0.5);
  EXPECT_EQ(markers.Find("Smash"), nullptr);
}

// A hammer that cannot be paid for lets go of the coin events: coins that come later buy nothing.
TEST_F(BoosterFlowTest, AFailedHammerPurchaseLeavesNoListenerBehind) {
  Stock(BoosterItem::Hammer, 0);
  Start(Full(5, 3), {{0, 0, 1}, {2, 1, 2}}, {1});
  GameData::coins(GameData::HummerPrice() - 1);
  handler->Clear();
  EXPECT_EQ(shortages, 1);
  EXPECT_TRUE(GameData::OnCoinsChange.Empty());
  EXPECT_EQ(GameData::OnCoinsNotEnough.Count(), 1u);  // only the test's own listener
  // Far more than the price: a listener left over from the failed purchase would react to this
  // change and spend some of it.
  GameData::coins(1000);
  RunFor(1);
  EXPECT_FALSE(game->isInHammerBonus());
  EXPECT_EQ(GameData::coins(), 1000);
  EXPECT_EQ(Stock(BoosterItem::Hammer), 0);
}

// Follows one paid hammer through its wait: 300 coins drop to 200 at the press, the markers are
// still missing at 0.3 s and stand by 0.45 s. The 12 and 5 coins that arrive in between must not
// start a second purchase, so the sum ends at 200 + 12 + 5 = 217.
TEST_F(BoosterFlowTest, OnePaymentGivesOneHammerWhateverCoinsArriveMeanwhile) {
  Stock(BoosterItem::Hammer, 0);
  Start(Full(5, 3), {{0, 0, 1}, {2, 1, 2}, {4, 2, 3}}, {1});
  GameData::coins(300);
  handler->Clear();
  EXPECT_EQ(GameData::coins(), 200);
  EXPECT_TRUE(GameData::OnCoinsChange.Empty());
  RunFor(0.1);
  game->AddCoins(12);  // a count-up over several frames
  GameData::coins(GameData::coins() + 5);
  RunFor(0.2);
  EXPECT_FALSE(game->isInHammerBonus());
  RunFor(0.15);
  EXPECT_EQ(game->listHammer().size(), 3u);
  EXPECT_FALSE(handler->IsInvoking(&CommandHandler::Hammer));
  RunFor(1);
  EXPECT_EQ(game->listHammer().size(), 3u);
  EXPECT_EQ(GameData::coins(), 217);
  EXPECT_EQ(Stock(BoosterItem::Hammer), 0);
  EXPECT_FALSE(handler->IsInvoking(&CommandHandler::Hammer));

  // The marker's press takes its cell off, and nothing else.
  HammerController* marker = game->listHammer()[1];
  ASSERT_EQ(marker->i, 2);
  Tap(ScreenOf(marker->transform().position()));
  EXPECT_FALSE(game->isInHammerBonus());
  RunFor(0.5);
  EXPECT_EQ(ValueAt(2, 1), 0);
  EXPECT_EQ(ValueAt(0, 0), 1);
  EXPECT_EQ(game->cellsOnField(), 2);
  // A hammer blow adds no entry to the undo history.
  EXPECT_TRUE(game->commandCount() == 0);
  ExpectBoardApartFromPool();
}

TEST_F(BoosterFlowTest, ABoughtHammerWithNoCellLeftToPickGivesThePaymentBack) {
  Stock(BoosterItem::Hammer, 0);
  Start(Full(5, 3), {{2, 1, 2}}, {1});
  GameData::coins(300);
  handler->Clear();
  ASSERT_EQ(GameData::coins(), 200);
  // Takes the only cell away during the wait between payment and markers, so the hammer finds
  // nothing to mark when its time comes and the 100 coins return.
  game->ClearCell(2, 1);
  RunFor(0.5);
  EXPECT_FALSE(game->isInHammerBonus());
  EXPECT_EQ(GameData::coins(), 300);
}

TEST_F(BoosterFlowTest, OnePaymentGivesOneBinAfterItsDelay) {
  Stock(BoosterItem::Bin, 0);
  Start(Full(5, 3), {{4, 2, 3}}, {5});
  GameData::coins(150);
  handler->ResetNextCell();
  EXPECT_TRUE(GameData::OnCoinsChange.Empty());
  RunFor(0.1);
  GameData::coins(GameData::coins() + 1);
  // At 0.5 s after the payment the swap has not begun, and by 0.65 s it has. The coins end at 150
  // - 100 + 1 = 51.
  RunFor(0.4);
  EXPECT_FALSE(game->nextCellMoving->isPlaying());
  RunFor(0.15);
  EXPECT_TRUE(game->nextCellMoving->isPlaying());
  EXPECT_FALSE(handler->IsInvoking(&CommandHandler::ResetNext));
  RunFor(1);
  EXPECT_NE(QueueValues(), std::vector<int>{5});
  EXPECT_EQ(GameData::coins(), 51);
}

TEST_F(BoosterFlowTest, HammerAndUndoWaitForNoMergeAndTheHammerForACell) {
  // Empty board: the hammer is refused, free or paid.
  for (int stock : {1, 0}) {
    Stock(BoosterItem::Hammer, stock);
    Start(Full(5, 3), {}, {1});
    Settle();
    for (int i = 0; i < game->width(); ++i)
      for (int j = 0; j < game->height(); ++j)
        if (game->CellAt(i, j)) game->ClearCell(i, j);
    RunFor(0.5);
    // 500 coins would pay for a hammer, so even with no stock the refusal comes from the empty
    // board. The half second run below would bring out a late payment.
    GameData::coins(500);
    handler->Clear();
    EXPECT_FALSE(game->isInHammerBonus());
    EXPECT_FALSE(handler->lockButton);
    EXPECT_EQ(Stock(BoosterItem::Hammer), stock);
    RunFor(0.5);
    EXPECT_EQ(GameData::coins(), 500);
  }

  // While a landing's merge runs, neither the hammer nor the undo does anything.
  Stock(BoosterItem::Hammer, 1);
  Start(Full(5, 3), {{0, 1, 1}, {1, 1, 1}}, {1});
  DragHexTo(0, TileWorld(2, 1));
  // There is no Settle before this check, since both presses have to fall while the merge is
  // running.
  ASSERT_TRUE(game->isCombiningCell());
  handler->Clear();
  handler->UndoTurn();
  EXPECT_FALSE(game->isInHammerBonus());
  EXPECT_FALSE(handler->lockButton);
  EXPECT_EQ(Stock(BoosterItem::Hammer), 1);
  EXPECT_EQ(Stock(BoosterItem::Undo), 1);
  EXPECT_EQ(game->commandCount(), 1u);
  Settle();
  // The refused undo took neither stock nor lock, so this press works at once and takes back the
  // landing.
  handler->UndoTurn();
  EXPECT_EQ(ValueAt(0, 1), 1);
  EXPECT_EQ(ValueAt(2, 1), 0);
  ExpectBoardApartFromPool();
}

TEST_F(BoosterFlowTest, ABinWhoseAnimationIsCutShortStillReplacesThePiece) {
  Start(Full(5, 3), {{4, 2, 3}}, {5});
  handler->ResetNextCell();
  // A free bin is already moving at 0.1 s, without the wait of a bought one, so the object can be
  // switched off in the middle of the animation.
  RunFor(0.1);
  ASSERT_TRUE(game->nextCellMoving->isPlaying());
  game->nextCellMoving->gameObject().SetActive(false);
  RunFor(1);
  game->nextCellMoving->gameObject().SetActive(true);
  Frame();
  EXPECT_NE(QueueValues(), std::vector<int>{5});
  // Position and scale have to be back at their rest values, not stuck where the animation was cut
  // off.
  EXPECT_EQ(game->nextCellMoving->transform().anchoredPosition(), engine::Vec2(0, 250));
  EXPECT_FLOAT_EQ(game->nextCellMoving->transform().localScale().x, 1);
}

}  // namespace
}  // namespace Zellory
