/*
 * Recolours the face on enable and whenever OnCoinsChange is raised; a balance equal to the price
 * counts as affordable.
 */
#include "hud/AffordableLook.h"

#include "data/GameData.h"
#include "platform/ui/Graphic.h"

namespace Zellory {

void AffordableLook::Refresh() {
  if (!face || !price) return;
  face->color(GameData::coins() >= price() ? affordable : unaffordable);
}

void AffordableLook::OnEnable() { Refresh(); }

void AffordableLook::Start() { GameData::OnCoinsChange.Add(this, &AffordableLook::Refresh); }

}  // namespace Zellory
