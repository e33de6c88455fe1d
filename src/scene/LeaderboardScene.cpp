/*
 * Builds the online leaderboard's part of the scene: a service object, two popups that start
 * hidden, and the main screen's button that opens the list. The buttons lead either to the
 * UIController, which opens and closes popups, or to the LeaderboardController, which chooses the
 * list. That controller gets a callback that makes rows, so no row exists until it asks for one.
 * The popups are handed to the UIController by pointer, and its main screen must be set before
 * Build runs.
 */
#include "scene/LeaderboardScene.h"

#include "online/CommonLib.h"
#include "online/InputUsername.h"
#include "online/LeaderboardController.h"
#include "online/User.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"
#include "screens/GameLanguage.h"
#include "screens/UIController.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

constexpr Vec2 cardSize{960, 1640};
constexpr float rowHeight = 96;
constexpr float firstRowY = 300;

// A row of the list, placed below the rows made before it.
SceneObject& Row(SceneObject& list) {
  // The count is taken before the new row is added, and the step is 96 + 6 = 102. The first row
  // lands at 300, the second at 198, the tenth at -618. Every child counts, so anything else put
  // below the list would push the rows down.
  const float y = firstRowY - float(list.childCount()) * (rowHeight + 6);
  SceneObject& row = S::Panel(list, "User", {0, y}, {860, rowHeight}, S::slate);
  User& user = row.AddComponent<User>();
  SceneObject& badge = UiBuilder::Node(row, "Rank", {-360, 0}, {80, 80});
  user.rankImg = &UiBuilder::AddImage(badge, UiBuilder::ShapePicture(DrawShape::Hexagon));
  user.rankImgs = {UiBuilder::Icon("", S::gold, DrawShape::Hexagon), UiBuilder::Icon("", S::muted, DrawShape::Hexagon),
                   UiBuilder::Icon("", S::panel, DrawShape::Hexagon)};
  // Iterates by reference, so the pictures kept in the User are changed and not copies of them.
  for (Picture& picture : user.rankImgs) picture.tint = picture.glyphColor;
  user.orderText = &S::Label(badge, "Order", Caption::Raw(""), {0, 0}, {80, 80}, 38, S::text);
  user.cup = &S::Decoration(row, "Cup", "\u265B", {-280, 0}, {60, 60}, S::gold).gameObject();
  user.usernameText = &S::Label(row, "Name", Caption::Raw(""), {-20, 0}, {440, 80}, 42, S::text);
  user.usernameText->alignment = TextAlign::Left;
  user.highscoreText = &S::Label(row, "Score", Caption::Raw(""), {320, 0}, {200, 80}, 42, S::gold);
  user.scoreColors = {S::gold, S::muted};
  return row;
}

// The controller is added before the buttons that call it, as their handlers need its address. The
// pointer in the UIController is set last, when the card is complete.
void LeaderboardPopup(SceneObject& panels, UIController& ui) {
  SceneObject& card = S::Panel(panels, "LeaderBoard", {0, 0}, cardSize);
  card.SetActive(false);  // its controller loads a list on each activation, once it is wired
  S::Label(card, "Title", "leaderboard.title", {0, cardSize.y / 2 - 100}, {700, 110}, 76, S::gold);
  S::IconButton(card, "CloseButton", "\u2715", {cardSize.x / 2 - 80, cardSize.y / 2 - 80}, 100, S::slate)
      .onClick.Add(&ui, &UIController::HideLeaderBoard);
  LeaderboardController& board = card.AddComponent<LeaderboardController>();
  // The two buttons stand side by side: this one spans x -420 to -20, the local one 20 to 420.
  S::TextButton(card, "WorldButton", "leaderboard.world", {-220, 560}, {400, 110}, S::blue)
      .onClick.Add(&board, &LeaderboardController::TurnOnWorldButton);
  S::TextButton(card, "LocalButton", "leaderboard.local", {220, 560}, {400, 110}, S::teal)
      .onClick.Add(&board, &LeaderboardController::TurnOnLocalButton);
  // The week and all-time buttons have the same place and size, so they cover each other when both
  // are active. The controller gets both objects through btnWeek and btnAll.
  Button& week = S::TextButton(card, "WeekButton", "leaderboard.week", {0, 430}, {500, 100}, S::slate);
  week.onClick.Add(&board, &LeaderboardController::TurnOnWeekButton);
  Button& all = S::TextButton(card, "AllTimeButton", "leaderboard.allTime", {0, 430}, {500, 100}, S::slate);
  all.onClick.Add(&board, &LeaderboardController::TurnOnAllTimeButton);
  board.btnWeek = &week.gameObject();
  board.btnAll = &all.gameObject();
  board.listTitle = &S::Label(card, "ListTitle", Caption::Raw(""), {0, 355}, {860, 60}, 38, S::muted);
  board.ListParent = &UiBuilder::Node(card, "List", {0, -60}, {880, 1200});
  // Captures nothing, so it can be called long after this function has returned; the row goes
  // below whichever list is passed in.
  board.userTemplates = [](SceneObject& list) -> SceneObject& { return Row(list); };
  board.loading = &S::Label(card, "Loading", "leaderboard.loading", {0, 0}, {600, 100}, 56, S::muted).gameObject();
  // Set inactive like the offline line below; the controller holds pointers to both.
  board.loading->SetActive(false);
  board.offlineRow = &S::Label(card, "Offline", "leaderboard.offline", {0, -740}, {880, 70}, 38, S::coral).gameObject();
  board.offlineRow->SetActive(false);
  ui.leaderBoard = &card;
}

