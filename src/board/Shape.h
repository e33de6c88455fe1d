#pragma once
#include <cstdint>
#include <string_view>

#include "data/GameConfig.h"

namespace Zellory {

// The board shapes. The name of a shape is the key under which its game in progress is kept.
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
  enumLength = 11,  // the number of shapes; not a shape
};

constexpr std::string_view EnumName(Shape shape) {
  const auto k = static_cast<std::size_t>(shape);
  if (k < GameConfig::boardKeys.size()) return GameConfig::boardKeys[k];
  return "enumLength";
}

}  // namespace Zellory
