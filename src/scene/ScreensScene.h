#pragma once
#include <array>
#include <string_view>

#include "data/BoardTable.h"
#include "data/BoosterTable.h"

namespace engine {
class SceneObject;
class Button;
class ButtonGroup;
class Text;
}  // namespace engine

namespace Zellory {

class CommonLib;
class UIController;
class ScreenshotManager;
class GameOverUI;
class ModeButton;

// The screens of the game: the main screen with one button pair per board shape, the in-game
// overlay, the menus and popups, the game-over screen, wired to the screen controller.
class ScreensScene {
 public:
  // One booster button of the in-game bar, with its stock count and its buy badge.
  struct BoosterSlot {
    engine::Button* button = nullptr;
    engine::SceneObject* btnBuy = nullptr;
    engine::Text* amountText = nullptr;
  };
  // The two controls of one board shape on the main screen: play it, or start it afresh.
  struct BoardSlot {
    std::string_view key;
    ModeButton* play = nullptr;
    ModeButton* reset = nullptr;
  };
  static constexpr std::size_t boardCount = BoardTable::count;

  struct Screens {
    UIController* ui = nullptr;
    CommonLib* commonLib = nullptr;  // the outside services: leaderboard and adverts
    ScreenshotManager* share = nullptr;
    GameOverUI* gameOver = nullptr;
    engine::ButtonGroup* gameCanvas = nullptr;
    engine::SceneObject* inGame = nullptr;  // the board goes below it
    engine::SceneObject* inGameUI = nullptr;
    engine::ButtonGroup* hudButtons = nullptr;                      // the booster bar and the pause control
    std::array<BoosterSlot, BoosterTable::count> boosters{};        // in the order of the booster table
    std::array<engine::Button*, BoosterTable::count> boosterUse{};  // the "use" control of each popup
    BoosterSlot& Booster(BoosterItem item) { return boosters[BoosterTable::Index(item)]; }
    std::array<BoardSlot, boardCount> boards{};
    engine::SceneObject* mainCanvas = nullptr;
    engine::SceneObject* popupCanvas = nullptr;
  };

  // Builds every screen canvas and the screen controller.
  static Screens Build();
  // Build in three parts, in this order, so frames can come between: the background, the controller,
  // the main screen and the share card; the game's screens; the panels and the leaderboard.
  static void BuildMenus(Screens& out);
  static void BuildGame(Screens& out);
  static void BuildPanels(Screens& out);
};

}  // namespace Zellory
