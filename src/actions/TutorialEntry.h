#pragma once
#include <string_view>

#include "data/SaveProgress.h"
#include "platform/core/Component.h"

namespace Zellory {

class GameManager;

// Starts the guided first move on a prepared hexagon board and remembers that the player finished
// it. The board holds three cells of the queued piece's value in a line from the source (1, 1), so
// the piece placed on the target (1, 4) merges them.
class TutorialEntry : public engine::Component {
 public:
  static constexpr std::string_view boardKey = "Tutorial";  // the prepared board's record
  static constexpr std::string_view doneKey = "TutorialDone";
  static constexpr std::string_view offeredKey = "TutorialOffered";

  enum class Progress { NotStarted, Running, Finished };

  GameManager* manager = nullptr;

  static SaveProgress Board();
  // Sends the Tutorial trigger and locks the prepared board; refused outside the main menu.
  void Begin();
  // Back to the main screen without finishing: the tutorial stays not done and can be started again.
  void Leave();
  Progress progress() const;
  static bool Offered();
  static void MarkOffered();

 protected:
  void Start() override;

 private:
  void Finished();
  bool leaving = false;
};

std::string_view EnumName(TutorialEntry::Progress progress);

}  // namespace Zellory
