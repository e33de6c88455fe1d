/*
 * Fits the board in play into its parent by measuring the occupied cells and scaling this object.
 * Update watches the board key and the parent's size, and calls Fit only when one of them differs
 * from the last fit.
 */
#include "hud/BoardFit.h"

#include <algorithm>

#include "actions/QueueCellController.h"
#include "board/model/FieldLayout.h"
#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

// Refitted only when the board or the screen changes.
void BoardFit::Update() {
  const GameManager* manager = GameManager::instance;
  const engine::Transform* parent = transform().parent();
  if (!manager || !manager->currentField || !parent) return;
  if (manager->key == fittedKey && parent->size() == fittedFor) return;
  // Stored before fitting, so a board without cells is not parsed again each frame.
  fittedKey = manager->key;
  fittedFor = parent->size();
  Fit();
}

void BoardFit::Fit() {
  const Grid<int> grid = FieldLayout::Parse(GameManager::instance->currentField->field);
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
  for (std::size_t i = 0; i < grid.size(); ++i)
    for (std::size_t j = 0; j < grid[i].size(); ++j) {
      if (grid[i][j] == 0) continue;
      // Even j values sit half a step to the right: with a step of 96, i = 2 gives 240 for j = 0
      // and 192 for j = 1.
      const float x = cell.x * static_cast<float>(i) + ((j & 1) == 0 ? cell.x / 2 : 0.f);
      const float y = cell.y * static_cast<float>(j);
      minX = any ? std::min(minX, x) : x;
      maxX = any ? std::max(maxX, x) : x;
      minY = any ? std::min(minY, y) : y;
      maxY = any ? std::max(maxY, y) : y;
      any = true;
    }
  if (!any) return;
  const float held = board ? board->localScale().x : 1.f;
  // The steps span cell centres, so one cell's extent is added for the outer halves.
  const engine::Vec2 extent{(maxX - minX + cellExtent.x) * held, (maxY - minY + cellExtent.y) * held};
  const float width = fittedFor.x - 2 * sideMargin;
  const float height = fittedFor.y - topReserve - bottomReserve;
  // The tighter direction wins: 393 units of width for an extent of 524 gives 0.75, if height and
  // `largest` allow it. The floor of 0.1 keeps the scale positive when the margins exceed the
  // parent.
  const float scale = std::max(0.1f, std::min({largest, width / extent.x, height / extent.y}));
  transform().localScale({scale, scale, 1});
  if (queue) queue->MoveCellScale = {scale * held, scale * held, 1};
}

}  // namespace Zellory
