/*
 * Checks that a booster's stock, its label, its buy badge and the stored preference agree. Make
 * builds one button and runs a frame, after which the stock has been read from the preference
 * named after the booster. A test that needs a particular stock therefore stores it before calling
 * Make, and UpdateBooster then changes it by a signed amount.
 */
#include "actions/Booster.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "../support/game/GameTest.h"
#include "data/DataLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

namespace Zellory {
namespace {

class BoosterTest : public GameTest {
 protected:
  BoosterTest() : GameTest("booster") {}

  Booster& Make(BoosterItem item) {
    engine::SceneObject& o = engine_->scene().CreateObject(std::string(EnumName(item)));
    engine::SceneObject& badge = engine_->scene().CreateObject("BuyBadge", &o);
    engine::Text& label = engine_->scene().CreateObject("Count", &o).AddComponent<engine::Text>();
    Booster& booster = o.AddComponent<Booster>();
    booster.item = item;
    booster.btnBuy = &badge;
    booster.amountText = &label;
    // Item, badge and label are wired before this frame, because callers check the displayed stock
    // right after Make.
    Frame();
    return booster;
  }
  static bool Shown(const Booster& b) { return b.amountText->gameObject().activeSelf(); }
};

TEST_F(BoosterTest, EveryBoosterStartsWithOneFreeUseAndTheBadgeFollowsTheStock) {
  for (BoosterItem item : {BoosterItem::Hammer, BoosterItem::Undo, BoosterItem::Bin}) {
    Booster& b = Make(item);
    EXPECT_EQ(b.amount, 1);
    EXPECT_EQ(b.amountText->text(), "1");
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(b.btnBuy->activeSelf());

    b.UpdateBooster(-1);
    // The fallback of 1 equals the starting stock, so reading 0 proves that the use was written
    // and not just counted in memory.
    EXPECT_EQ(engine::Preferences::GetInt(EnumName(item), 1), 0);
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(b.btnBuy->activeSelf());

    b.UpdateBooster(1);  // a gift of the spin wheel
    EXPECT_EQ(engine::Preferences::GetInt(EnumName(item), 1), 1);
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(b.btnBuy->activeSelf());
  }
}

TEST_F(BoosterTest, TheStockIsReadFromItsOwnKey) {
  engine::Preferences::SetInt("Bin", 0);
  engine::Preferences::SetInt("Undo", 4);
  // This test stores nothing for the hammer, so it shows the starting 1 while the others read 4
  // and 0.
  EXPECT_EQ(Make(BoosterItem::Hammer).amount, 1);
  Booster& undo = Make(BoosterItem::Undo);
  EXPECT_EQ(undo.amountText->text(), "4");
  Booster& bin = Make(BoosterItem::Bin);
  EXPECT_TRUE(bin.btnBuy->activeSelf());
  EXPECT_FALSE(Shown(bin));
}

// A stored stock out of range reads within it, and a gift on top of the largest stock saturates.
TEST_F(BoosterTest, AStockOutOfRangeIsCappedAndAGiftCannotOverflowIt) {
  engine::Preferences::SetInt("Bin", INT_MIN);
  engine::Preferences::SetInt("Undo", INT_MAX);
  EXPECT_EQ(Make(BoosterItem::Bin).amount, 0);
  Booster& undo = Make(BoosterItem::Undo);
  // INT_MAX is cut to the cap on reading, so the 5 added below starts from maxCount.
  EXPECT_EQ(undo.amount, DataLimits::maxCount);
  undo.UpdateBooster(5);
  EXPECT_EQ(engine::Preferences::GetInt("Undo"), DataLimits::maxCount);
}

}  // namespace
}  // namespace Zellory
