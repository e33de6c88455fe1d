#pragma once
#include <vector>

#include "board/GenerateField.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/input/PointerHandlers.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

namespace Zellory {

class ButtonController;
class HexagonController;
class UITweenRectPosition;
class UITweenRotation;
class UITweenScale;

// Sits on the next-piece holder: a tap turns a two-hex piece, a drag carries the piece over the board
// with a ghost preview, a release lands it or sends it back to the queue.
class QueueCellController : public engine::Component,
                            public engine::IPointerUpHandler,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
 public:
  QueueCellController();

  UITweenRotation* onClickTweenRotation = nullptr;
  UITweenRectPosition* onChangeRectPosition = nullptr;
  UITweenScale* onScale = nullptr;
  engine::SceneObject* rotation = nullptr;
  const engine::AudioClip* sfxRotate = nullptr;
  bool canRotate = true;
  bool isRotating = false;
  bool isMoving = false;
  GenerateField generator;
  engine::Vec3 MoveCellScale = engine::Vec3::One();
  engine::Vec3 lastMousePosion{};
  engine::Vec2 QueuePosition{};
  bool isBeginDrag = false;
  std::vector<HexagonController*> m_ghost;

  void OnPointerUp(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  void ActiveRotate();
  void DeactiveRotate();
  void Rotate();
  void OnRotateAnim();
  void OnStopAnim();
  bool IsValidPosion();
  void DrawGhost();
  void ResetGhost();
  void TransparentCell(HexagonController& cell, float aState);
  void LandShape();
  void OnMovingAnim();
  void OnStopMovingAnim();
  void BackToOriginalPosition() { OnMovingAnim(); }
  void Drop();

  // The merge driver started by the last landing is still at work (also between two merges).
  bool IsLandingResolving() const;

 protected:
  void OnDisable() override;

 private:
  std::vector<HexagonController*> piece;
  std::vector<ButtonController*> matchedTiles;
  engine::RoutineHandle mergeDriver;
};

}  // namespace Zellory
