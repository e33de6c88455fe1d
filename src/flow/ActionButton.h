#pragma once

namespace Zellory {

// What a mode button does with its board: play it (resuming a saved game) or start it afresh.
enum class ActionButton { Play = 0, Reset = 1 };

}  // namespace Zellory
