/*
 * Checks that a payment is taken at once but stays reversible until a save settles it. Each test
 * sets coins or booster stock in GameData, creates a Spend, and then refunds, drops, moves or
 * replaces it while watching the balance. Spend::Open() counts the unsettled ones and must return
 * to 0.
 */
#include "data/Spend.h"

#include <optional>
#include <utility>

#include "DataFixture.h"

namespace Zellory {
namespace {

class SpendTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Counts shortage signals, so a refused purchase can be told from one that failed silently.
    GameData::OnCoinsNotEnough.Add(this, [this] { ++shortages; });
    GameData::coins(120);
  }
  int shortages = 0;
};

// What a booster press takes: its free use while it has one, else its price; short of coins nothing.
TEST_F(SpendTest, ABoosterTakesAFreeUseThenItsPriceAndNothingWhenShort) {
  struct Case {
    BoosterItem item;
    int stock;
    bool free;
    int stockAfter;
    int coinsAfter;
  };
  // With stock 2 the hammer drops to 1 and coins stay at 120; with none, undo costs 50 and the
  // others 100.
  for (const Case c : {Case{BoosterItem::Hammer, 2, true, 1, 120}, Case{BoosterItem::Hammer, 0, false, 0, 20},
                       Case{BoosterItem::Undo, 0, false, 0, 70}, Case{BoosterItem::Bin, 0, false, 0, 20}}) {
    SCOPED_TRACE(EnumName(c.item));
    GameData::coins(120);
    GameData::Stock(c.item, c.stock);
    std::optional<Spend> spend = Spend::ForBooster(c.item);
    ASSERT_TRUE(spend);
    EXPECT_EQ(spend->free(), c.free);
    EXPECT_EQ(GameData::Stock(c.item), c.stockAfter);
    EXPECT_EQ(GameData::coins(), c.coinsAfter);
    EXPECT_TRUE(engine::Preferences::Holding()) << "held until its board is saved";
    spend->Refund();
    EXPECT_EQ(GameData::Stock(c.item), c.stock);
    EXPECT_EQ(GameData::coins(), 120);
    EXPECT_EQ(Spend::Open(), 0);
  }
  GameData::coins(99);
  EXPECT_FALSE(Spend::ForBooster(BoosterItem::Bin));
  EXPECT_FALSE(Spend::ForCoins(100));
  EXPECT_EQ(shortages, 2);
  EXPECT_EQ(GameData::coins(), 99);
  EXPECT_EQ(Spend::Open(), 0);
}

// A caller that drops a spend without handing it to a save, or replaces it, gives it back.
TEST_F(SpendTest, ASpendDroppedUnsettledIsGivenBackOnce) {
  {
    std::optional<Spend> first = Spend::ForCoins(100);
    EXPECT_EQ(GameData::coins(), 20);
    // The moved-from object is destroyed too, yet only one refund may follow.
    std::optional<Spend> moved = std::move(first);
    EXPECT_EQ(Spend::Open(), 1);
  }
  EXPECT_EQ(GameData::coins(), 120);
  std::optional<Spend> kept = Spend::ForCoins(50);
  *kept = std::move(*Spend::ForCoins(50));
  // Two payments of 50 leave 20, and replacing the first returns 50.
  EXPECT_EQ(GameData::coins(), 70) << "the replaced one is given back";
  kept.reset();
  EXPECT_EQ(GameData::coins(), 120);
  EXPECT_EQ(Spend::Open(), 0);
}

}  // namespace
}  // namespace Zellory
