#pragma once
#include <optional>

#include "data/BoosterTable.h"

namespace Zellory {

// A payment for a change of the board: coins, or one free use of a booster. The preferences hold it
// from the moment it is taken and store it only with the save that carries the board it paid for
// (SaveProgressManager settles it), so a quit or a crash never keeps a spend without what it bought.
// A use that did not happen is given back (Refund); a spend dropped unsettled is given back too.
class Spend {
 public:
  // The booster's free use when it has one, else its price in coins. None when the coins are short:
  // nothing is taken and OnCoinsNotEnough is raised (the shop opens).
  [[nodiscard]] static std::optional<Spend> ForBooster(BoosterItem item);
  [[nodiscard]] static std::optional<Spend> ForCoins(int price);

  Spend(Spend&& other) noexcept;
  Spend& operator=(Spend&& other) noexcept;
  Spend(const Spend&) = delete;
  Spend& operator=(const Spend&) = delete;
  ~Spend();

  bool free() const { return stock_.has_value(); }  // a free use, not coins
  void Refund();

  // Spends taken and neither settled nor given back.
  static int Open() { return open; }

 private:
  friend class SaveProgressManager;
  Spend(std::optional<BoosterItem> stock, int coins);
  void Settled();
  void Close();

  std::optional<BoosterItem> stock_;
  int coins_ = 0;
  bool open_ = true;
  static inline int open = 0;
};

}  // namespace Zellory
