#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/BoardTable.h"

namespace Zellory {

// The board shapes, one per row of the board table. The name of a shape is the key under which its
// game in progress is kept. The named shapes take the first rows; a board added after them is its
// row alone, its shape the row's place.
enum class Shape : std::int32_t {
  Hexagon = 0,
  Rectangle = 1,
  Square = 2,
  Triangle = 3,
  Cross = 4,
  CustomField_1 = 5,
  CustomField_2 = 6,
  CustomField_3 = 7,
  CustomField_4 = 8,
  CustomField_5 = 9,
  CustomField_6 = 10,
  enumLength = static_cast<std::int32_t>(BoardTable::count),  // the number of shapes; not a shape
};
static_assert(static_cast<std::size_t>(Shape::CustomField_6) < BoardTable::count, "every named shape needs its row");

constexpr std::string_view EnumName(Shape shape) {
  const auto k = static_cast<std::size_t>(shape);
  return k < BoardTable::count ? BoardTable::rows[k].key : "enumLength";
}
static_assert(EnumName(Shape::Hexagon) == "Hexagon" && EnumName(Shape::CustomField_6) == "CustomField_6",
              "the board table's rows follow the order of the shapes");

}  // namespace Zellory
