#pragma once

namespace Zellory {

enum class AudioType { SOUNDS = 0, MUSIC = 1 };

}  // namespace Zellory
