/*
 * Turns pointer events on the holder into a 60-degree turn, a drag with a preview, and a landing
 * or a glide back to QueuePosition. OnDrag asks IsValidPosion first, and DrawGhost then relies on
 * the tiles that check matched. The flags isBeginDrag, isRotating and isMoving keep gestures and
 * tweens from overlapping; the tweens' finish callbacks clear the last two, and OnDisable settles
 * them when a tween is cut off. Ghost hexagons are borrowed from the pool, so ResetGhost must hand
 * them back whenever the preview ends.
 */
#include "actions/QueueCellController.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "board/Pool.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "tween/UITweenRectPosition.h"
#include "tween/UITweenRotation.h"
#include "tween/UITweenScale.h"

namespace Zellory {

namespace {

constexpr float liftOnDrag = 1.4f;
constexpr float ghostAlpha = 0.5f;
// A sixth of a full turn, the angle between neighbouring directions on a hexagonal grid, so six
// taps bring a piece round to where it began.
constexpr float rotationStep = -60;

// A held mouse button wins over a touch; with neither, the result is a default Vec2, not the last
// known position.
engine::Vec2 PointerScreenPosition() {
  if (engine::Input::GetMouseButton(0)) return engine::Input::mousePosition();
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  return {};
}

// A game watched again is not the player's to play.
bool Watching() { return GameController::instance && GameController::instance->watching(); }

}  // namespace

QueueCellController::QueueCellController() {
  m_ghost.reserve(2);
  piece.reserve(2);
  matchedTiles.reserve(2);
}

// OnBeginDrag clears canRotate, so the release that ends a drag does not also count as a tap. The
// same release sets the flag again for the next tap. A holder with a single hexagon has nothing to
// turn.
void QueueCellController::OnPointerUp(engine::PointerEventData&) {
  if (canRotate && gameObject().childCount() > 1 && !Watching()) Rotate();
  canRotate = true;
}

void QueueCellController::OnBeginDrag(engine::PointerEventData& data) {
  canRotate = false;
  if (isMoving || isRotating) return;
  GameController* game = GameController::instance;
  // The length is squared: a delta of (1, 1) gives 2 and is ignored, (2, 0) gives 4 and starts the
  // drag. After a refusal isBeginDrag stays false, so the rest of the gesture does nothing.
  if (!game || data.delta.SqrMagnitude() <= 3 || game->isInHammerBonus() || game->isCombiningCell() || Watching())
    return;
  isBeginDrag = true;
  engine::Transform& t = transform();
  t.localScale(MoveCellScale);
  // The position is stored before the lift, which makes the first OnDrag close the gap to the
  // pointer and keep the lift. With the holder at y = -3 it rises to -1.6; a pointer at y = -2
  // gives a delta of 1, and the piece ends at -0.6, still 1.4 above the pointer.
  lastMousePosion = t.position();
  t.position(lastMousePosion + engine::Vec3(0, liftOnDrag, 0));
}

void QueueCellController::OnDrag(engine::PointerEventData&) {
  if (!isBeginDrag || isMoving || isRotating) return;
  const engine::Vec3 pointer = engine::Camera::ScreenToWorldPoint(PointerScreenPosition());
  if (pointer == lastMousePosion) engine::Log::Info("Block");
  engine::Transform& t = transform();
  const engine::Vec3 delta = pointer - lastMousePosion;
  const engine::Vec3 at = t.position();
  t.position({at.x + delta.x, at.y + delta.y, at.z});
  lastMousePosion = pointer;
  if (IsValidPosion())
    DrawGhost();
  else
    ResetGhost();
}

void QueueCellController::OnEndDrag(engine::PointerEventData&) {
  if (!isBeginDrag) return;
  if (IsValidPosion())
    LandShape();
  else
    OnMovingAnim();
  // The pointer-up of this release comes next; it must not turn the piece just dealt.
  canRotate = false;
  isBeginDrag = false;
  ResetGhost();
}

void QueueCellController::ActiveRotate() {
  if (rotation) rotation->SetActive(true);
  canRotate = true;
}

void QueueCellController::DeactiveRotate() {
  if (rotation) rotation->SetActive(false);
  canRotate = false;
}

void QueueCellController::Rotate() {
  GameController* game = GameController::instance;
  if (!canRotate || isRotating || isMoving || !game || game->isInHammerBonus()) return;
  OnRotateAnim();
}

void QueueCellController::OnRotateAnim() {
  // Without a tween no callback would ever clear isRotating, so the flag is set after this check.
  if (!onClickTweenRotation) return;
  isRotating = true;
  UITweenRotation& tween = *onClickTweenRotation;
  tween.OnlyOnFinished(this, &QueueCellController::OnStopAnim);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sfxRotate, 1);
  tween.from = transform().eulerAngles();
  tween.to = tween.from + engine::Vec3(0, 0, rotationStep);
  tween.PlayForward();
}

void QueueCellController::OnStopAnim() {
  if (onClickTweenRotation) onClickTweenRotation->OnFinished.Remove(this, &QueueCellController::OnStopAnim);
  isRotating = false;
}

