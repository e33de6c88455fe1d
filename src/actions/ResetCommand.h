#pragma once
#include "data/Command.h"

namespace Zellory {

// Starts the current board afresh: its saved record is emptied and the board torn down.
class ResetCommand : public Command {
 public:
  void Execute() override;
};

}  // namespace Zellory
