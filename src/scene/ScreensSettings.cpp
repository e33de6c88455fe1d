/*
 * Builds the settings menu and the tutorial, language and policy popups as cards in the shared
 * panels container. Most buttons call a method of the UIController, while the mute, mail and games
 * buttons carry a component of their own, and the statistics toggle writes directly to
 * AnalyticsController. Build stores the finished cards in the controller, and the language and
 * policy builders also store the inner parts it needs.
 */
#include "scene/ScreensSettings.h"

#include <string>

#include "audio/MuteButton.h"
#include "online/AnalyticsController.h"
#include "platform/core/SceneObject.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/Languages.h"
#include "screens/UIController.h"
#include "share/AppLinkButton.h"
#include "share/GamesButton.h"
#include "share/MailButton.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

// Two half buttons make up one full row: 370 wide and centred at -195 and 195, they leave a gap of
// 20 and span 760 together, the width of the menu's full-width buttons.
constexpr Vec2 halfButton{370, 130};
constexpr float left = -195, right = 195;

Button& Half(SceneObject& menu, std::string name, Caption label, float x, float y, Color face) {
  return S::TextButton(menu, std::move(name), label, {x, y}, halfButton, face);
}

// A sound or music switch: teal while audible, grey while muted.
void Mute(SceneObject& menu, std::string name, Caption label, float x, float y, AudioType type) {
  Button& button = Half(menu, std::move(name), label, x, y, S::teal);
  MuteButton& mute = button.gameObject().AddComponent<MuteButton>();
  mute.type = type;
  // The component recolours the button's own image, so its `onColor` repeats the teal face the
  // button was created with.
  mute.colorTarget = button.gameObject().GetComponent<Image>();
  mute.onColor = S::teal;
  mute.offColor = S::slate;
}

// Anonymous usage statistics are shared unless the player turns them off here.
void AnalyticsToggle(SceneObject& row) {
  SceneObject& box = UiBuilder::Node(row, "Box", {-320, 0}, {84, 84});
  UiBuilder::AddImage(box, UiBuilder::ShapePicture(DrawShape::RoundedRect, 16), S::slate);
  SceneObject& check = UiBuilder::Fill(box, "Checkmark");
  // The check mark lets presses through, so they land on the box that holds the toggle.
  UiBuilder::AddImage(check, UiBuilder::Icon("\u2714", S::teal, DrawShape::Rect, false)).raycastTarget = false;
  S::Label(row, "Label", "settings.statistics", {60, 0}, {620, 110}, 40, S::text);
  Toggle& toggle = box.AddComponent<Toggle>();
  toggle.graphic = &check;
  // The saved choice is loaded before the listener is added, so building the row does not write
  // the setting back. Called without an argument, `sharing` reads the choice; with a bool it
  // stores it.
  toggle.SetWithoutGroup(AnalyticsController::sharing());
  toggle.onValueChanged.Add(&toggle, [](bool on) { AnalyticsController::sharing(on); });
}

SceneObject& SettingsMenu(SceneObject& panels, UIController& ui) {
  SceneObject& menu = S::Card(panels, "SettingsMenu", "settings.title", {860, 1460});
  // This card closes through HideSettings, whereas the tutorial and language cards use the general
  // Hide.
  S::CloseButton(menu).onClick.Add(&ui, &UIController::HideSettings);
  Mute(menu, "SoundButton", "settings.sound", left, 470, AudioType::SOUNDS);
  Mute(menu, "MusicButton", "settings.music", right, 470, AudioType::MUSIC);
  S::TextButton(menu, "LanguageButton", "settings.language", {0, 310}, {760, 130}, S::blue)
      .onClick.Add(&ui, &UIController::ShowLanguage);
  Half(menu, "HelpButton", "settings.help", left, 150, S::slate).onClick.Add(&ui, &UIController::ShowHelp);
  Half(menu, "TutorialButton", "settings.tutorial", right, 150, S::slate)
      .onClick.Add(&ui, &UIController::ShowTutorialMenu);
  Half(menu, "RateButton", "settings.rate", left, -10, S::slate).onClick.Add(&ui, &UIController::ShowRate);
  // No click handler is bound here; the button is left to its MailButton component.
  Half(menu, "MailButton", "settings.feedback", right, -10, S::slate).gameObject().AddComponent<MailButton>();
  Button& games = Half(menu, "GamesButton", "settings.moreGames", left, -170, S::slate);
  GamesButton& gamesButton = games.gameObject().AddComponent<GamesButton>();
  // The badge sits on the button's top right corner: 165 plus half its width of 44 gives 187, just
  // past the button's edge at 185. GamesButton receives the object as its `notification`.
  gamesButton.notification =
      &S::Decoration(games.gameObject(), "Badge", "\u25CF", {165, 45}, {44, 44}, S::coral).gameObject();
  Half(menu, "AboutButton", "settings.about", right, -170, S::slate).onClick.Add(&ui, &UIController::ShowAboutUs);
  // The row of the online services: the statistics toggle.
  AnalyticsToggle(UiBuilder::Node(menu, "OnlineButtons", {0, -340}, {760, 140}));
  S::TextButton(menu, "PolicyButton", "settings.policy", {0, -520}, {760, 130}, S::panelEdge)
      .onClick.Add(&ui, &UIController::ShowPolicyPopup);
  return menu;
}

