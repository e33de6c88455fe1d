#pragma once
#include <string>
#include <vector>

#include "data/CellProperties.h"
#include "data/Command.h"

namespace Zellory {

// The game in progress on one board, as kept between visits and runs.
class SaveProgress : public Command {
 public:
  void Execute() override {}

  std::vector<CellProperties> cells;
  std::vector<int> nextCells;  // front of the queue first
  std::string record;          // the game's record as text (GameRecord::Text); empty when it has none
  std::string ticket;          // the service's ticket of the record's seed (SeedTicket::Text); empty for none
  std::string bestRecord;      // the record of the game that set topScore, to be watched again
  std::string bestTicket;      // its seed's ticket, to post it
  int score = 0;
  int topScore = 0;
  int undoLevel = 0;
  int hummerLevel = 0;
  int binLevel = 0;
};

}  // namespace Zellory
