/*
 * Restricts taps to one source cell and one target tile during the guided move, then lifts the
 * restriction. Tutorial locks the board and puts the marker on the target; PassedTutorial unlocks
 * it, hides the marker and resumes play through the game manager.
 */
#include "board/TutorialLock.h"

#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Zellory {

// The two exceptions are separate: the tile is spared at the target and the cell at the source, so
// a tile under the source cell is still set. Spared buttons keep the state they had.
void TutorialLock::SetButtons(bool interactable, int iFrom, int jFrom, int iTo, int jTo) {
  for (int i = 0; i < game.width(); ++i)
    for (int j = 0; j < game.height(); ++j) {
      if (ButtonController* tile = game.TileAt(i, j); tile && tile->button && !(i == iTo && j == jTo))
        tile->button->interactable = interactable;
      if (HexagonController* cell = game.CellAt(i, j); cell && cell->button && !(i == iFrom && j == jFrom))
        cell->button->interactable = interactable;
    }
}

void TutorialLock::Tutorial(int iFrom, int jFrom, int iTo, int jTo) {
  SetButtons(false, iFrom, jFrom, iTo, jTo);
  if (!game.tutorialCell) return;
  const ButtonController* target = game.TileAt(iTo, jTo);
  if (!target) {
    engine::Log::Warning("The tutorial's target position is not on this board");
    return;
  }
  game.tutorialCell->transform().position(target->transform().position());
  game.tutorialCell->SetActive(true);
}

void TutorialLock::PassedTutorial() {
  // No position is (-1, -1), so nothing is spared and each button is turned back on.
  SetButtons(true, -1, -1, -1, -1);
  if (game.tutorialCell) game.tutorialCell->SetActive(false);
  if (GameManager* manager = GameManager::instance) manager->Play();
}

}  // namespace Zellory
