/*
 * Assembles the game's modal cards from the shared style helpers and leaves a pointer to each in
 * the UIController, whose methods the buttons call. Build makes the blocker first, then the
 * container with its slide tween, then the cards as children of that container. The booster table
 * drives both the shop's price lines and the popups, so a new row there shows up in both. Each
 * builder returns its card for Build to store, while a few also set a controller field for a part
 * inside the card.
 */
#include "scene/ScreensPanels.h"

#include <string>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "hud/Coins.h"
#include "hud/PriceText.h"
#include "online/VideoButton.h"
#include "platform/core/SceneObject.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/BoosterPopups.h"
#include "scene/ScreensSettings.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

// One constant serves both the container's first position and the tween's start, so the slide
// begins exactly where the panels rest.
constexpr float offScreen = -1920;

// A titled card, hidden; `close` gets a round close control in its corner.
SceneObject& Card(SceneObject& panels, std::string name, Caption title, Vec2 size, UIController& ui,
                  void (UIController::*close)()) {
  SceneObject& card = S::Card(panels, std::move(name), title, size);
  // A null `close` leaves the card without a corner control. Such a card must bring buttons of its
  // own that lead out of it, as the pause menu and the yes-or-no requests do.
  if (close) S::CloseButton(card).onClick.Add(&ui, close);
  return card;
}

Text& Body(SceneObject& card, Caption text, float y, float height, float fontSize = 44) {
  return S::Body(card, text, y, height, fontSize);
}

void PriceRow(SceneObject& card, float y, BoosterItem item) {
  SceneObject& row = UiBuilder::Node(card, "Price", {0, y}, {500, 90});
  S::Label(row, "Caption", "booster.price", {-120, 0}, {220, 80}, 48, S::muted);
  S::Coin(row, {40, 0}, 56);
  // The amount starts empty and no price is written here; PriceText is told which booster the
  // label belongs to.
  S::Label(row, "Amount", Caption::Raw(""), {160, 0}, {200, 80}, 60, S::gold)
      .gameObject()
      .AddComponent<PriceText>()
      .item = item;
}

SceneObject& PauseMenu(SceneObject& panels, UIController& ui) {
  SceneObject& menu = Card(panels, "PauseMenu", "pause.title", {820, 1000}, ui, nullptr);
  S::TextButton(menu, "ResumeButton", "pause.resume", {0, 190}, {600, 150}, S::teal)
      .onClick.Add(&ui, &UIController::ExitPauseMenu);
  // The choice that throws the game away wears the warning colour.
  S::TextButton(menu, "ResetButton", "pause.newGame", {0, 10}, {600, 150}, S::coral)
      .onClick.Add(&ui, &UIController::AskNewGame);
  S::TextButton(menu, "SettingsButton", "pause.settings", {0, -170}, {600, 150}, S::slate)
      .onClick.Add(&ui, &UIController::ShowSettings);
  S::TextButton(menu, "HomeButton", "pause.home", {0, -350}, {600, 150}, S::blue).onClick.Add(&ui, &UIController::Home);
  // The cover is added after the four buttons, so it is the menu's last child and spans the whole
  // card. It starts inactive, and the controller reaches it through lockPauseMenu.
  SceneObject& lock = UiBuilder::Fill(menu, "LockPauseMenu");
  UiBuilder::AddImage(lock, UiBuilder::ShapePicture(DrawShape::RoundedRect, 52), S::cover);
  lock.SetActive(false);
  ui.lockPauseMenu = &lock;
  return menu;
}

// One line of the shop's price list: what it is and its price in coins.
Text& ShopPrice(SceneObject& card, std::string name, Caption caption, float y) {
  SceneObject& row = UiBuilder::Node(card, std::move(name), {0, y}, {700, 76});
  S::Label(row, "Caption", caption, {-130, 0}, {440, 70}, 44, S::text);
  S::Coin(row, {170, 0}, 44);
  // The empty amount label is returned so that the caller decides how it is filled: boosters
  // attach a PriceText, the continue line sets a fixed number.
  return S::Label(row, "Amount", Caption::Raw(""), {270, 0}, {170, 70}, 48, S::gold);
}

SceneObject& Shop(SceneObject& panels, UIController& ui) {
  SceneObject& shop = Card(panels, "Shop", "shop.title", {880, 1280}, ui, &UIController::HideShop);
  SceneObject& balance = S::Panel(shop, "Balance", {0, 400}, {420, 130}, S::slate);
  S::Coin(balance, {-130, 0}, 70);
  S::Label(balance, "Coins", Caption::Raw("0"), {40, 0}, {260, 110}, 72, S::text).gameObject().AddComponent<Coins>();
  Button& video = S::TextButton(shop, "WatchVideoButton", "shop.video", {0, 220}, {780, 150}, S::teal);
  // The caption is set a second time because it needs the coin reward as an argument. The lookup
  // depends on TextButton giving its text child the name "Label".
  LocalizedText::Set(*video.gameObject().Find("Label")->GetComponent<Text>(), "shop.video",
                     {std::to_string(GameConfig::coinsWatchAdReward)});
  video.onClick.Add(&ui, &UIController::PlayVideo);
  video.gameObject().AddComponent<VideoButton>();
  Body(shop, "shop.prices", 80, 70, 44).color(S::muted);
  // `y` carries on from the loop into the continue line. Rows sit at 0, -90, -180 and so on, so
  // three boosters would put the continue price at -270. The text below is fixed at -490, so every
  // added booster narrows the gap above it.
  float y = 0;
  for (const BoosterTable::Row& row : BoosterTable::rows) {
    ShopPrice(shop, std::string(row.stockKey) + "Price", row.shopCaption, y)
        .gameObject()
        .AddComponent<PriceText>()
        .item = row.item;
    y -= 90;
  }
  // This price is a constant of GameConfig rather than a booster's, so it is written once and
  // needs no PriceText.
  ShopPrice(shop, "ContinuePrice", "shop.continue", y).text(std::to_string(GameConfig::continueForCoinsPrice));
  Body(shop, "shop.text", -490, 130, 40);
  return shop;
}

