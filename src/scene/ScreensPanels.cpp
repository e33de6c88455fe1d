#include "scene/ScreensPanels.h"

#include <string>

#include "data/GameConfig.h"
#include "hud/BinPriceText.h"
#include "hud/Coins.h"
#include "hud/HummerPriceText.h"
#include "hud/UndoPriceText.h"
#include "online/AnalyticsController.h"
#include "online/VideoButton.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

constexpr float offScreen = -1920;

// A titled card, hidden; `close` gets a round close control in its corner.
SceneObject& Card(SceneObject& panels, std::string name, std::string_view title, Vec2 size, UIController& ui,
                  void (UIController::*close)()) {
  SceneObject& card = S::Panel(panels, std::move(name), {0, 0}, size);
  S::Label(card, "Title", title, {0, size.y / 2 - 100}, {size.x - 220, 110}, 76, S::gold);
  if (close)
    S::IconButton(card, "CloseButton", "\u2715", {size.x / 2 - 80, size.y / 2 - 80}, 100, S::slate)
        .onClick.Add(&ui, close);
  card.SetActive(false);
  return card;
}

Text& Body(SceneObject& card, std::string_view text, float y, float height, float fontSize = 44) {
  return S::Label(card, "Text", text, {0, y}, {card.transform().sizeDelta().x - 80, height}, fontSize, S::text);
}

template <class PriceLabel>
void PriceRow(SceneObject& card, float y) {
  SceneObject& row = UiBuilder::Node(card, "Price", {0, y}, {500, 90});
  S::Label(row, "Caption", "Price", {-120, 0}, {220, 80}, 48, S::muted);
  S::Decoration(row, "Coin", "\u25CF", {40, 0}, {56, 56}, S::gold);
  S::Label(row, "Amount", "", {160, 0}, {200, 80}, 60, S::gold).gameObject().AddComponent<PriceLabel>();
}

SceneObject& PauseMenu(SceneObject& panels, UIController& ui) {
  SceneObject& menu = Card(panels, "PauseMenu", "PAUSED", {820, 1000}, ui, nullptr);
  S::TextButton(menu, "ResumeButton", "Resume", {0, 190}, {600, 150}, S::teal)
      .onClick.Add(&ui, &UIController::ExitPauseMenu);
  S::TextButton(menu, "ResetButton", "New game", {0, 10}, {600, 150}, S::blue).onClick.Add(&ui, &UIController::Reset);
  S::TextButton(menu, "SettingsButton", "Settings", {0, -170}, {600, 150}, S::slate)
      .onClick.Add(&ui, &UIController::ShowSettings);
  S::TextButton(menu, "HomeButton", "Home", {0, -350}, {600, 150}, S::coral).onClick.Add(&ui, &UIController::Home);
  SceneObject& lock = UiBuilder::Fill(menu, "LockPauseMenu");
  UiBuilder::AddImage(lock, UiBuilder::ShapePicture(DrawShape::RoundedRect, 52), S::cover);
  lock.SetActive(false);
  ui.lockPauseMenu = &lock;
  return menu;
}

// Anonymous usage statistics are shared unless the player turns them off here.
void AnalyticsToggle(SceneObject& menu) {
  SceneObject& row = UiBuilder::Node(menu, "AnalyticsToggle", {0, -250}, {640, 110});
  SceneObject& box = UiBuilder::Node(row, "Box", {-270, 0}, {84, 84});
  UiBuilder::AddImage(box, UiBuilder::ShapePicture(DrawShape::RoundedRect, 16), S::slate);
  SceneObject& check = UiBuilder::Fill(box, "Checkmark");
  UiBuilder::AddImage(check, UiBuilder::Icon("\u2714", S::teal, DrawShape::Rect, false)).raycastTarget = false;
  S::Label(row, "Label", "Share anonymous statistics", {50, 0}, {540, 100}, 38, S::text);
  Toggle& toggle = box.AddComponent<Toggle>();
  toggle.graphic = &check;
  toggle.SetWithoutGroup(AnalyticsController::sharing());
  toggle.onValueChanged.Add(&toggle, [](bool on) { AnalyticsController::sharing(on); });
}

SceneObject& SettingsMenu(SceneObject& panels, UIController& ui) {
  SceneObject& menu = Card(panels, "SettingsMenu", "SETTINGS", {820, 860}, ui, &UIController::HideSettings);
  S::TextButton(menu, "HelpButton", "How to play", {0, 110}, {600, 150}, S::blue)
      .onClick.Add(&ui, &UIController::ShowHelp);
  S::TextButton(menu, "TutorialButton", "Tutorial", {0, -70}, {600, 150}, S::slate)
      .onClick.Add(&ui, &UIController::ShowTutorialMenu);
  AnalyticsToggle(menu);
  return menu;
}

// One line of the shop's price list: what it is and its price in coins.
Text& ShopPrice(SceneObject& card, std::string name, std::string_view caption, float y) {
  SceneObject& row = UiBuilder::Node(card, std::move(name), {0, y}, {700, 76});
  S::Label(row, "Caption", caption, {-130, 0}, {440, 70}, 44, S::text);
  S::Decoration(row, "Coin", "\u25CF", {170, 0}, {44, 44}, S::gold);
  return S::Label(row, "Amount", "", {270, 0}, {170, 70}, 48, S::gold);
}

