#pragma once
#include <nlohmann/json.hpp>

namespace Zellory {

class ScriptDriver;
class UIController;

// The driver's view of the online leaderboard, and `type TEXT` for text fields.
class LeaderboardCommands {
 public:
  // Rows on screen (place, name, score, me), area, time range, whether a request or a load is running.
  static nlohmann::json State(const UIController& ui);
  // `type TEXT`, and `settle [SECONDS]`, which runs frames until the leaderboard's requests end.
  static void Register(ScriptDriver& driver, const UIController& ui);
};

}  // namespace Zellory
