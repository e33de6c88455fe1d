/*
 * Passes the reset to the current GameController, if there is one.
 */
#include "actions/ResetCommand.h"

#include "board/GameController.h"

namespace Zellory {

void ResetCommand::Execute() {
  if (GameController* game = GameController::instance) game->ResetCells();
}

}  // namespace Zellory