// `use` is an out parameter: the button's address goes straight into the slot the caller passes,
// and no click handler is attached here.
SceneObject& BoosterPopup(SceneObject& panels, UIController& ui, const BoosterTable::Row& row, Button*& use) {
  SceneObject& card = Card(panels, std::string(row.popup), row.title, {860, 960}, ui, &UIController::Hide);
  S::Decoration(card, "Icon", row.glyph, {0, 190}, {200, 200}, S::teal);
  Body(card, row.text, 0, 140);
  use = &S::TextButton(card, "UseButton", "booster.use", {0, -320}, {520, 150}, S::teal);
  // The price is passed as a function, not a number, so it is read whenever the colour is worked
  // out. The item is captured by copy and does not depend on `row` staying alive.
  S::GreyWhenUnaffordable(*use->gameObject().GetComponent<Image>(),
                          [item = row.item] { return GameData::Price(item); });
  PriceRow(card, -150, row.item);
  return card;
}

SceneObject& QuitRequest(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "QuitRequest", "quit.title", {820, 640}, ui, nullptr);
  Body(card, "quit.text", 40, 160);
  S::TextButton(card, "StayButton", "quit.stay", {-180, -180}, {320, 140}, S::teal)
      .onClick.Add(&ui, &UIController::Hide);
  S::TextButton(card, "QuitButton", "quit.quit", {180, -180}, {320, 140}, S::coral)
      .onClick.Add(&ui, &UIController::QuitGame);
  return card;
}

SceneObject& LeaveTutorial(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "LeaveTutorial", "tutorial.title", {820, 640}, ui, nullptr);
  Body(card, "tutorial.leave", 40, 160);
  // The stay caption is shared with the quit request, so changing that translation changes both
  // cards.
  S::TextButton(card, "StayButton", "quit.stay", {-180, -180}, {320, 140}, S::teal)
      .onClick.Add(&ui, &UIController::Hide);
  S::TextButton(card, "LeaveButton", "tutorial.skip", {180, -180}, {320, 140}, S::coral)
      .onClick.Add(&ui, &UIController::LeaveTutorial);
  return card;
}

// The card does not know which board is meant. The main screen hands the reset action to
// UIController::AskReset, and the confirm button merely calls ConfirmReset.
SceneObject& ResetRequest(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "ResetRequest", "reset.title", {860, 700}, ui, nullptr);
  Body(card, "reset.text", 40, 220);
  S::TextButton(card, "KeepButton", "reset.keep", {-195, -210}, {370, 140}, S::slate)
      .onClick.Add(&ui, &UIController::Hide);
  S::TextButton(card, "ConfirmButton", "reset.confirm", {195, -210}, {370, 140}, S::coral)
      .onClick.Add(&ui, &UIController::ConfirmReset);
  return card;
}

SceneObject& Help(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "Help", "help.title", {920, 1200}, ui, &UIController::Hide);
  Body(card, "help.text", -60, 900, 38);
  return card;
}

SceneObject& ContinueWindow(SceneObject& panels, UIController& ui) {
  SceneObject& card = Card(panels, "ContinueForAds", "continue.title", {820, 720}, ui, nullptr);
  Body(card, "continue.text", 90, 160);
  Button& coins = S::ContinueButton(card, "CoinsButton", {0, -90}, {620, 140});
  coins.onClick.Add(&ui, &UIController::ContunueForCoins);
  S::TextButton(card, "NoThanksButton", "continue.noThanks", {0, -250}, {620, 120}, S::slate)
      .onClick.Add(&ui, &UIController::HideContinueForAds);
  // The coins button is stored apart from its card so that the controller can address it on its
  // own.
  ui.coinsButton = &coins.gameObject();
  return card;
}

}  // namespace

void ScreensPanels::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  // The blocker is created before the container, so it comes earlier among the canvas's children
  // than the panels it belongs behind.
  SceneObject& lock = UiBuilder::Fill(canvas, "LockImage");
  UiBuilder::AddImage(lock, UiBuilder::ShapePicture(DrawShape::Rect), S::cover);
  lock.SetActive(false);
  ui.lockImage = &lock;

  // ScreensScene::BuildPanels finds this object by the name "Panels" to put the leaderboard inside
  // it, so the name must not change on one side only.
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
  ui.shop = &Shop(panels, ui);
  // The call and `.popup` bind tighter than `.*`, so Of(row.item).popup is a pointer to a
  // UIController member and the new card is stored in that member. The use button's slot is chosen
  // by the booster's index, not by counting loop passes.
  for (const BoosterTable::Row& row : BoosterTable::rows)
    ui.*BoosterPopups::Of(row.item).popup =
        &BoosterPopup(panels, ui, row, out.boosterUse[BoosterTable::Index(row.item)]);
  ui.resetRequest = &ResetRequest(panels, ui);
  ui.quitRequest = &QuitRequest(panels, ui);
  ui.leaveTutorial = &LeaveTutorial(panels, ui);
  ui.help = &Help(panels, ui);
  // Unlike the builders above, this one stores its cards in the controller itself.
  ScreensSettings::Build(panels, ui);
  ui.continueForAds = &ContinueWindow(panels, ui);
}

}  // namespace Zellory
