/*
 * Builds what is seen during a game: an empty area for the board and, over the same space, an
 * overlay with the top bar, the booster row, the replay controls, the combo banner and the hints.
 * Objects that others need are stored twice, in the UIController for showing and hiding and in the
 * Screens struct for later building steps. The top bar must be made before the booster row, which
 * looks it up by name. The banner, hints and replay bar are made once and start inactive, while
 * coin labels are made on demand through a callback.
 */
#include "scene/ScreensHud.h"

#include <string>

#include "data/GameData.h"
#include "hud/CoinText.h"
#include "hud/Coins.h"
#include "hud/ComboText.h"
#include "hud/HammerHint.h"
#include "hud/PriceText.h"
#include "hud/Score.h"
#include "hud/TopScore.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneLayers.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"
#include "tween/UITweenPosition.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

// The top bar and the booster bar keep to the screen's edges, a margin inside them; the board takes
// the space between.
constexpr Vec2 top{0.5f, 1};
constexpr Vec2 bottom{0.5f, 0};

// The score, best score and coin labels start at "0" and each carries its own component. The bar's
// name and that of the coins panel are used for lookups elsewhere, so they must stay in step.
void TopBar(SceneObject& ui, UIController& controller) {
  SceneObject& bar = UiBuilder::Node(ui, "TopBar", {0, -190}, {1080, 240}, top);
  SceneObject& scorePanel = S::Panel(bar, "ScorePanel", {0, 0}, {420, 200});
  S::Label(scorePanel, "Caption", "hud.score", {0, 52}, {400, 50}, 36, S::muted);
  S::Label(scorePanel, "Score", Caption::Raw("0"), {0, -22}, {400, 110}, 92, S::text)
      .gameObject()
      .AddComponent<Score>();

  SceneObject& best = UiBuilder::Node(bar, "BestScore", {-350, -55}, {260, 170});
  S::Label(best, "Caption", "hud.best", {0, 36}, {260, 50}, 34, S::muted);
  S::Label(best, "TopScore", Caption::Raw("0"), {0, -24}, {260, 80}, 60, S::gold).gameObject().AddComponent<TopScore>();

  SceneObject& coins = S::Panel(bar, "CoinsPanel", {350, 0}, {260, 100}, S::slate);
  S::Coin(coins, {-86, 0}, 60);
  S::Label(coins, "Coins", Caption::Raw("0"), {28, 0}, {170, 80}, 52, S::text).gameObject().AddComponent<Coins>();
  // Below the coins, inside the bar: the shop, where a video earns coins.
  Button& shop = S::IconButton(coins, "ShopButton", "+", {0, -86}, 64, S::teal);
  shop.onClick.Add(&controller, &UIController::ShowShop);
  // The tutorialHides slots are shared out by hand: 0 here, 1 and 2 in BoosterBar.
  controller.tutorialHides[0] = &shop.gameObject();
}

// Makes one booster's button from its table row. The result holds the button, the price badge and
// the count text, which AddBooster in the game scene passes on to the Booster component.
ScreensScene::BoosterSlot BoosterButton(SceneObject& bar, const BoosterTable::Row& row) {
  Button& button = S::IconButton(bar, std::string(row.button), row.glyph, {row.barX, 0}, 160, S::panelEdge);
  SceneObject& o = button.gameObject();
  // The count and its disc are one object, so hiding the count hides the disc.
  SceneObject& stock = UiBuilder::Node(o, "Amount", {60, 60}, {70, 70});
  // The disc takes no presses, so one that lands on it still reaches the button beneath.
  UiBuilder::AddImage(stock, UiBuilder::ShapePicture(DrawShape::Circle), S::teal).raycastTarget = false;
  Text& amount = UiBuilder::AddText(stock, Caption::Raw("1"), 40, S::text, true);
  SceneObject& badge = S::Panel(o, "BuyBadge", {0, -88}, {170, 64}, S::background);
  // Needs the panel's "Face" child with an Image, dereferenced unchecked. The price is asked for
  // at each call, not fixed here, so the grey state can follow a changed price.
  S::GreyWhenUnaffordable(*badge.Find("Face")->GetComponent<Image>(),
                          [item = row.item] { return GameData::Price(item); });
  S::Coin(badge, {-52, 0}, 36);
  S::Label(badge, "Price", Caption::Raw(""), {16, 0}, {110, 56}, 36, S::gold)
      .gameObject()
      .AddComponent<PriceText>()
      .item = row.item;
  // Hidden at first, matching the count of 1 set above.
  badge.SetActive(false);
  return {&button, &badge, &amount};
}

