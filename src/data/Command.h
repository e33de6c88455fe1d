#pragma once

namespace Zellory {

// Something the game can carry out later: a turn snapshot to undo, a board reset, a saved record.
class Command {
 public:
  virtual ~Command() = default;
  virtual void Execute() = 0;

 protected:
  Command() = default;
  Command(const Command&) = default;
  Command(Command&&) = default;
  Command& operator=(const Command&) = default;
  Command& operator=(Command&&) = default;
};

}  // namespace Zellory
