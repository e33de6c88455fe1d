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
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Canvas.h"
#include "scene/AdvertsScene.h"
#include "scene/BoardScene.h"
#include "scene/BoosterPopups.h"
#include "scene/ScreensScene.h"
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

Booster& AddBooster(const ScreensScene::BoosterSlot& slot, BoosterItem item) {
  Booster& b = slot.button->gameObject().AddComponent<Booster>();
  b.item = item;
  b.btnBuy = slot.btnBuy;
  b.amountText = slot.amountText;
  return b;
}

}  // namespace

GameSceneRefs GameScene::Build(const HouseAdSettings& adSettings) {
  Scene& scene = Scene::Current();
  GameLanguage::Launch(GameLanguage::Folder());
  Scene::Build build(scene);  // every Awake runs once the whole scene is wired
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
  AnalyticsController& analytics = managers.AddComponent<AnalyticsController>();
  HouseAds& ads = AdvertsScene::Build(adSettings);

  ScreensScene::Screens screens = ScreensScene::Build();
  screens.share->leftOut.push_back(&ads.gameObject());
  CommonLib& common = *screens.commonLib;
  common.adService = &ads;
  common.secondNetwork = &ads;
  common.plexoAds = "house";
  BoardSceneRefs board = BoardScene::Build(*screens.inGame);
  GameController& controller = board.controller;
  controller.hudCanvas = screens.hudButtons;
  controller.buttonCanvas = screens.hudButtons;
  controller.inGameButtons = screens.hudButtons;
  controller.undoBooster = screens.Booster(BoosterItem::Undo).button;

  // The booster bar: a booster with stock is used at once; without stock a booster first shows its
  // price in its popup, whose "use" control buys one. A press on the armed hammer puts it down.
  CommandHandler& handler = managers.AddComponent<CommandHandler>();
  handler.hammer = &AddBooster(screens.Booster(BoosterItem::Hammer), BoosterItem::Hammer);
  handler.undo = &AddBooster(screens.Booster(BoosterItem::Undo), BoosterItem::Undo);
  handler.bin = &AddBooster(screens.Booster(BoosterItem::Bin), BoosterItem::Bin);
  UIController& ui = *screens.ui;
  ui.commandHandler = &handler;
  ui.tutorialEntry = &tutorial;
  for (const BoosterItem item : boosterItems) {
    const std::size_t k = BoosterTable::Index(item);
    Booster& booster = *screens.boosters[k].button->gameObject().GetComponent<Booster>();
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
  targets.coin = screens.inGameUI->Find("CoinsPanel");
  targets.hammer = handler.hammer;
  targets.undo = handler.undo;
  targets.bin = handler.bin;
  SpinController& spin = SpinScene::Build(ui.tweenPos->gameObject(), ui, targets);

  return {manager, controller, board.queue, ui, common, ads, analytics, spin};
}

}  // namespace Zellory