// Fills the booster slots and the button group that the game scene later gives to the board's
// controller. Pause and spin are built here too, but below the top bar, so switching the row's
// group does not touch them.
void BoosterBar(SceneObject& ui, UIController& controller, ScreensScene::Screens& out) {
  // The boosters share the row of the queued piece, which stays free in the middle (x -140 to 220).
  SceneObject& bar = UiBuilder::Node(ui, "InGameButtons", {0, 250}, {1080, 260}, bottom);
  out.hudButtons = &bar.AddComponent<ButtonGroup>();
  // Each slot is chosen by the item's index and not by the loop's position, so out.Booster(item)
  // and the game scene's loop find the same button.
  for (const BoosterTable::Row& row : BoosterTable::rows)
    out.boosters[BoosterTable::Index(row.item)] = BoosterButton(bar, row);
  // The armed hammer blocks the bar but not itself: a second press puts it down.
  out.Booster(BoosterItem::Hammer).button->gameObject().AddComponent<ButtonGroup>().ignoreParentGroups = true;
  // TopBar must have run before this, as the lookup's result is dereferenced unchecked.
  Button& pause = S::IconButton(*ui.Find("TopBar"), "PauseButton", "II", {-450, 95}, 110, S::slate);
  pause.onClick.Add(&controller, &UIController::Pause);
  Button& spin = S::IconButton(*ui.Find("TopBar"), "SpinButton", "\u2638", {450, 95}, 100, S::slate);
  spin.onClick.Add(&controller, &UIController::ShowSpin);
  controller.tutorialHides[1] = &pause.gameObject();
  controller.tutorialHides[2] = &spin.gameObject();
  controller.inGameButtons = &bar;
}

// In the booster bar's place while a game is watched again, above the queued piece, which stays in
// sight: speed, pause, one move; the close sits where the pause control is.
void ReplayBar(SceneObject& ui, UIController& controller) {
  // Spans the whole safe area so that the controls at the bottom and the close button at the top
  // hang below one object and are shown or hidden together.
  SceneObject& bar = UiBuilder::SafeFill(ui, "ReplayBar");
  bar.AddComponent<ButtonGroup>();
  // Same place and size as the booster row. The buttons sit 160 above its centre, so 250 + 160 =
  // 410 above the bottom edge, which leaves the queued piece free.
  SceneObject& controls = UiBuilder::Node(bar, "Controls", {0, 250}, {1080, 260}, bottom);
  S::Label(controls, "Title", "replay.title", {0, 270}, {900, 60}, 44, S::muted);
  Button& speed =
      S::TextButton(controls, "ReplaySpeedButton", Caption::Raw("1\u00D7"), {-340, 160}, {280, 120}, S::slate);
  speed.onClick.Add(&controller, &UIController::ReplaySpeed);
  // The caption is found by the child name "Label" and kept, so that the controller can change it
  // without searching.
  controller.replaySpeedText = speed.gameObject().Find("Label")->GetComponent<Text>();
  Button& pause = S::TextButton(controls, "ReplayPauseButton", "replay.pause", {0, 160}, {320, 120}, S::blue);
  pause.onClick.Add(&controller, &UIController::ReplayPause);
  controller.replayPauseText = pause.gameObject().Find("Label")->GetComponent<Text>();
  S::TextButton(controls, "ReplayStepButton", "replay.step", {340, 160}, {280, 120}, S::slate)
      .onClick.Add(&controller, &UIController::ReplayStep);
  // Matches the pause button: that one is 95 above the centre of a bar placed 190 below the top
  // edge, and -190 + 95 = -95.
  SceneObject& corner = UiBuilder::Node(bar, "Corner", {-450, -95}, {110, 110}, top);
  S::IconButton(corner, "ReplayCloseButton", "\u2715", {0, 0}, 110, S::slate)
      .onClick.Add(&controller, &UIController::CloseReplay);
  bar.SetActive(false);
  controller.replayBar = &bar;
}

