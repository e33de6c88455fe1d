/*
 * Describes the running game as JSON and turns board positions into pointer input for the script
 * driver. Register ties both to named commands: state prints what State collects, while place goes
 * through Place, which finds its target with Tile and queues a press, moves and a release. A piece
 * is thus moved by the same input as a finger's, and the board changes only as the queued frames
 * run. Bad arguments and impossible placements are thrown as exceptions.
 */
#include "app/GameCommands.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "actions/QueueCellController.h"
#include "actions/TutorialEntry.h"
#include "app/LeaderboardCommands.h"
#include "app/ScriptDriver.h"
#include "audio/SoundManager.h"
#include "board/BoardState.h"
#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "board/ReplayPlayer.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "online/AnalyticsController.h"
#include "online/CommonLib.h"
#include "online/HouseAds.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/localization/Localization.h"
#include "screens/UIController.h"
#include "spin/SpinController.h"

namespace Zellory {

using engine::Vec2;
using engine::Vec3;

namespace {

// How far above the finger the dragged piece rides, in world units.
constexpr float pieceLift = 1.4f;

// A null panel counts as hidden, and so does one whose parent is inactive.
bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

// A drag of the piece takes 0.3 seconds of headless time.
constexpr int placeFrames = 18;
// A drag shorter than this, in canvas units, moves too little a frame to start.
constexpr float detourBelow = 120;

// Only reads the number, negative ones included; whether the board has such a position is for Tile
// to find out.
int Index(const std::string& text) {
  return ScriptDriver::WholeNumber(text, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
}

}  // namespace

// Starts from the board's own JSON and adds the rest of the game to it. ExplorerSession reads keys
// such as state, popup, hammerMode and spinTurning by name, so renaming one here breaks its
// checks.
nlohmann::json GameCommands::State(const GameSceneRefs& game) {
  nlohmann::json j = BoardState::ToJson();
  const UIController& ui = game.ui;
  j["state"] = std::string(EnumName(game.manager.CurrentState()));
  j["key"] = game.manager.key;
  j["IsBestScore"] = GameData::IsBestScore();
  j["continueCounter"] = GameData::continueCounter();
  j["boosters"] = nlohmann::json::object();
  for (const BoosterItem item : boosterItems) j["boosters"][std::string(EnumName(item))] = GameData::Stock(item);
  j["hammerMode"] = game.board.isInHammerBonus();
  j["undoHistory"] = game.board.commandCount();
  j["spinNumber"] = game.spin.spinNumber();
  j["spinTurning"] = game.spin.isTurning();
  const CommonLib& ads = game.commonLib;
  j["ads"] = {{"_isPlayingVideo", ads.isPlayingVideo()},      {"_hasReward", ads.hasReward()},
              {"_hasPlayedVideo", ads.hasPlayedVideo()},      {"_isInterstitialopen", ads.isInterstitialopen()},
              {"onScreen", std::string(game.ads.OnScreen())}, {"banner", game.ads.BannerShown()},
              {"videoAvailable", ads.isVideoAvailable()}};
  j["eventsLogged"] = game.analytics.eventsLogged();
  j["rotation"] = game.board.nextFieldHolder ? game.board.nextFieldHolder->transform().eulerAngles().z : 0.f;
  nlohmann::json screens = nlohmann::json::array();
  const std::pair<const char*, const engine::SceneObject*> panels[] = {{"main", ui.mainScreen},
                                                                       {"inGame", ui.inGameUI},
                                                                       {"gameOver", ui.gameOverScreen},
                                                                       {"pause", ui.pauseMenu},
                                                                       {"settings", ui.settingsMenu},
                                                                       {"shop", ui.shop},
                                                                       {"hammerPopup", ui.hammerBonus},
                                                                       {"undoPopup", ui.undoBonus},
                                                                       {"help", ui.help},
                                                                       {"quit", ui.quitRequest},
                                                                       {"tutorialMenu", ui.tutorial_menu},
                                                                       {"language", ui.language},
                                                                       {"policy", ui.policy},
                                                                       {"continue", ui.continueForAds},
                                                                       {"binPopup", ui.binBonus},
                                                                       {"resetRequest", ui.resetRequest},
                                                                       {"spin", ui.spin},
                                                                       {"leaveTutorial", ui.leaveTutorial}};
  // The screens come first in the table: the last panel shown is the popup on top.
  constexpr std::size_t firstPanel = 3;
  // Stays null when no panel from firstPanel on is shown, which readers take to mean that nothing
  // covers the screen.
  j["popup"] = nullptr;
  // The order of the table decides the popup: with pause and settings both shown, screens lists
  // the two and popup ends as settings, the later one.
  for (std::size_t k = 0; k < std::size(panels); ++k) {
    if (!Shown(panels[k].second)) continue;
    screens.push_back(panels[k].first);
    if (k >= firstPanel) j["popup"] = panels[k].first;
  }
  j["screens"] = screens;
  j["leaderboard"] = LeaderboardCommands::State(ui);
  j["language"] = engine::Localization::CurrentLanguage();
  j["sound"] = SoundManager::SfxOn() ? "on" : "off";
  j["music"] = SoundManager::MusicOn() ? "on" : "off";
  j["tutorial"] = ui.tutorialEntry ? std::string(EnumName(ui.tutorialEntry->progress())) : "not started";
  // The key is present in any case, null while no game is being replayed, so a reader need not
  // test for it.
  j["replay"] = nullptr;
  if (const ReplayPlayer* replay = game.manager.replay())
    j["replay"] = {{"played", replay->played()},
                   {"moves", replay->moves()},
                   {"speed", replay->speed()},
                   {"paused", replay->paused()},
                   {"ended", replay->ended()}};
  return j;
}

// Gives the canvas point of a board position, the coordinates the driver's pointer works in.
Vec2 GameCommands::Tile(const GameSceneRefs& game, int i, int j) {
  const ButtonController* tile = game.board.TileAt(i, j);
  if (!tile) throw std::invalid_argument("no board position (" + std::to_string(i) + ", " + std::to_string(j) + ")");
  return engine::Camera::WorldToCanvas(tile->transform().position());
}

void GameCommands::Place(ScriptDriver& driver, const GameSceneRefs& game, int i, int j) {
  // Comes first, so an unknown position throws before any input is queued.
  const Vec2 target = Tile(game, i, j);
  const GameController& board = game.board;
  // The code below takes the front piece and the holder without further tests, so both must exist
  // here.
  if (board.nextCells().empty() || !board.nextFieldHolder) throw std::runtime_error("no piece in the queue");
  const engine::Transform& holder = board.nextFieldHolder->transform();
  const Vec3 first = board.nextCells().front()->transform().position();
  // While dragged the holder is at full size: the first hexagon's offset grows by 1 / queue scale.
  const float grow = game.queue.MoveCellScale.x / holder.localScale().x;
  // With a queue scale of 0.5 and a full scale of 1, grow is 2, and a hexagon 0.3 from the
  // holder's centre lies 0.6 from it during the drag.
  const Vec3 offset = (first - holder.position()) * grow;
  const Vec3 targetWorld = engine::Camera::CanvasToWorld(target);
  // Worked back from the target, so that the first hexagon and not the finger ends up on the tile.
  // For a target at (2, 3) and an offset of (0.6, 0) the finger goes to (1.4, 1.6).
  const Vec3 pointer = targetWorld - offset - Vec3{0, pieceLift, 0};
  const Vec2 from = engine::Camera::WorldToCanvas(first);
  const Vec2 to = engine::Camera::WorldToCanvas(pointer);
  // At the limit of 120 units a drag over 18 frames still moves about 6.7 units a frame, enough to
  // start it.
  if ((to - from).Magnitude() >= detourBelow) {
    driver.Drag(from, to, placeFrames);
    return;
  }
  // The piece takes a drag only when the finger moves more than a pixel or two in the frame the drag
  // begins: a drop close to the press goes by way of a point well above it.
  const Vec2 via = from + Vec2{0, detourBelow};
  driver.Press(from);
  // Each leg takes half of placeFrames, 9 frames, so the detour lasts as long as a plain drag. The
  // way up covers 120 / 9, about 13 units a frame.
  for (const auto& [start, end] : {std::pair{from, via}, std::pair{via, to}})
    for (int k = 1; k <= placeFrames / 2; ++k) {
      // The last k gives a factor of 1, so each leg ends exactly on its end point. One frame
      // follows every move, or the game would see just the last of several positions.
      driver.Move(Vec2::Lerp(start, end, float(k) / float(placeFrames / 2)));
      driver.QueueFrames(1);
    }
  // Released where the last move ended; the frame after it lets the game handle the drop before
  // the next command.
  driver.Release(to);
  driver.QueueFrames(1);
}

// The handlers keep a reference to the driver and their own copy of game, whose members refer to
// the live scene. The caller's GameSceneRefs may go away, but the driver and the scene must
// outlast the commands.
void GameCommands::Register(ScriptDriver& driver, const GameSceneRefs& game) {
  driver.Register("state", "", 0, 0, [&driver, game](const ScriptDriver::Args&) { driver.Print(State(game)); });
  driver.Register("links", "", 0, 0, [&driver](const ScriptDriver::Args&) {
    driver.Print({{"links", engine::Device::OpenedLinks()}});
  });
  driver.Register("tile", "I J", 2, 0, [&driver, game](const ScriptDriver::Args& a) {
    const Vec2 p = Tile(game, Index(a[0]), Index(a[1]));
    driver.Print({{"tile", {Index(a[0]), Index(a[1])}}, {"x", p.x}, {"y", p.y}});
  });
  // Lists the queued piece's hexagons with their canvas points and values; an empty queue prints
  // an empty list.
  driver.Register("piece", "", 0, 0, [&driver, game](const ScriptDriver::Args&) {
    nlohmann::json hexes = nlohmann::json::array();
    for (const HexagonController* h : game.board.nextCells()) {
      const Vec2 p = engine::Camera::WorldToCanvas(h->transform().position());
      hexes.push_back({{"x", p.x}, {"y", p.y}, {"value", h->CellValue()}});
    }
    driver.Print({{"piece", hexes}});
  });
  driver.Register("ads", "fill|empty|fail[,KIND=MODE,...]", 1, 0, [game](const ScriptDriver::Args& a) {
    // Configure hands back its complaint as text; throwing it makes a bad mode fail in the same
    // way as a bad board position.
    if (const auto error = game.ads.Configure(a[0])) throw std::invalid_argument(*error);
  });
  driver.Register("place", "I J", 2, 0,
                  [&driver, game](const ScriptDriver::Args& a) { Place(driver, game, Index(a[0]), Index(a[1])); });
  LeaderboardCommands::Register(driver, game.ui);
}

}  // namespace Zellory
