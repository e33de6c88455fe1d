#pragma once
#include <deque>

#include "data/GameConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Vec3.h"

namespace engine {
class SceneObject;
}

namespace Zellory {

class ButtonController;
class HammerController;
class HexagonController;

// Recycles tiles, hexagons, hammer markers and dust: a get takes an idle object (inactive) or makes a
// new one from the template when none is idle. Callers activate what they take.
class Pool : public engine::Component {
 public:
  static inline Pool* instance = nullptr;

  engine::Template cell;
  engine::Template ground;
  engine::Template hammer;
  engine::Template glowdust;
  engine::SceneObject* fielHolder = nullptr;
  engine::SceneObject* cellsHolder = nullptr;
  engine::SceneObject* hammerHolder = nullptr;
  float dustTime = 1;

  static inline std::deque<ButtonController*> field;
  static inline std::deque<HexagonController*> cells;
  static inline std::deque<engine::SceneObject*> dusts;
  static inline std::deque<HammerController*> hammers;

  static constexpr int poolCount = GameConfig::maxWidth * GameConfig::maxHeight;

  ButtonController* getField();
  HexagonController* getCell();
  HammerController* getHammer();
  // `count` inactive copies of `obj` under `holder`.
  std::deque<engine::SceneObject*> Generate(const engine::Template& obj, engine::SceneObject& holder, int count);
  // The idle tiles, made up front (as the hexagons are by CreateMoreCells), so building a board
  // creates nothing.
  void CreateTiles();
  // The idle cells become `poolCount` new hexagons.
  void CreateMoreCells();
  void CreatDust(engine::Vec3 pos);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SceneObject& Make(const engine::Template& obj, engine::SceneObject* holder);
  // The oldest idle object of a queue, or the component T of a new copy of the template.
  template <class T>
  T* Take(std::deque<T*>& idle, const engine::Template& obj, engine::SceneObject* holder);
  engine::Routine WaitToKill(engine::SceneObject& dust);
};

}  // namespace Zellory