// One banner serves every combo. Its tween plays on activation, so showing it again requires
// switching it off first.
SceneObject& ComboBanner(SceneObject& ui) {
  SceneObject& banner = S::Panel(ui, "ComboText", {0, 300}, {760, 170}, S::teal);
  SceneLayers::Put(banner, SceneLayers::popupLabels);
  ComboText& combo = banner.AddComponent<ComboText>();
  combo.textCombos = {"combo.1", "combo.2", "combo.3", "combo.4", "combo.5", "combo.6"};
  combo.comboText = &S::Label(banner, "Text", "combo.2", {0, 0}, {740, 150}, 96, S::text);
  UITweenRectPosition& rise = banner.AddComponent<UITweenRectPosition>();
  rise.local = false;
  // The rise sets the position itself, from 260 to 380 in 0.9 seconds; the 300 given to the panel
  // is only where it stands before the tween runs.
  rise.from = {0, 260, 0};
  rise.to = {0, 380, 0};
  rise.duration = 0.9f;
  rise.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
  combo.tweenPosition = &rise;
  banner.SetActive(false);
  return banner;
}

// Makes a new label below the given parent at each call and returns it inactive, so the caller can
// set the amount before activating it.
SceneObject& CoinLabel(SceneObject& parent) {
  SceneObject& label = UiBuilder::Node(parent, "CoinsUpText", {0, 0}, {260, 90});
  // Switched off before the tween is added, so the rise cannot start while the label is still
  // being put together.
  label.SetActive(false);
  SceneLayers::Put(label, SceneLayers::popupLabels);
  CoinText& coin = label.AddComponent<CoinText>();
  S::Coin(label, {-100, 0}, 54);
  coin.coinsText = &S::Label(label, "Amount", Caption::Raw("+ 0"), {30, 0}, {200, 90}, 64, S::gold);
  UITweenPosition& rise = label.AddComponent<UITweenPosition>();
  rise.local = true;
  rise.to = {0, 0.6f, 0};
  rise.duration = 0.8f;
  rise.curve = AnimationCurve::EaseOutBack(0.05f, 0.8f);
  rise.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
  coin.positionTween = &rise;
  return label;
}

SceneObject& Hint(SceneObject& ui, std::string name, Caption text) {
  SceneObject& hint = S::Panel(ui, std::move(name), {0, 460}, {900, 150}, S::slate);
  // The panel is made first and then tied to the bottom edge. The position is set again afterwards
  // so that 460 counts from that edge: the hint spans 385 to 535, just above the booster row,
  // which ends at 250 + 130 = 380.
  hint.transform().SetAnchors(bottom, bottom);
  hint.transform().anchoredPosition({0, 460});
  S::Label(hint, "Text", text, {0, 0}, {880, 140}, 44, S::text);
  hint.SetActive(false);
  return hint;
}

}  // namespace

void ScreensHud::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  SceneObject& inGame = UiBuilder::SafeFill(canvas, "InGame");
  SceneObject& overlay = UiBuilder::SafeFill(canvas, "InGameUI");
  TopBar(overlay, ui);
  BoosterBar(overlay, ui, out);
  ReplayBar(overlay, ui);
  ui.comboText = &ComboBanner(overlay);
  // Captures nothing, so it stays valid after Build returns.
  ui.coinsUpText = [](SceneObject& parent) -> SceneObject& { return CoinLabel(parent); };
  ui.tutorial_1 = &Hint(overlay, "Tutorial_1", "tutorial.hint1");
  ui.tutorial_2 = &Hint(overlay, "Tutorial_2", "tutorial.hint2");
  // The component sits on the overlay and not on the hint, because the hint starts inactive and
  // could not switch itself on.
  overlay.AddComponent<HammerHint>().hint = &Hint(overlay, "HammerHint", "hammer.hint");
  ui.inGame = &inGame;
  ui.inGameUI = &overlay;
  out.inGame = &inGame;
  out.inGameUI = &overlay;
}

}  // namespace Zellory
