#include "scene/ScreensHud.h"

#include <string>

#include "hud/BinPriceText.h"
#include "hud/CoinText.h"
#include "hud/Coins.h"
#include "hud/ComboText.h"
#include "hud/HummerPriceText.h"
#include "hud/Score.h"
#include "hud/TopScore.h"
#include "hud/UndoPriceText.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/UIController.h"
#include "tween/UITweenPosition.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

constexpr std::string_view coinGlyph = "\u25CF";

void TopBar(SceneObject& ui, UIController& controller) {
  SceneObject& scorePanel = S::Panel(ui, "ScorePanel", {0, 790}, {420, 200});
  S::Label(scorePanel, "Caption", "SCORE", {0, 52}, {400, 50}, 36, S::muted);
  S::Label(scorePanel, "Score", "0", {0, -22}, {400, 110}, 92, S::text).gameObject().AddComponent<Score>();

  SceneObject& best = UiBuilder::Node(ui, "BestScore", {-350, 735}, {260, 170});
  S::Label(best, "Caption", "BEST", {0, 36}, {260, 50}, 34, S::muted);
  S::Label(best, "TopScore", "0", {0, -24}, {260, 80}, 60, S::gold).gameObject().AddComponent<TopScore>();

  SceneObject& coins = S::Panel(ui, "CoinsPanel", {350, 790}, {260, 100}, S::slate);
  S::Decoration(coins, "Coin", coinGlyph, {-86, 0}, {60, 60}, S::gold);
  S::Label(coins, "Coins", "0", {28, 0}, {170, 80}, 52, S::text).gameObject().AddComponent<Coins>();
  S::IconButton(coins, "ShopButton", "+", {0, -95}, 70, S::teal).onClick.Add(&controller, &UIController::ShowShop);
}

template <class PriceLabel>
ScreensScene::BoosterSlot BoosterButton(SceneObject& bar, std::string name, std::string_view glyph, float x) {
  Button& button = S::IconButton(bar, std::move(name), glyph, {x, 0}, 160, S::panelEdge);
  SceneObject& o = button.gameObject();
  // The count and its disc are one object, so hiding the count hides the disc.
  SceneObject& stock = UiBuilder::Node(o, "Amount", {60, 60}, {70, 70});
  UiBuilder::AddImage(stock, UiBuilder::ShapePicture(DrawShape::Circle), S::teal).raycastTarget = false;
  Text& amount = UiBuilder::AddText(stock, "1", 40, S::text, true);
  SceneObject& badge = S::Panel(o, "BuyBadge", {0, -88}, {170, 64}, S::gold);
  S::Decoration(badge, "Coin", coinGlyph, {-52, 0}, {36, 36}, S::background);
  S::Label(badge, "Price", "", {16, 0}, {110, 56}, 36, S::background).gameObject().AddComponent<PriceLabel>();
  badge.SetActive(false);
  return {&button, &badge, &amount};
}

void BoosterBar(SceneObject& ui, UIController& controller, ScreensScene::Screens& out) {
  // The boosters share the row of the queued piece, which stays free in the middle (x -140 to 220).
  SceneObject& bar = UiBuilder::Node(ui, "InGameButtons", {0, -710}, {1080, 260});
  out.hudButtons = &bar.AddComponent<ButtonGroup>();
  out.hammer = BoosterButton<HummerPriceText>(bar, "HammerButton", "\u2692", -410);
  out.undo = BoosterButton<UndoPriceText>(bar, "UndoButton", "\u21B6", -235);
  out.bin = BoosterButton<BinPriceText>(bar, "BinButton", "\u267B", 410);
  S::IconButton(ui, "PauseButton", "II", {-450, 885}, 110, S::slate).onClick.Add(&controller, &UIController::Pause);
  S::IconButton(ui, "SpinButton", "\u2638", {450, 895}, 100, S::slate).onClick.Add(&controller, &UIController::ShowSpin);
  controller.inGameButtons = &bar;
}

SceneObject& ComboBanner(SceneObject& ui) {
  SceneObject& banner = S::Panel(ui, "ComboText", {0, 300}, {760, 170}, S::teal);
  ComboText& combo = banner.AddComponent<ComboText>();
  combo.textCombos = {"Great!", "Combo!", "Awesome!", "Superb!", "Amazing!", "Brilliant!"};
  combo.comboText = &S::Label(banner, "Text", "Combo!", {0, 0}, {740, 150}, 96, S::text);
  UITweenRectPosition& rise = banner.AddComponent<UITweenRectPosition>();
  rise.local = false;
  rise.from = {0, 260, 0};
  rise.to = {0, 380, 0};
  rise.duration = 0.9f;
  rise.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
  combo.tweenPosition = &rise;
  banner.SetActive(false);
  return banner;
}

SceneObject& CoinLabel(SceneObject& parent) {
  SceneObject& label = UiBuilder::Node(parent, "CoinsUpText", {0, 0}, {260, 90});
  label.SetActive(false);
  CoinText& coin = label.AddComponent<CoinText>();
  S::Decoration(label, "Coin", coinGlyph, {-100, 0}, {54, 54}, S::gold);
  coin.coinsText = &S::Label(label, "Amount", "+ 0", {30, 0}, {200, 90}, 64, S::gold);
  UITweenPosition& rise = label.AddComponent<UITweenPosition>();
  rise.local = true;
  rise.to = {0, 0.6f, 0};
  rise.duration = 0.8f;
  rise.curve = AnimationCurve::EaseOutBack(0.05f, 0.8f);
  rise.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
  coin.positionTween = &rise;
  return label;
}

SceneObject& Hint(SceneObject& ui, std::string name, std::string_view text) {
  SceneObject& hint = S::Panel(ui, std::move(name), {0, -560}, {900, 150}, S::slate);
  S::Label(hint, "Text", text, {0, 0}, {880, 140}, 44, S::text);
  hint.SetActive(false);
  return hint;
}

}  // namespace

void ScreensHud::Build(SceneObject& canvas, UIController& ui, ScreensScene::Screens& out) {
  SceneObject& inGame = UiBuilder::Fill(canvas, "InGame");
  SceneObject& overlay = UiBuilder::Fill(canvas, "InGameUI");
  TopBar(overlay, ui);
  BoosterBar(overlay, ui, out);
  ui.comboText = &ComboBanner(overlay);
  ui.coinsUpText = [](SceneObject& parent) -> SceneObject& { return CoinLabel(parent); };
  ui.tutorial_1 = &Hint(overlay, "Tutorial_1", "Tap a cell on the board");
  ui.tutorial_2 = &Hint(overlay, "Tutorial_2", "Drag the piece next to the equal cells");
  ui.inGame = &inGame;
  ui.inGameUI = &overlay;
  out.inGame = &inGame;
  out.inGameUI = &overlay;
}

}  // namespace Zellory
