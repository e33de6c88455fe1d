#pragma once
#include <vector>

#include "platform/core/Scene.h"

namespace Zellory {

struct BoardSounds;

// The templates of the board's recycled and short-lived objects.
class BoardTemplates {
 public:
  // A numbered hexagon: face, pattern, label with shadow, the merge effects (flash, glow, trail,
  // particles), the tap button, the spawn, click and flight tweens.
  static engine::Template Cell(const std::vector<int>& values, const BoardSounds& sounds);
  // A back-field tile: a muted hexagon with a hit area and a button that does nothing.
  static engine::Template Tile();
  static engine::Template Dust();
  // The blast at a top-value explosion's centre (`big`) or around it: a flash that shakes, then particles.
  static engine::Template Explosion(bool big);
  // A marker over a cell while the hammer is armed; its press smashes the cell with a burst.
  static engine::Template HammerMarker();
  static engine::Template Smash();
};

}  // namespace Zellory