SceneObject& Shop(SceneObject& panels, UIController& ui) {
  SceneObject& shop = Card(panels, "Shop", "SHOP", {880, 1280}, ui, &UIController::HideShop);
  SceneObject& balance = S::Panel(shop, "Balance", {0, 400}, {420, 130}, S::slate);
  S::Decoration(balance, "Coin", "\u25CF", {-130, 0}, {70, 70}, S::gold);
  S::Label(balance, "Coins", "0", {40, 0}, {260, 110}, 72, S::text).gameObject().AddComponent<Coins>();
  Button& video = S::TextButton(shop, "WatchVideoButton",
                                "\u25B6 Watch a video  +" + std::to_string(GameConfig::coinsWatchAdReward),
                                {0, 220}, {780, 150}, S::teal);
  video.onClick.Add(&ui, &UIController::PlayVideo);
  video.gameObject().AddComponent<VideoButton>();
  Body(shop, "Prices", 80, 70, 44).color(S::muted);
  ShopPrice(shop, "HammerPrice", "Hammer", 0).gameObject().AddComponent<HummerPriceText>();
  ShopPrice(shop, "UndoPrice", "Undo", -90).gameObject().AddComponent<UndoPriceText>();
  ShopPrice(shop, "BinPrice", "Bin", -180).gameObject().AddComponent<BinPriceText>();
  ShopPrice(shop, "ContinuePrice", "Continue a lost game", -270).text(std::to_string(GameConfig::continueForCoinsPrice));
  ShopPrice(shop, "BoardPrice", "A new board", -360).text(std::to_string(GameConfig::openNewFieldPrice));
  Body(shop, "Coins also come from merges,\nbigger combos and the wheel.", -490, 130, 40);
  return shop;
}

SceneObject& BoosterPopup(SceneObject& panels, UIController& ui, std::string name, std::string_view title,
                          std::string_view glyph, std::string_view text, Button*& use) {
  SceneObject& card = Card(panels, std::move(name), title, {860, 960}, ui, &UIController::Hide);
  S::Decoration(card, "Icon", glyph, {0, 190}, {200, 200}, S::teal);
  Body(card, text, 0, 140);
  use = &S::TextButton(card, "UseButton", "Use", {0, -320}, {520, 150}, S::teal);
  return card;
}

SceneObject& QuitRequest(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "QuitRequest", "QUIT?", {820, 640}, ui, nullptr);
  Body(card, "Leave Zellory?\nYour boards are kept.", 40, 160);
  S::TextButton(card, "StayButton", "Stay", {-180, -180}, {320, 140}, S::teal).onClick.Add(&ui, &UIController::Hide);
  S::TextButton(card, "QuitButton", "Quit", {180, -180}, {320, 140}, S::coral)
      .onClick.Add(&ui, &UIController::QuitGame);
  return card;
}

SceneObject& Help(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "Help", "HOW TO PLAY", {900, 1080}, ui, &UIController::Hide);
  Body(card,
       "Drag the piece onto the board.\n"
       "Tap a double piece to turn it.\n\n"
       "Three or more equal cells that touch\n"
       "merge into one of the next number.\n"
       "Merges chain into combos.\n\n"
       "A group of top cells explodes\n"
       "and clears its neighbours.\n\n"
       "Coins buy the hammer, the bin\n"
       "and the undo. The game ends\n"
       "when the board is full.",
       -50, 840, 40);
  return card;
}

SceneObject& TutorialMenu(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "TutorialMenu", "TUTORIAL", {860, 700}, ui, &UIController::Hide);
  Body(card, "Learn the game with one\nguided move on the board.", 0, 200);
  return card;
}

SceneObject& ContinueWindow(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "ContinueForAds", "CONTINUE?", {820, 720}, ui, nullptr);
  Body(card, "Clear room on the board\nand play on.", 90, 160);
  Button& coins = S::TextButton(card, "CoinsButton", "Continue   \u25CF 100", {0, -90}, {620, 140}, S::teal);
  coins.onClick.Add(&ui, &UIController::ContunueForCoins);
  S::TextButton(card, "NoThanksButton", "No, thanks", {0, -250}, {620, 120}, S::slate)
      .onClick.Add(&ui, &UIController::HideContinueForAds);
  ui.coinsButton = &coins.gameObject();
  return card;
}

}  // namespace

void ScreensPanels::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  SceneObject& lock = UiBuilder::Fill(canvas, "LockImage");
  UiBuilder::AddImage(lock, UiBuilder::ShapePicture(DrawShape::Rect), S::cover);
  lock.SetActive(false);
  ui.lockImage = &lock;

  SceneObject& panels = UiBuilder::Fill(canvas, "Panels");
  panels.transform().anchoredPosition({0, offScreen});
  UITweenRectPosition& slide = panels.AddComponent<UITweenRectPosition>();
  slide.local = false;
  slide.from = {0, offScreen, 0};
  slide.to = {0, 0, 0};
  slide.duration = 0.3f;
  slide.curve = AnimationCurve::EaseOutBack(0.04f, 0.75f);
  ui.tweenPos = &slide;

  ui.pauseMenu = &PauseMenu(panels, ui);
  ui.settingsMenu = &SettingsMenu(panels, ui);
  ui.shop = &Shop(panels, ui);
  ui.hammerBonus = &BoosterPopup(panels, ui, "HammerBonus", "HAMMER", "\u2692",
                                 "Smash one cell of your choice\noff the board.", out.hammerBuy);
  PriceRow<HummerPriceText>(*ui.hammerBonus, -150);
  ui.undoBonus = &BoosterPopup(panels, ui, "UndoBonus", "UNDO", "\u21B6", "Take back your last move.", out.undoBuy);
  PriceRow<UndoPriceText>(*ui.undoBonus, -150);
  ui.quitRequest = &QuitRequest(panels, ui);
  ui.help = &Help(panels, ui);
  ui.tutorial_menu = &TutorialMenu(panels, ui);
  ui.continueForAds = &ContinueWindow(panels, ui);
}

}  // namespace Zellory
