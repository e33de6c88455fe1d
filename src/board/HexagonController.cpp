/*
 * Keeps a hexagon's face, label and sounds in step with its value and runs its spawn, clear and
 * click animations. Setting CellValue picks the face directly and refreshes the label through
 * OnValueChange, which OnEnable subscribes to. Spawning and clearing share one tween, played
 * forward or in reverse, and both end in OnStopAnim, where isClear tells them apart. Only a
 * clearing hexagon is handed back to the pool there.
 */
#include "board/HexagonController.h"

#include <string>

#include "board/BoardSound.h"
#include "board/CellMergeAnimation.h"
#include "board/GameController.h"
#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tween/UITweenScale.h"

namespace Zellory {

void HexagonController::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (button) button->onClick.Add(this, &HexagonController::MovingCell);
}

void HexagonController::OnEnable() {
  if (cellText) textColor = cellText->color();
  // Hexagons are reused and can be enabled many times; the check keeps SetUpText subscribed once.
  if (!OnValueChange.Contains(this, &HexagonController::SetUpText))
    OnValueChange.Add(this, &HexagonController::SetUpText);
}

void HexagonController::CellValue(int value) {
  // Stored before the event is raised, because SetUpText reads it from there.
  _cellValue = value;
  SetUpColor(value);
  OnValueChange.Raise();
}

// Finds the value's index in the table and uses it for the face. A value that is not in the table
// leaves the index of the last match in place.
void HexagonController::SetUpColor(int val) {
  if (values) {
    for (std::size_t k = 0; k < values->size(); ++k) {
      if (skin) skin->SetActive(false);
      if ((*values)[k] == val) {
        _valueCounter = static_cast<int>(k);
        break;
      }
    }
  }
  if (cellImage && _valueCounter >= 0 && static_cast<std::size_t>(_valueCounter) < items.size())
    cellImage->sprite(items[static_cast<std::size_t>(_valueCounter)]);
  if (!cellText) return;
  textColor = cellText->color();
  // The last table entry counts as the top value: with 11 entries, index 10 gives 10 + 1 == 11 and
  // picks textColors[1].
  const bool top = values && !values->empty() && static_cast<std::size_t>(_valueCounter) + 1 == values->size();
  const std::size_t pick = top ? 1 : 0;
  if (pick < textColors.size()) cellText->color(textColors[pick]);
}

void HexagonController::SetUpText() {
  if (!cellText) return;
  const int v = _cellValue;
  // Value 3 reads "8" and value 30 reads "1073741824". From 31 on the power no longer fits a
  // positive int, so the plain value is shown, as it is for a negative one.
  cellText->text(v >= 0 && v < 31 ? std::to_string(1 << v) : std::to_string(v));
}

void HexagonController::OnSpawningAnim() {
  PlayBoardSound(onAppearSfx);
  if (!onSpawnTweenScale) return;
  onSpawnTweenScale->OnlyOnFinished(this, &HexagonController::OnStopAnim);
  onSpawnTweenScale->PlayForward();
}

void HexagonController::OnClearCell() {
  // Set before either path to OnStopAnim, which would otherwise treat the end as that of a spawn.
  isClear = true;
  if (!onSpawnTweenScale) {
    OnStopAnim();
    return;
  }
  onSpawnTweenScale->OnlyOnFinished(this, &HexagonController::OnStopAnim);
  onSpawnTweenScale->PlayReverse();
}

void HexagonController::OnStopAnim() {
  if (onSpawnTweenScale) onSpawnTweenScale->OnFinished.Remove(this, &HexagonController::OnStopAnim);
  if (!isClear) return;
  // Reset before pooling, so the next spawn animation of this object does not send it back to the
  // pool.
  isClear = false;
  if (GameController* game = GameController::instance) {
    game->PasteToPool(this);
    // A cell may have landed on the freed position while this one shrank away.
    if (!game->IsOccupied(i, j)) game->TransparentBackCell(i, j, 255);
  }
}

void HexagonController::MovingCell() { OnClickCell(); }

void HexagonController::OnClickCell() {
  PlayBoardSound(onClickSfx);
  if (GameManager* manager = GameManager::instance; manager && manager->CurrentState() == State::TUTORIAL)
    GameManager::InTutorial.Raise();
  if (!onClickTweenScale) return;
  onClickTweenScale->OnlyOnFinished(this, &HexagonController::ClickOff);
  onClickTweenScale->PlayForward();
}

void HexagonController::ClickOff() {
  if (!onClickTweenScale) return;
  onClickTweenScale->Stop();
  onClickTweenScale->OnFinished.Remove(this, &HexagonController::ClickOff);
}

// Undoes InPiece for a hexagon that moves to the board: the button is enabled again before its
// interactable state is set.
void HexagonController::Tappable(bool interactable) {
  if (!button) return;
  button->enabled(true);
  button->interactable = interactable;
}

void HexagonController::InPiece() {
  if (!button) return;
  button->interactable = false;
  button->enabled(false);
}

void HexagonController::OnMergeSound() { PlayBoardSound(onConnectionSfx); }

CellMergeAnimation* HexagonController::mergeAnimation() {
  // Looked up on first use and then kept; the animation also gets its pointer back to this cell
  // here, so callers should reach it through this method.
  if (!_mergeAnimation) {
    _mergeAnimation = GetComponent<CellMergeAnimation>();
    if (_mergeAnimation) _mergeAnimation->cellController = this;
  }
  return _mergeAnimation;
}

}  // namespace Zellory
