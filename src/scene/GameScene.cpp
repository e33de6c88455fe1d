/*
 * Assembles the game's scene in nine steps and then hands out references to its main components.
 * BuildPart runs one step per call, in the order of its table, and Build simply calls it until
 * nothing is left. The steps pass their results on through Parts, which lives only while the scene
 * is being built. A later step dereferences what an earlier one stored there, so the table's order
 * is also the order of dependencies. Wiring comes last: it connects the boosters, the popups and
 * the spin, fills refs_ and closes the open scene build.
 */
#include "scene/GameScene.h"

#include "actions/Booster.h"
#include "actions/CommandHandler.h"
#include "actions/QueueCellController.h"
#include "actions/ResetCommand.h"
#include "actions/TutorialEntry.h"
#include "audio/SoundLibrary.h"
#include "audio/SoundManager.h"
#include "board/GameController.h"
#include "flow/GameManager.h"
#include "flow/ModeController.h"
#include "online/AnalyticsController.h"
#include "online/CommonLib.h"
#include "online/HouseAds.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/localization/Localization.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Canvas.h"
#include "scene/AdvertsScene.h"
#include "scene/BoardScene.h"
#include "scene/BoosterPopups.h"
#include "scene/ScreensScene.h"
#include "scene/ScreensStyle.h"
#include "scene/SpinScene.h"
#include "screens/GameLanguage.h"
#include "screens/UIController.h"
#include "share/ScreenshotManager.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

using namespace engine;

namespace {

constexpr const char* tutorialText =
    "Drag the piece below the board onto free places.\n"
    "Tap it to turn a piece of two hexagons.\n"
    "Three or more equal numbers that touch merge into the one you placed.\n"
    "Merge 128s to blast their neighbourhood clear.\n";

// Puts the Booster on the button's own object, which is where Wiring looks for it again with
// GetComponent. The scene object owns the component, so the returned reference outlives this call.
Booster& AddBooster(const ScreensScene::BoosterSlot& slot, BoosterItem item) {
  Booster& b = slot.button->gameObject().AddComponent<Booster>();
  b.item = item;
  b.btnBuy = slot.btnBuy;
  b.amountText = slot.amountText;
  return b;
}

}  // namespace

// What the steps share between calls. The pointers own nothing; they stay null until the step that
// sets them has run.
struct GameScene::Parts {
  HouseAdSettings adSettings;
  std::optional<Scene::Build> build;  // open from the first part to the last
  // Index into BuildPart's table of the step that the next call runs.
  std::size_t next = 0;
  GameManager* manager = nullptr;
  TutorialEntry* tutorial = nullptr;
  AnalyticsController* analytics = nullptr;
  HouseAds* ads = nullptr;
  ScreensScene::Screens screens;
  std::optional<BoardSceneRefs> board;
};

// Only stores the settings; nothing is added to the scene before the first BuildPart.
GameScene::GameScene(const HouseAdSettings& ads) : parts_(std::make_unique<Parts>()) { parts_->adSettings = ads; }

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
GameScene::~GameScene() = default;

// With nine steps, the first eight calls return true. The ninth runs Wiring, drops parts_ and
// returns false.
bool GameScene::BuildPart() {
  // Each part is short enough for a frame and a touch to come between any two.
  static constexpr void (GameScene::*order[])() = {&GameScene::Language,    &GameScene::Managers, &GameScene::Menus,
                                                   &GameScene::GameScreens, &GameScene::Panels,   &GameScene::Board,
                                                   &GameScene::Tiles,       &GameScene::Cells,    &GameScene::Wiring};
  // A null parts_ means the scene is whole, so further calls do nothing and return false again.
  if (!parts_) return false;
  (this->*order[parts_->next++])();
  if (parts_->next < std::size(order)) return true;
  parts_.reset();
  return false;
}

// The result holds references to components and none to the local builder, so it stays usable
// after the builder is gone. refs() has a value here because Wiring fills it before BuildPart
// first returns false.
GameSceneRefs GameScene::Build(const HouseAdSettings& ads) {
  GameScene scene(ads);
  while (scene.BuildPart()) {
  }
  return *scene.refs();
}

// Uses nothing from Parts or the scene, so it can be drawn before the first step has run; then it
// shows the background alone.
void GameScene::Splash(DrawList& list) {
  constexpr float w = DrawList::referenceWidth, h = DrawList::referenceHeight;
  // Past the reference rectangle on every side, as the background canvas reaches the screen's edges.
  DrawItem& background = list.Add();
  // Starting at (-w, -h) with three times the size, the background reaches from -w to 2w across:
  // one whole reference width beyond each side.
  background.xf = {1, 0, 0, 1, -w, -h};
  background.size = {3 * w, 3 * h};
  background.color = ScreensStyle::background;
  // The title, once the texts are in, where the main screen's title will stand.
  if (!Localization::HasLanguage(Localization::fallbackLanguage)) return;
  DrawItem& title = list.Add();
  title.kind = DrawItem::Kind::Text;
  title.xf = {1, 0, 0, 1, 40, h / 2 + 590};
  title.size = {1000, 220};
  title.text = Localization::Get("main.title");
  title.fontSize = 176;
  title.bold = true;
  title.color = ScreensStyle::gold;
}

// Has to come first: later steps make labels from text keys, and the build must be open before the
// first component is added. Otherwise a component could wake before the lines after its
// AddComponent have set its fields.
void GameScene::Language() {
  GameLanguage::Launch(GameLanguage::Folder());
  parts_->build.emplace(Scene::Current());  // every Awake runs once the whole scene is wired
}

