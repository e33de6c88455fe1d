/*
 * Runs a merge from the outermost hexagons inward. InitMerge on the receiving cell links the tree
 * downward through prevCells, and a cell without children starts moving at once through Merge.
 * When its flight ends, OnMergeEnd calls Merge on the parent, which waits until its last child has
 * arrived before it moves itself. The receiving cell has no mergeToCell, so there the chain stops
 * and the finish callback is raised.
 */
#include "board/CellMergeAnimation.h"

#include "board/HexagonController.h"
#include "board/Pool.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

namespace {

void Show(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void CellMergeAnimation::FirstActivation() {
  initialised = true;
  if (trail) _trailImage = trail->GetComponent<engine::Image>();
  if (smooth) smooth->GetComponentsInChildren(_smoothImages, true);
  _tweenPos = GetComponent<UITweenRectPosition>();
  Show(FX, false);
}

void CellMergeAnimation::OnEnable() {
  if (!initialised) FirstActivation();
  ShowLook(true);
}

void CellMergeAnimation::OnDisable() { Unlink(); }

void CellMergeAnimation::ShowLook(bool on) {
  if (main) main->enabled(on);
  if (text) text->enabled(on);
  if (pattern) pattern->enabled(on);
}

void CellMergeAnimation::InitMerge() {
  Link();
  if (prevCells.empty()) {
    Merge();
    return;
  }
  // By index: without a position tween a whole subtree arrives at once and clears this list.
  for (std::size_t k = 0; k < prevCells.size(); ++k) prevCells[k]->InitMerge();
}

void CellMergeAnimation::Link() {
  tails = static_cast<int>(prevCells.size());
  if (cellController) {
    const int v = cellController->CellValue();
    const auto& colors = cellController->colors;
    // Values count from 1 and colors from 0, so value 1 takes colors[0]. A value outside the list
    // keeps the previous tint.
    if (v >= 1 && static_cast<std::size_t>(v) <= colors.size()) {
      const engine::Color tint = colors[static_cast<std::size_t>(v - 1)];
      if (_trailImage) _trailImage->color(tint.WithAlpha(_trailImage->color().a));
      if (particles) particles->startColor = tint;
      for (engine::Image* glow : _smoothImages) glow->color(tint.WithAlpha(glow->color().a));
    }
  }
  // The receiving cell stops here: it is tinted but has no direction to flash in.
  if (!mergeToCell || !cellController || !mergeToCell->cellController) return;
  const HexagonController& parent = *mergeToCell->cellController;
  _mergeDirection = MergeDirectionOf({cellController->i, cellController->j}, {parent.i, parent.j});
  if (FX) FX->transform().localEulerAngles({0, 0, FlashRotation(_mergeDirection)});
  Show(FX, true);
  Show(smooth, true);
  Show(trail, false);
}

void CellMergeAnimation::Merge() {
  // Arrivals are counted down to the last one. With three children the first call leaves 2, the
  // second leaves 1, and the third goes on. A cell with no children or one child goes on at its
  // first call.
  if (tails >= 2) {
    --tails;
    return;
  }
  if (!mergeToCell) {
    if (text) text->enabled(true);
    OnMergeEnd();
    return;
  }
  if (main) main->enabled(false);
  if (pattern) pattern->enabled(false);
  Show(trail, true);
  if (particles) particles->gameObject().SetActive(true);
  if (Pool* pool = Pool::instance) pool->CreatDust(transform().position());
  if (!_tweenPos) {
    OnMergeEnd();
    return;
  }
  UITweenRectPosition& tween = *_tweenPos;
  tween.local = false;
  tween.from = engine::Vec3(transform().anchoredPosition());
  tween.to = engine::Vec3(mergeToCell->transform().anchoredPosition());
  // The glow is hidden after a quarter of the flight, so a 0.4 second tween shows it for 0.1
  // seconds.
  Invoke(&CellMergeAnimation::DisableSmooth, tween.duration / 4);
  tween.OnlyOnFinished(this, &CellMergeAnimation::OnMergeEnd);
  tween.PlayForward();
}

void CellMergeAnimation::OnMergeEnd() {
  if (_tweenPos) _tweenPos->OnFinished.Remove(this, &CellMergeAnimation::OnMergeEnd);
  prevCells.clear();
  Show(FX, false);
  if (CellMergeAnimation* parent = mergeToCell) {
    if (text) text->enabled(false);
    if (main) main->enabled(false);
    Show(trail, false);
    if (particles) particles->gameObject().SetActive(false);
    // The link is cleared before the parent is told, so a repeated end cannot count this arrival
    // twice. The parent may finish the rest of the tree inside this call.
    mergeToCell = nullptr;
    parent->Merge();
  }
  // The one listener (the board controller) removes itself when it runs.
  if (!OnMergeFinished.Empty()) OnMergeFinished.Raise();
}

void CellMergeAnimation::DisableSmooth() { Show(smooth, false); }

void CellMergeAnimation::Unlink() {
  if (_tweenPos) _tweenPos->OnFinished.Remove(this, &CellMergeAnimation::OnMergeEnd);
  CancelInvoke(&CellMergeAnimation::DisableSmooth);
  OnMergeFinished.Clear();
  mergeToCell = nullptr;
  prevCells.clear();
  tails = 0;
  Show(FX, false);
  Show(smooth, false);
  Show(trail, false);
  if (particles) particles->gameObject().SetActive(false);
}

}  // namespace Zellory