// All or nothing: one hexagon without a valid tile refuses the whole piece. The list of tiles is
// rebuilt on every call, since the piece may have moved since the last one.
bool QueueCellController::IsValidPosion() {
  GameController* game = GameController::instance;
  if (!game) return false;
  matchedTiles.clear();
  const engine::SceneObject& holder = gameObject();
  // An empty holder (between boards) has nothing to land.
  if (holder.childCount() == 0) return false;
  for (std::size_t k = 0; k < holder.childCount(); ++k) {
    HexagonController* cell = holder.child(k).GetComponent<HexagonController>();
    if (!cell || !game->IsValidPosition(*cell)) return false;
    // IsValidPosition is asked about one hexagon at a time, so two of them could pass on the same
    // tile; comparing the matched tiles catches that.
    if (std::find(matchedTiles.begin(), matchedTiles.end(), cell->matchButton) != matchedTiles.end()) {
      engine::Log::Info("A piece whose hexagons are over the same tile does not land");
      return false;
    }
    matchedTiles.push_back(cell->matchButton);
  }
  return true;
}

void QueueCellController::DrawGhost() {
  GameController* game = GameController::instance;
  const engine::SceneObject& holder = gameObject();
  if (!game || !Pool::instance) return;
  // Ghost k stands for child k of the holder. A different count means the preview belongs to
  // another piece, so its ghosts go back before new ones are borrowed; otherwise the same ghosts
  // are reused from one drag step to the next.
  if (m_ghost.size() != holder.childCount()) ResetGhost();
  if (m_ghost.empty()) {
    for (std::size_t k = 0; k < holder.childCount(); ++k) {
      HexagonController* ghost = Pool::instance->getCell();
      engine::SceneObject& o = ghost->gameObject();
      o.SetParent(game->cellHolder, false);
      o.transform().localScale(engine::Vec3::One());
      o.transform().localEulerAngles({});
      o.SetActive(true);
      m_ghost.push_back(ghost);
    }
  }
  for (std::size_t k = 0; k < m_ghost.size(); ++k) {
    // Not checked for null: the caller has just had IsValidPosion confirm a hexagon and a valid
    // position for each child. Keep that order when calling this from elsewhere.
    const HexagonController* cell = holder.child(k).GetComponent<HexagonController>();
    HexagonController& ghost = *m_ghost[k];
    ghost.CellValue(cell->CellValue());
    // Placed by the tile's indices, not by the dragged hexagon, so the preview sits exactly on the
    // tile while the piece hovers near it.
    ghost.transform().anchoredPosition(generator.CellPosition(cell->matchButton->i, cell->matchButton->j).xy());
    TransparentCell(ghost, ghostAlpha);
  }
}

void QueueCellController::ResetGhost() {
  GameController* game = GameController::instance;
  for (HexagonController* ghost : m_ghost) {
    // Full opacity is restored before the hexagon returns to the pool; otherwise its next user
    // would get it half transparent.
    TransparentCell(*ghost, 1);
    if (game) game->PasteToPool(ghost);
  }
  m_ghost.clear();
}

void QueueCellController::TransparentCell(HexagonController& cell, float aState) {
  if (cell.cellImage) cell.cellImage->color(cell.cellImage->color().WithAlpha(aState));
}

void QueueCellController::LandShape() {
  GameController* game = GameController::instance;
  if (!game) return;
  // Collected first: each insertion takes the hexagon out of the holder.
  piece.clear();
  const engine::SceneObject& holder = gameObject();
  for (std::size_t k = 0; k < holder.childCount(); ++k)
    if (HexagonController* cell = holder.child(k).GetComponent<HexagonController>()) piece.push_back(cell);
  // A refusal by the board is treated like a release over no valid tile: the piece glides back to
  // the queue and no merge routine starts.
  if (!game->LandPiece(piece)) {
    OnMovingAnim();
    return;
  }
  // The landed hexagons are out of the holder by now, so it jumps back without a tween. The handle
  // kept from the routine is what IsLandingResolving asks about.
  transform().anchoredPosition(QueuePosition);
  mergeDriver = StartRoutine(game->CombineSameCell());
}

void QueueCellController::OnMovingAnim() {
  if (!onChangeRectPosition) return;
  isMoving = true;
  UITweenRectPosition& move = *onChangeRectPosition;
  move.OnlyOnFinished(this, &QueueCellController::OnStopMovingAnim);
  move.from = engine::Vec3(transform().anchoredPosition());
  move.to = engine::Vec3(QueuePosition);
  move.PlayForward();
  if (onScale) {
    // The scale tween runs alongside with no callbacks; the end of the position tween alone clears
    // isMoving.
    onScale->ClearOnFinished();
    onScale->PlayForward();
  }
}

void QueueCellController::OnStopMovingAnim() {
  if (onChangeRectPosition) onChangeRectPosition->OnFinished.Remove(this, &QueueCellController::OnStopMovingAnim);
  isMoving = false;
}

void QueueCellController::Drop() { engine::Log::Info("Drop"); }

bool QueueCellController::IsLandingResolving() const {
  return engine::RoutineScheduler::Current().Running(mergeDriver);
}

void QueueCellController::OnDisable() {
  // A tween pass ends silently when its object goes inactive; settle the holder where that pass
  // would have left it so the piece can be moved again.
  if (isRotating && onClickTweenRotation) {
    // With both ends set to the target angle, a turn cut short at -20 on its way from 0 to -60
    // settles as the finished -60.
    onClickTweenRotation->from = onClickTweenRotation->to;
    onClickTweenRotation->Stop();
    OnStopAnim();
  }
  // A drag cut short is handled like a glide back: the holder returns to the queue and drops the
  // scale that OnBeginDrag gave it.
  if (isMoving || isBeginDrag) {
    transform().anchoredPosition(QueuePosition);
    if (onScale) transform().localScale(onScale->to);
    if (onChangeRectPosition) OnStopMovingAnim();
    isMoving = false;
  }
  isBeginDrag = false;
  ResetGhost();
}

}  // namespace Zellory