// Keeps in parts_ what later steps need: Panels takes the adverts, Wiring the rest. Wiring also
// adds the CommandHandler to this same managers object, reaching it through the manager.
void GameScene::Managers() {
  Scene& scene = Scene::Current();
  const SoundLibrary& sounds = SoundLibrary::Shared();
  SceneObject& managers = scene.CreateObject("Managers");
  SoundManager& sound = managers.AddComponent<SoundManager>();
  sound.music = sounds.music();
  GameManager& manager = managers.AddComponent<GameManager>();
  manager.buttonSfx = sounds.Find("button");
  manager.gameOver = sounds.Find("gameOver");
  manager.tutorial = tutorialText;
  managers.AddComponent<ModeController>().fields = &BoardScene::Fields();
  TutorialEntry& tutorial = managers.AddComponent<TutorialEntry>();
  tutorial.manager = &manager;
  parts_->manager = &manager;
  parts_->tutorial = &tutorial;
  parts_->analytics = &managers.AddComponent<AnalyticsController>();
  parts_->ads = &AdvertsScene::Build(parts_->adSettings);
}

void GameScene::Menus() { ScreensScene::BuildMenus(parts_->screens); }

void GameScene::GameScreens() { ScreensScene::BuildGame(parts_->screens); }

// Needs the adverts from Managers. The share and commonLib pointers are dereferenced unchecked, so
// the screen steps must have set them by now.
void GameScene::Panels() {
  ScreensScene::Screens& screens = parts_->screens;
  ScreensScene::BuildPanels(screens);
  screens.share->leftOut.push_back(&parts_->ads->gameObject());
  CommonLib& common = *screens.commonLib;
  // Both advert slots point to the same HouseAds component.
  common.adService = parts_->ads;
  common.secondNetwork = parts_->ads;
  common.plexoAds = "house";
}

// Keeps the board's references in parts_, because Tiles and Cells fill this same board in later
// calls, possibly frames apart.
void GameScene::Board() {
  ScreensScene::Screens& screens = parts_->screens;
  BoardSceneRefs& board = parts_->board.emplace(BoardScene::BuildUnfilled(*screens.inGame, BoardSounds::FromLibrary()));
  GameController& controller = board.controller;
  // Three roles, one ButtonGroup: the one on the booster row. The pause and spin buttons hang
  // below the top bar and are therefore not in it.
  controller.hudCanvas = screens.hudButtons;
  controller.buttonCanvas = screens.hudButtons;
  controller.inGameButtons = screens.hudButtons;
  controller.undoBooster = screens.Booster(BoosterItem::Undo).button;
}

void GameScene::Tiles() { BoardScene::FillTiles(*parts_->board); }

void GameScene::Cells() { BoardScene::FillCells(*parts_->board); }

void GameScene::Wiring() {
  ScreensScene::Screens& screens = parts_->screens;
  SceneObject& managers = parts_->manager->gameObject();
  // The booster bar: a booster with stock is used at once; without stock a booster first shows its
  // price in its popup, whose "use" control buys one. A press on the armed hammer puts it down.
  CommandHandler& handler = managers.AddComponent<CommandHandler>();
  // The three boosters must be added before the loop below, which fetches each one from its button
  // and dereferences it unchecked.
  handler.hammer = &AddBooster(screens.Booster(BoosterItem::Hammer), BoosterItem::Hammer);
  handler.undo = &AddBooster(screens.Booster(BoosterItem::Undo), BoosterItem::Undo);
  handler.bin = &AddBooster(screens.Booster(BoosterItem::Bin), BoosterItem::Bin);
  UIController& ui = *screens.ui;
  ui.commandHandler = &handler;
  ui.tutorialEntry = parts_->tutorial;
  for (const BoosterItem item : boosterItems) {
    const std::size_t k = BoosterTable::Index(item);
    Booster& booster = *screens.boosters[k].button->gameObject().GetComponent<Booster>();
    // The stock is read at the press, not now: with an amount of 1 the booster is used, with 0 its
    // popup opens. The item is captured by value because the loop variable ends with each pass;
    // the references lead to components that live on in the scene.
    screens.boosters[k].button->onClick.Add(&handler, [&handler, &ui, &booster, item] {
      if (handler.CancelHammer()) return;
      if (booster.amount > 0)
        handler.Use(item);
      else
        (ui.*BoosterPopups::Of(item).show)();
    });
    screens.boosterUse[k]->onClick.Add(&handler, [&handler, &ui, item] {
      handler.Use(item);
      ui.Hide();
    });
  }

  SpinScene::Targets targets;
  targets.inGameUI = screens.inGameUI;
  targets.buttonsCanvas = screens.gameCanvas->gameObject().GetComponent<Canvas>();
  // Found by the name that the top bar gives the panel, so renaming it there means changing it
  // here.
  targets.coin = screens.inGameUI->Find("CoinsPanel");
  targets.hammer = handler.hammer;
  targets.undo = handler.undo;
  targets.bin = handler.bin;
  SpinController& spin = SpinScene::Build(ui.tweenPos->gameObject(), ui, targets);

  const BoardSceneRefs& board = *parts_->board;
  refs_.emplace(GameSceneRefs{*parts_->manager, board.controller, board.queue, ui, *screens.commonLib, *parts_->ads,
                              *parts_->analytics, spin});
  // Ending the build lets the components wake, so every field above has to be set before this
  // line. BuildPart discards the rest of parts_ right after.
  parts_->build.reset();
}

}  // namespace Zellory
