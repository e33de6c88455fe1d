/*
 * Writes the balance once at start, then again whenever OnCoinsChange is raised.
 */
#include "hud/Coins.h"

#include "data/GameData.h"
#include "hud/NumberText.h"

namespace Zellory {

void Coins::OnCoinsChanged() {
  if (coins) SetNumber(*coins, GameData::coins());
}

void Coins::Start() {
  coins = GetComponent<engine::Text>();
  OnCoinsChanged();
  GameData::OnCoinsChange.Add(this, &Coins::OnCoinsChanged);
}

}  // namespace Zellory
