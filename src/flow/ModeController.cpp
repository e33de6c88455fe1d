/*
 * Gathers the board types of the started controllers in one shared list, looks a shape up there
 * and passes its type on to the game manager, which starts the board.
 */
#include "flow/ModeController.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"

namespace Zellory {

void ModeController::Start() {
  if (!fields) return;
  currentModefields.insert(currentModefields.end(), fields->fields.begin(), fields->fields.end());
}

// The pointer leads into the shared list, so it must not be kept across another controller's
// Start, which may move the entries.
const FieldType* ModeController::Find(Shape shape) {
  for (const FieldType& type : currentModefields)
    if (type.shape == shape) return &type;
  return nullptr;
}

void ModeController::GetCurrentShape(Shape shape, ActionButton thisAction) {
  const FieldType* type = Find(shape);
  if (!type) return;
  GameManager* manager = GameManager::instance;
  if (!manager) {
    engine::Log::Error("No game manager to start a board");
    return;
  }
  // Set before SetUpField, because that call already sends the trigger that starts the game.
  manager->countToSpawn = type->cellsToSpawn;
  manager->SetUpField(*type, thisAction);
}

}  // namespace Zellory