// Builds the user-name card and leaves it inactive. The InputUsername component watches the
// typing, while the close and submit presses go to the UIController.
void NamePopup(SceneObject& panels, UIController& ui) {
  SceneObject& card = S::Panel(panels, "InputName", {0, 0}, {860, 760});
  card.SetActive(false);
  S::Label(card, "Title", "leaderboard.yourName", {0, 280}, {700, 110}, 76, S::gold);
  S::Label(card, "Text", "leaderboard.nameNote", {0, 160}, {780, 80}, 42, S::text);
  S::IconButton(card, "CloseButton", "\u2715", {350, 300}, 100, S::slate).onClick.Add(&ui, &UIController::Hide);
  InputUsername& popup = card.AddComponent<InputUsername>();
  popup._canvas = &card.AddComponent<ButtonGroup>();
  SceneObject& field = UiBuilder::Node(card, "Username", {0, 20}, {700, 120});
  UiBuilder::AddImage(field, UiBuilder::ShapePicture(DrawShape::RoundedRect, 24), S::background);
  InputField& input = field.AddComponent<InputField>();
  input.textComponent = &S::Label(field, "Text", Caption::Raw(""), {0, 0}, {660, 110}, 52, S::text);
  input.placeholder = &S::Label(field, "Placeholder", "leaderboard.tapToType", {0, 0}, {660, 110}, 52, S::muted);
  // The new text is dropped, as OnChangeValue takes no argument. The popup's pointer to the field
  // is set just below, before the card is ever shown.
  input.onValueChanged.Add(&popup, [&popup](const std::string&) { popup.OnChangeValue(); });
  popup.username = &input;
  popup.submit = &S::TextButton(card, "SubmitButton", "notice.ok", {0, -220}, {420, 140}, S::teal);
  // The popup keeps a pointer to this button, but the press itself is handled by the UIController.
  popup.submit->onClick.Add(&ui, &UIController::SubmitUsername);
  ui.inputName = &card;
}

}  // namespace

// The service gets an object of its own at the scene's top, not below the panels, so hiding or
// sliding a popup leaves it alone. The main screen is dereferenced unchecked.
CommonLib& LeaderboardScene::Build(SceneObject& panels, UIController& ui) {
  SceneObject& services = Scene::Current().CreateObject("CommonLib");
  CommonLib& lib = services.AddComponent<CommonLib>();
  lib.limit = 10;  // as many rows as the popup shows
  lib.language = GameLanguage::Chosen();
  LeaderboardPopup(panels, ui);
  NamePopup(panels, ui);
  // Both parts are found by name, so these strings must match the names used where the main screen
  // is built.
  ui.BgHome = ui.mainScreen->Find("BgHome");
  ui.btnHomes = ui.mainScreen->Find("HomeButtons");
  S::TextButton(*ui.mainScreen, "LeaderboardButton", "leaderboard.button", {0, -640}, {620, 106}, S::blue)
      .onClick.Add(&ui, &UIController::ShowLeaderBoard);
  return lib;
}

}  // namespace Zellory
