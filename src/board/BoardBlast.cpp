/*
 * Walks the positions once, spawning an effect at each tile and emptying the place under it, and
 * leaves awards and merge state to the caller.
 */
#include "board/BoardBlast.h"

#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

void BoardBlast::Clear(GameController& game, std::span<const Coords> positions) {
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const Coords at = positions[k];
    ButtonController* tile = game.TileAt(at.i, at.j);
    // A position without a tile is skipped whole; when that is the first one, no later position
    // gets the big effect.
    if (!tile) continue;
    const engine::Template& effect = k == 0 ? game.explosion : game.explosion_simple;
    if (effect && game.holder) {
      engine::Scene& scene = engine::Scene::Current();
      engine::SceneObject& blast = scene.Instantiate(effect, game.holder);
      blast.transform().position(tile->transform().position());
      blast.SetActive(true);
      scene.Destroy(blast, game.explosionLifetime);
    }
    // Does not depend on the effect, so a missing template or holder still lets the cell go.
    if (HexagonController* cell = game.TakeCell(at.i, at.j)) {
      cell->OnClearCell();
      game.TransparentBackCell(at.i, at.j, 255);
    }
  }
}

}  // namespace Zellory
