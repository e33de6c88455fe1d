/*
 * Supplies tiles, hexagons, hammers and dust from queues of idle objects and instantiates a
 * template when a queue is empty. Objects are taken from the front, and a taken one is no longer
 * tracked until it is queued again. Dust manages its own return: CreatDust shows it and WaitToKill
 * hides and requeues it after dustTime. The queues are static, so they are shared by all Pool
 * objects and must be emptied when the registered one is destroyed.
 */
#include "board/Pool.h"

#include "actions/HammerController.h"
#include "board/ButtonController.h"
#include "board/HexagonController.h"
#include "platform/core/SceneObject.h"

namespace Zellory {

void Pool::Awake() { instance = this; }

void Pool::OnDestroy() {
  // A Pool that is no longer the registered one must not empty the queues its successor is using.
  if (instance != this) return;
  instance = nullptr;
  // The idle objects die with the scene.
  field.clear();
  cells.clear();
  dusts.clear();
  hammers.clear();
}

engine::SceneObject& Pool::Make(const engine::Template& obj, engine::SceneObject* holder) {
  engine::SceneObject& o = engine::Scene::Current().Instantiate(obj, holder);
  // New copies start inactive, like idle ones, so callers activate either kind the same way.
  o.SetActive(false);
  o.transform().localEulerAngles({});
  return o;
}

template <class T>
T* Pool::Take(std::deque<T*>& idle, const engine::Template& obj, engine::SceneObject* holder) {
  if (idle.empty()) return Make(obj, holder).GetComponent<T>();
  T* taken = idle.front();
  idle.pop_front();
  return taken;
}

ButtonController* Pool::getField() { return Take(field, ground, fielHolder); }

HexagonController* Pool::getCell() { return Take(cells, cell, cellsHolder); }

HammerController* Pool::getHammer() { return Take(hammers, hammer, hammerHolder); }

std::deque<engine::SceneObject*> Pool::Generate(const engine::Template& obj, engine::SceneObject& holder, int count) {
  std::deque<engine::SceneObject*> made;
  for (int k = 0; k < count; ++k) {
    engine::SceneObject& o = Make(obj, &holder);
    o.transform().position(holder.transform().position());
    made.push_back(&o);
  }
  return made;
}

void Pool::CreateTiles() {
  if (fielHolder)
    for (engine::SceneObject* o : Generate(ground, *fielHolder, poolCount))
      if (auto* tile = o->GetComponent<ButtonController>()) field.push_back(tile);
}

void Pool::CreateMoreCells() {
  if (!cellsHolder) return;
  // Replaces the idle hexagons, whereas CreateTiles adds to the idle tiles; hexagons in use are
  // not affected.
  cells.clear();
  for (engine::SceneObject* o : Generate(cell, *cellsHolder, poolCount))
    if (auto* hex = o->GetComponent<HexagonController>()) cells.push_back(hex);
}

void Pool::CreatDust(engine::Vec3 pos) {
  engine::SceneObject* dust = nullptr;
  if (!dusts.empty()) {
    dust = dusts.front();
    dusts.pop_front();
  } else {
    dust = &Make(glowdust, cellsHolder);
  }
  // Positioned while still inactive, so the puff does not appear at its previous place.
  dust->transform().position(pos);
  // The puff needs the pool's routine to end it; without one it stays idle.
  if (!isActiveAndEnabled()) {
    dusts.push_back(dust);
    return;
  }
  dust->SetActive(true);
  StartRoutine(WaitToKill(*dust));
}

engine::Routine Pool::WaitToKill(engine::SceneObject& dust) {
  co_await engine::WaitForSeconds(dustTime);
  dust.SetActive(false);
  // Requeued only after it is hidden; while visible it is in no queue and cannot be taken for
  // another puff.
  dusts.push_back(&dust);
}

}  // namespace Zellory
