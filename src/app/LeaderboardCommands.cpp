/*
 * Lets scripts observe and drive the online leaderboard. State reads the live interface objects
 * into JSON and copes with those that are absent, while Register adds one command that waits for
 * the leaderboard and one that types text. The waiting is a chain of driver actions: each asks
 * Busy once and queues its successor until enough quiet checks have come in a row or the deadline
 * passes.
 */
#include "app/LeaderboardCommands.h"

#include <chrono>
#include <thread>

#include "app/ScriptDriver.h"
#include "online/CommonLib.h"
#include "online/InputUsername.h"
#include "online/LeaderboardController.h"
#include "online/User.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/UIController.h"

namespace Zellory {
namespace {

constexpr std::string_view meMark = " (Me)";

// The player's own row is recognised by its text alone: "Ann (Me)" has 8 bytes, loses the 5 of the
// mark, and gives the name "Ann" with me true.
nlohmann::json Row(const User& user) {
  const std::string& name = user.usernameText->text();
  const bool me = name.size() >= meMark.size() && name.ends_with(meMark);
  nlohmann::json row = {
      {"place", user.orderText->text()}, {"name", me ? name.substr(0, name.size() - meMark.size()) : name}, {"me", me}};
  // A hidden score is reported as null, whatever text its object still holds.
  row["score"] = user.highscoreText->gameObject().activeSelf() ? nlohmann::json(user.highscoreText->text())
                                                               : nlohmann::json(nullptr);
  return row;
}

}  // namespace

nlohmann::json LeaderboardCommands::State(const UIController& ui) {
  nlohmann::json state = nlohmann::json::object();
  const CommonLib* lib = CommonLib::_instance;
  state["inFlight"] = lib && lib->requestsInFlight() > 0;
  // Without a CommonLib instance the state reads as offline with nothing in flight.
  state["offline"] = !lib || lib->offline();
  state["shown"] = ui.leaderBoard && ui.leaderBoard->activeInHierarchy();
  state["namePopup"] = ui.inputName && ui.inputName->activeInHierarchy();
  const auto* popup = ui.inputName ? ui.inputName->GetComponent<InputUsername>() : nullptr;
  const engine::InputField* field = popup ? popup->username : nullptr;
  state["name"] = field ? nlohmann::json(field->text()) : nlohmann::json(nullptr);
  state["nameFocused"] = field && field->focused();
  const auto* board = ui.leaderBoard ? ui.leaderBoard->GetComponent<LeaderboardController>() : nullptr;
  // Without a board the keys area, time, loading and rows are left out, so a script must not count
  // on them.
  if (!board) return state;
  state["area"] = board->CurrentArea;
  state["time"] = EnumName(board->CurrentTime);
  state["loading"] = board->loadsRunning() > 0;
  nlohmann::json rows = nlohmann::json::array();
  for (const engine::SceneObject* object : board->listItem) {
    // Inactive list items are not on screen and are skipped; an active one must carry a User
    // component, as it is dereferenced unchecked.
    if (object->activeSelf()) rows.push_back(Row(*object->GetComponent<User>()));
  }
  state["rows"] = std::move(rows);
  return state;
}

bool Busy(const UIController& ui) {
  const CommonLib* lib = CommonLib::_instance;
  if (lib && lib->requestsInFlight() > 0) return true;
  const auto* board = ui.leaderBoard ? ui.leaderBoard->GetComponent<LeaderboardController>() : nullptr;
  return board && board->loadsRunning() > 0;
}

// Frames, with real time between them, until the leaderboard's requests and loads have ended. A few
// quiet frames are needed, since one routine may start the next request a frame after the last ended.
void Settle(ScriptDriver& driver, const UIController& ui, std::chrono::steady_clock::time_point giveUp, int quiet) {
  constexpr int quietFrames = 5;
  // The references are captured, so the driver and the UI must outlive the queued action. giveUp
  // is a fixed point in time and is handed on unchanged.
  driver.QueueAction([&driver, &ui, giveUp, quiet] {
    // One busy check sets the count back to 0: after four quiet checks and a busy one, five more
    // quiet ones are needed.
    const int nowQuiet = Busy(ui) ? 0 : quiet + 1;
    if (nowQuiet >= quietFrames) return;
    if (std::chrono::steady_clock::now() > giveUp) {
      driver.Fail("the leaderboard is still busy");
      return;
    }
    // The first four quiet checks each sleep, so even an idle leaderboard takes at least 8 ms to
    // settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Settle(driver, ui, giveUp, nowQuiet);
  });
}

void LeaderboardCommands::Register(ScriptDriver& driver, const UIController& ui) {
  // Headless frames run faster than real time, and network requests take real time.
  driver.Register("settle", "[SECONDS]", 0, 1, [&driver, &ui](const ScriptDriver::Args& a) {
    // The deadline is fixed when the command is handled, not when its first check runs. An
    // argument of 0.5 gives 500 ms.
    const float seconds = a.empty() ? 10.f : ScriptDriver::Number(a[0]);
    Settle(driver, ui, std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000)), 0);
  });
  // The text goes to the focused text field, as typed on a keyboard; words are joined by one space.
  driver.Register("type", "TEXT", 1, 64, [&driver](const ScriptDriver::Args& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    driver.QueueAction([text] {
      // The loop has no step of its own: Next moves `at` past the character it decodes.
      for (std::size_t at = 0; at < text.size();) engine::Engine::Current().TextInput(engine::Utf8::Next(text, at));
    });
    driver.QueueFrames(1);
  });
}

}  // namespace Zellory
