/*
 * Takes a booster use or coins out of GameData and hands back a Spend that owes them until it is
 * settled or refunded. Moving a Spend passes that debt on, so one payment is returned at most once
 * and counted once in `open`.
 */
#include "data/Spend.h"

#include <utility>

#include "data/GameData.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

Spend::Spend(std::optional<BoosterItem> stock, int coins) : stock_(stock), coins_(coins) { ++open; }

std::optional<Spend> Spend::ForBooster(BoosterItem item) {
  if (GameData::Stock(item) <= 0) return ForCoins(GameData::Price(item));
  engine::Preferences::Hold();
  GameData::Stock(item, GameData::Stock(item) - 1);
  return Spend(item, 0);
}

std::optional<Spend> Spend::ForCoins(int price) {
  const int balance = GameData::coins();
  if (balance < price) {
    GameData::coins(balance - price);  // refused: raises only OnCoinsNotEnough
    return std::nullopt;
  }
  engine::Preferences::Hold();
  GameData::coins(balance - price);
  return Spend(std::nullopt, price);
}

Spend::Spend(Spend&& other) noexcept : stock_(other.stock_), coins_(other.coins_), open_(other.open_) {
  // The source no longer owes anything, so its destructor refunds nothing; `open` stays as it was.
  other.open_ = false;
}

Spend& Spend::operator=(Spend&& other) noexcept {
  if (this != &other) {
    // The payment held so far would be lost when overwritten, so it goes back first.
    if (open_) Refund();
    stock_ = other.stock_;
    coins_ = other.coins_;
    open_ = std::exchange(other.open_, false);
  }
  return *this;
}

Spend::~Spend() {
  if (open_) Refund();
}

void Spend::Refund() {
  if (!open_) return;
  // Closed before the giving back, so a second Refund or the destructor finds nothing left to
  // return. The amount is added to the present balance: 100 less 30, then 5 earned, gives 105.
  Close();
  if (stock_)
    GameData::Stock(*stock_, GameData::Stock(*stock_) + 1);
  else
    GameData::coins(GameData::coins() + coins_);
}

void Spend::Settled() { Close(); }

void Spend::Close() {
  open_ = false;
  --open;
}

}  // namespace Zellory
