/*
 * Runs the tutorial as a state of the game manager on a record stored under its own key. Begin
 * chooses the field, stores the record and fires the trigger; leaving the TUTORIAL state calls
 * Finished, which erases the record and gives the manager its normal key back. Start has to run
 * before that, because it hooks Finished to the state's exit.
 */
#include "actions/TutorialEntry.h"

#include "board/GameController.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "flow/ModeController.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

namespace {
constexpr Shape tutorialShape = Shape::Hexagon;
constexpr int sourceValue = 1;
}  // namespace

SaveProgress TutorialEntry::Board() {
  SaveProgress record;
  record.cells = {{1, 1, sourceValue}, {1, 2, sourceValue}, {1, 3, sourceValue}};
  record.nextCells = {sourceValue};
  return record;
}

void TutorialEntry::Start() {
  if (!manager) manager = GameManager::instance;
  if (manager) manager->stateMachine.Configure(State::TUTORIAL).onExit.Add(this, &TutorialEntry::Finished);
}

void TutorialEntry::Begin() {
  if (!manager || manager->CurrentState() != State::MAIN_MENU) {
    engine::Log::Warning("The tutorial starts from the main menu only");
    return;
  }
  const FieldType* field = nullptr;
  // The loop does not stop at a match, so the last field of the wanted shape is used.
  for (const FieldType& type : ModeController::currentModefields)
    if (type.shape == tutorialShape) field = &type;
  if (!field) {
    engine::Log::Error("No board for the tutorial");
    return;
  }
  manager->currentField = *field;
  manager->countToSpawn = field->cellsToSpawn;
  manager->key = std::string(boardKey);
  // Replaces any record left under this key, so every start gets the same three cells. It is
  // stored before the trigger so that the new state can find it.
  GameData::gameProperties.insert_or_assign(std::string(boardKey), Board());
  manager->stateMachine.SetTrigger(Trigger::Tutorial);
  manager->Tutorial();
}

void TutorialEntry::Leave() {
  if (!manager || manager->CurrentState() != State::TUTORIAL) return;
  // Finished reads this flag when GoHome leaves the state, and then does not store the done mark.
  // It is cleared afterwards so that a later real finish counts.
  leaving = true;
  manager->GoHome();
  leaving = false;
}

// The first merge ends the tutorial; normal play goes on with the player's own hexagon game.
void TutorialEntry::Finished() {
  GameData::gameProperties.erase(std::string(boardKey));
  manager->key = std::string(EnumName(tutorialShape));
  if (!leaving) engine::Preferences::SetInt(doneKey, 1);
}

TutorialEntry::Progress TutorialEntry::progress() const {
  // The live state comes before the stored mark: a tutorial played again after being finished
  // reports Running.
  if (manager && manager->CurrentState() == State::TUTORIAL) return Progress::Running;
  return engine::Preferences::GetInt(doneKey, 0) == 1 ? Progress::Finished : Progress::NotStarted;
}

bool TutorialEntry::Offered() { return engine::Preferences::GetInt(offeredKey, 0) == 1; }

void TutorialEntry::MarkOffered() { engine::Preferences::SetInt(offeredKey, 1); }

std::string_view EnumName(TutorialEntry::Progress progress) {
  switch (progress) {
    case TutorialEntry::Progress::NotStarted:
      return "not started";
    case TutorialEntry::Progress::Running:
      return "running";
    case TutorialEntry::Progress::Finished:
      return "finished";
  }
  // Reached only by a value outside the enumerators.
  return "not started";
}

}  // namespace Zellory
