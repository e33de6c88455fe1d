#pragma once
#include <vector>

#include "board/FieldType.h"

namespace Zellory {

// Every board shape of the game, one entry per shape.
struct Field {
  std::vector<FieldType> fields;
};

}  // namespace Zellory
