/*
 * Turns the layout of the current board into a grid of pooled tiles and works out the anchored
 * positions of board cells and queued hexagons. SetUpField copies the current board's data, checks
 * its layout, takes the size from the parsed grid and places a tile on each non-zero entry through
 * CellPosition. Grids are indexed by column, then row, and a position without a tile stays null.
 */
#include "board/GenerateField.h"

#include <string>

#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/Pool.h"
#include "board/model/FieldLayout.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

const FieldType& GenerateField::CurrentField() const {
  if (GameManager* manager = GameManager::instance; manager && manager->currentField) return *manager->currentField;
  return currentField;
}

Grid<ButtonController*> GenerateField::SetUpField() {
  currentField = CurrentField();
  const std::string error = FieldLayout::FormatError(currentField.field);
  if (!error.empty()) {
    engine::Log::Error("Board \"" + currentField.name + "\" is not built: " + error);
    width = height = 0;
    return {};
  }
  const Grid<int> layout = Parse();
  width = static_cast<int>(layout.size());
  height = width > 0 ? static_cast<int>(layout.front().size()) : 0;
  Grid<ButtonController*> tiles = MakeGrid<ButtonController*>(width, height, nullptr);
  Pool* pool = Pool::instance;
  // Without a pool the caller gets a full-sized grid of nulls, with width and height already set.
  if (!pool) return tiles;
  for (int i = 0; i < width; ++i)
    for (int j = 0; j < height; ++j) {
      const auto column = static_cast<std::size_t>(i);
      const auto row = static_cast<std::size_t>(j);
      if (layout[column][row] == 0) continue;
      ButtonController* tile = pool->getField();
      tile->i = i;
      tile->j = j;
      engine::Transform& t = tile->transform();
      t.localScale(engine::Vec3::One());
      t.anchoredPosition(CellPosition(i, j).xy());
      tile->gameObject().SetActive(true);
      tiles[column][row] = tile;
    }
  return tiles;
}

Grid<int> GenerateField::Parse() const { return FieldLayout::Parse(currentField.field); }

engine::Vec3 GenerateField::CellPosition(int i, int j) const {
  const engine::Vec3 start = CurrentField().startPosition;
  // Even rows sit half a tile further right than odd ones, so the rows interlock. With sizeW 96
  // and sizeH 84, cell (2, 0) is offset by 192 + 48 = 240 in x, and cell (2, 1) by 192 in x and 84
  // in y.
  const float shift = (j & 1) == 0 ? sizeW / 2 : 0;
  return {start.x + sizeW * static_cast<float>(i) + shift, start.y + sizeH * static_cast<float>(j), start.z};
}

engine::Vec3 GenerateField::NextCellPosition(int i, int j, int count) const {
  // A lone hexagon goes to the zero position, whatever the board's configured start.
  if (count <= 1) return {};
  const engine::Vec3 start = CurrentField().nextCellStartPosition;
  return start + engine::Vec3(sizeW * static_cast<float>(i), sizeH * static_cast<float>(j), 0);
}

}  // namespace Zellory
