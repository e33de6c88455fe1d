#pragma once
#include <vector>

#include "board/MergeDirection.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace engine {
class Image;
class ParticleEffect;
class SceneObject;
class Text;
}  // namespace engine

namespace Zellory {

class HexagonController;
class UITweenRectPosition;

// Animates one hexagon's part in a merge: linked into the merge tree, it waits for its children,
// then flies into its parent with a flash, glow, trail, particles and dust. The receiving cell raises
// OnMergeFinished once, when the whole tree has arrived.
class CellMergeAnimation : public engine::Component {
 public:
  engine::CallbackList<void()> OnMergeFinished;
  CellMergeAnimation* mergeToCell = nullptr;
  std::vector<CellMergeAnimation*> prevCells;
  engine::Text* text = nullptr;
  engine::Image* main = nullptr;
  engine::Image* pattern = nullptr;
  engine::SceneObject* FX = nullptr;
  engine::SceneObject* smooth = nullptr;
  engine::SceneObject* trail = nullptr;
  engine::ParticleEffect* particles = nullptr;
  HexagonController* cellController = nullptr;

  void InitMerge();
  void Link();
  void Merge();
  void OnMergeEnd();
  void DisableSmooth();
  // Drops every link and pending callback, as after a merge that was abandoned.
  void Unlink();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FirstActivation();
  void ShowLook(bool on);

  MergeDirection _mergeDirection = MergeDirection::BOTTOM_LEFT;
  engine::Image* _trailImage = nullptr;
  std::vector<engine::Image*> _smoothImages;
  UITweenRectPosition* _tweenPos = nullptr;
  int tails = 0;
  bool initialised = false;
};

}  // namespace Zellory