SceneObject& TutorialMenu(SceneObject& panels, UIController& ui) {
  SceneObject& card = S::Card(panels, "TutorialMenu", "tutorial.title", {860, 760});
  S::CloseButton(card).onClick.Add(&ui, &UIController::Hide);
  S::Body(card, "tutorial.text", 60, 200);
  S::TextButton(card, "PlayButton", "tutorial.play", {left, -200}, halfButton, S::teal)
      .onClick.Add(&ui, &UIController::StartTutorial);
  S::TextButton(card, "SkipButton", "tutorial.skip", {right, -200}, halfButton, S::slate)
      .onClick.Add(&ui, &UIController::SkipTutorial);
  return card;
}

// One toggle per language, named after it and labelled in that language.
SceneObject& LanguagePopup(SceneObject& panels, UIController& ui) {
  SceneObject& card = S::Card(panels, "Language", "language.title", {860, 1180});
  S::CloseButton(card).onClick.Add(&ui, &UIController::Hide);
  SceneObject& grid = UiBuilder::Node(card, "Toggles", {0, -60}, {780, 900});
  ToggleGroup& group = grid.AddComponent<ToggleGroup>();
  for (std::size_t k = 0; k < Languages::names.size(); ++k) {
    const std::string name(Languages::names[k]);
    // `k % 2` picks the column and `k / 2` the row, so toggle 0 is at (-195, 360), toggle 1 at
    // (195, 360) and toggle 5 at (195, 0). Five rows end at -360 and fit the 900-high grid; an
    // eleventh language would start a row at -540, outside it.
    const Vec2 at{k % 2 == 0 ? left : right, 360 - float(k / 2) * 180};
    SceneObject& o = UiBuilder::Node(grid, name, at, halfButton);
    UiBuilder::AddImage(o, UiBuilder::ShapePicture(DrawShape::RoundedRect, 40), S::slate);
    // The mark has the same shape and size as the button, so a chosen language looks teal instead
    // of grey. The label is added after it so as not to be covered.
    SceneObject& mark = UiBuilder::Fill(o, "Checkmark");
    UiBuilder::AddImage(mark, UiBuilder::ShapePicture(DrawShape::RoundedRect, 40), S::teal).raycastTarget = false;
    Text& label = S::Label(o, "Label", "language.name", {0, 0}, halfButton - Vec2{30, 20}, 48, S::text);
    // All the labels share one translation key; the language set here decides whose wording each
    // of them shows.
    label.GetComponent<LocalizedText>()->language = name;
    Toggle& toggle = o.AddComponent<Toggle>();
    toggle.graphic = &mark;
    toggle.group(&group);
    // The handler passes on neither the new state nor the language, so ToggleLanguage has to find
    // the choice itself, for which the controller is given the group below.
    toggle.onValueChanged.Add(&ui, [&ui](bool) { ui.ToggleLanguage(); });
    // This only records which toggle stands for the default language; none is switched on here.
    if (Languages::names[k] == Languages::defaultLanguage) ui.defaultToggle = &toggle;
  }
  ui._toggleGroup = &group;
  return card;
}

SceneObject& PolicyPopup(SceneObject& panels, UIController& ui) {
  SceneObject& card = S::Card(panels, "Policy", "policy.title", {860, 1000});
  S::CloseButton(card).onClick.Add(&ui, &UIController::ClosePolicyPopup);
  S::Body(card, "policy.text", 130, 360);
  Text& link = S::Label(card, "LinkPolicy", "policy.link", {0, -140}, {760, 90}, 48, S::blue);
  // The link is a plain text, so it must accept presses itself for the button added to it to work.
  link.raycastTarget = true;
  UiBuilder::AddButton(link.gameObject()).onClick.Add(&ui, &UIController::ShowPolicyLink);
  S::TextButton(card, "AgreeButton", "policy.agree", {0, -330}, {560, 150}, S::teal)
      .onClick.Add(&ui, &UIController::AgreePolicy);
  ui.linkPolicy = &link;
  return card;
}

}  // namespace

// ScreensPanels::Build calls this with its sliding container, so these cards move in and out with
// the other panels.
void ScreensSettings::Build(SceneObject& panels, UIController& ui) {
  ui.settingsMenu = &SettingsMenu(panels, ui);
  ui.tutorial_menu = &TutorialMenu(panels, ui);
  ui.language = &LanguagePopup(panels, ui);
  ui.policy = &PolicyPopup(panels, ui);
}

}  // namespace Zellory
