#pragma once
#include <array>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace Zellory {

// The board's look. The faces climb from a near-white 2 down a ladder of lightness, each a clear step
// darker than the one before and of another hue, so that neighbouring values stay apart for
// colour-blind players too; all carry dark numbers. The top value breaks the ladder as a gold prize
// with a rim and a star.
struct BoardLook {
  static constexpr std::array<engine::Color, 7> faces{engine::Color::Hex(0xfff6dd), engine::Color::Hex(0xffdad4),
                                                      engine::Color::Hex(0xaddb52), engine::Color::Hex(0x03c2f1),
                                                      engine::Color::Hex(0x9093fe), engine::Color::Hex(0xbd64d8),
                                                      engine::Color::Hex(0xffc233)};
  static constexpr engine::Color label = engine::Color::Hex(0x101322);
  static constexpr engine::Color topLabel = engine::Color::Hex(0x3a2200);
  static constexpr engine::Color labelShadow{1, 1, 1, 0.5f};
  static constexpr engine::Vec2 labelShadowDistance{0, -3};
  static constexpr engine::Color prizeRim = engine::Color::Hex(0xfff1b8);
  static constexpr engine::Color tile = engine::Color::Hex(0x202842);
  static constexpr engine::Color tileEdge = engine::Color::Hex(0x2e3a5c);
  static constexpr engine::Color pattern{0.06f, 0.07f, 0.13f, 0.12f};
  static constexpr engine::Color flash{1, 0.97f, 0.85f, 0.95f};
  static constexpr engine::Color dust{1, 0.95f, 0.8f, 0.8f};
  static constexpr engine::Color blast = engine::Color::Hex(0xfff1c1);
  static constexpr engine::Color marker = engine::Color::Hex(0x101322);
  static constexpr engine::Color tutorialMarker = engine::Color::Hex(0xffd166);
  static constexpr engine::Color lock{0.05f, 0.07f, 0.14f, 0.35f};
  static constexpr engine::Color rotateIcon = engine::Color::Hex(0x3b4a6e);
  static constexpr engine::Color rotateGlyph = engine::Color::White();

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
