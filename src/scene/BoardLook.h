#pragma once
#include <array>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace Zellory {

// The board's look. Each value's face differs from its neighbours in lightness as well as hue (from a
// light yellow 2 down to a deep blue 128), so the values stay apart for colour-blind players too.
struct BoardLook {
  static constexpr std::array<engine::Color, 7> faces{engine::Color::Hex(0xead25c), engine::Color::Hex(0xfaa744),
                                                      engine::Color::Hex(0xff7749), engine::Color::Hex(0xf44a63),
                                                      engine::Color::Hex(0xc53990), engine::Color::Hex(0x554fb1),
                                                      engine::Color::Hex(0x004a87)};
  static constexpr engine::Color label = engine::Color::White();
  static constexpr engine::Color topLabel = engine::Color::Hex(0xffd166);
  static constexpr engine::Color labelShadow{0.05f, 0.05f, 0.12f, 0.6f};
  static constexpr engine::Color tile = engine::Color::Hex(0x2c3859);
  static constexpr engine::Color tileEdge = engine::Color::Hex(0x3a4870);
  static constexpr engine::Color pattern{1, 1, 1, 0.22f};
  static constexpr engine::Color flash{1, 0.97f, 0.85f, 0.95f};
  static constexpr engine::Color dust{1, 0.95f, 0.8f, 0.55f};
  static constexpr engine::Color blast = engine::Color::Hex(0xfff1c1);
  static constexpr engine::Color marker = engine::Color::Hex(0xff5d73);
  static constexpr engine::Color tutorialMarker = engine::Color::Hex(0xffd166);
  static constexpr engine::Color lock{0.05f, 0.07f, 0.14f, 0.35f};
  static constexpr engine::Color rotateIcon{1, 1, 1, 0.7f};

  // One column is 96 units wide and rows are 84 apart: a pointy-top hexagon of circumradius 55.4.
  static constexpr engine::Vec2 cellSize{92, 106};
  static constexpr engine::Vec2 tileSize{94, 108};
  static constexpr float tileHitRadius = 52;  // leaves a thin gap between tiles
  static constexpr float labelSize = 40;

  // Timings: a flight of a quarter second keeps a chain of merges lively.
  static constexpr float flightTime = 0.24f;
  static constexpr float spawnTime = 0.18f;
  static constexpr float clickTime = 0.16f;
  static constexpr float shakeTime = 0.22f;
};

}  // namespace Zellory
