/*
 * Checks when the games button shows its badge, by comparing the version in Config with the last
 * one seen in Preferences. Each case sets both values, builds a fresh button with Make, then
 * presses it and looks at the badge and the stored version.
 */
#include "../support/game/GameTest.h"
#include "data/Config.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "share/GamesButton.h"

namespace Zellory {
namespace {

class GamesButtonTest : public GameTest {
 protected:
  GamesButtonTest() : GameTest("games") {}
  void TearDown() override {
    // The version is static and outlives the engine, so it is put back to -1, the "no list" value,
    // for later tests.
    Config::gamesUpdateVersion = -1;
    GameTest::TearDown();
  }
  // The badge and the online check are set before the first frame runs, and the caller can test
  // the badge as soon as this returns.
  GamesButton& Make(bool (*online)()) {
    engine::SceneObject& o = engine::Scene::Current().CreateObject("GamesButton");
    o.AddComponent<engine::Button>();
    badge = &engine::Scene::Current().CreateObject("Badge");
    GamesButton& button = o.AddComponent<GamesButton>();
    button.notification = badge;
    button.isOnline = online;
    Frame();
    return button;
  }
  // Points at the badge of the latest Make; the scene owns the object.
  engine::SceneObject* badge = nullptr;
};

bool Online() { return true; }
bool Offline() { return false; }

// The badge shows a new list of games once, while online, until the button is pressed online.
TEST_F(GamesButtonTest, TheBadgeShowsANewListOnceAndOnlyOnline) {
  struct Case {
    int version;
    int seen;
    bool (*online)();
    bool shown;
    bool shownAfterPress;
  } cases[] = {{-1, 0, Online, false, false},
               {2, 0, Online, true, false},
               {2, 2, Online, false, false},
               {2, 0, Offline, false, false},
               {3, 2, Online, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.seen);
    Config::gamesUpdateVersion = c.version;
    engine::Preferences::SetInt(GamesButton::lastVersionKey, c.seen);
    GamesButton& button = Make(c.online);
    EXPECT_EQ(badge->activeSelf(), c.shown);
    button.GetComponent<engine::Button>()->Press();
    EXPECT_EQ(badge->activeSelf(), c.shownAfterPress);
    // Pressed offline, the list stays unseen.
    EXPECT_EQ(engine::Preferences::GetInt(GamesButton::lastVersionKey, 0),
              c.online == Online && c.version > c.seen ? c.version : c.seen);
  }
}

}  // namespace
}  // namespace Zellory
