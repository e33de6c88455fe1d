#include <string>

#include "ScreensFixture.h"
#include "actions/TutorialEntry.h"
#include "audio/MuteButton.h"
#include "audio/SoundManager.h"
#include "data/Config.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Languages.h"
#include "share/ProductPages.h"

namespace Zellory {
namespace {

// The screens with a sound manager, as the game has them.
class SettingsTest : public ScreensFixture {
 protected:
  void BeforeBuild() override {
    engine::AudioMixer::Current().Reset();
    sound = &engine::Scene::Current().CreateObject("Sound").AddComponent<SoundManager>();
  }
  void OpenSettings() {
    ui->ShowSettings();
    Settle();
  }
  static float Gain(std::string_view group) { return engine::AudioMixer::Current().FindGroup(group)->gain(); }
  engine::Color Face(std::string_view button) const {
    return ui->settingsMenu->Find(button)->GetComponent<engine::Image>()->color();
  }
  SoundManager* sound = nullptr;
};

// Each switch mutes its own group over half a second, shows it by its colour, is stored, and a second
// press brings the sound back.
TEST_F(SettingsTest, TheSoundAndMusicSwitchesFadeTheirGroupAndAreStored) {
  struct Case {
    const char* button;
    const char* group;
    const char* key;
    const char* other;
  } cases[] = {{"SoundButton", "Sfx", "SfxOn", "Music"}, {"MusicButton", "Music", "MusicOn", "Sfx"}};
  OpenSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const MuteButton& mute = *ui->settingsMenu->Find(c.button)->GetComponent<MuteButton>();
    EXPECT_EQ(Face(c.button), mute.onColor);
    Tap(ui->settingsMenu, c.button);
    EXPECT_EQ(engine::Preferences::GetInt(c.key, 1), 0);
    EXPECT_EQ(Face(c.button), mute.offColor);
    RunFor(0.25);
    EXPECT_GT(Gain(c.group), 0.2f);
    EXPECT_LT(Gain(c.group), 0.8f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Gain(c.group), 0);
    EXPECT_FLOAT_EQ(Gain(c.other), 1);
    Tap(ui->settingsMenu, c.button);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Gain(c.group), 1);
    EXPECT_EQ(engine::Preferences::GetInt(c.key, 0), 1);
    EXPECT_EQ(Face(c.button), mute.onColor);
  }
}

class MutedLaunchTest : public SettingsTest {
 protected:
  void BeforeBuild() override {
    engine::Preferences::SetInt("MusicOn", 0);
    SettingsTest::BeforeBuild();
  }
};

TEST_F(MutedLaunchTest, AStoredMuteIsAppliedAtLaunchAndShownOnTheSwitch) {
  EXPECT_FLOAT_EQ(Gain("Music"), 0);
  EXPECT_FLOAT_EQ(Gain("Sfx"), 1);
  const MuteButton& music = *ui->settingsMenu->Find("MusicButton")->GetComponent<MuteButton>();
  OpenSettings();
  EXPECT_EQ(Face("MusicButton"), music.offColor);
}

TEST_F(SettingsTest, RateAndMailOpenTheirLinksAndEmptyPagesAreLogged) {
  engine::Device::ClearOpenedLinks();
  OpenSettings();
  Tap(ui->settingsMenu, "RateButton");
  Tap(ui->settingsMenu, "MailButton");
  Tap(ui->settingsMenu, "AboutButton");
  Tap(ui->settingsMenu, "GamesButton");
  EXPECT_EQ(engine::Device::OpenedLinks(), (std::vector<std::string>{"market://details?id=" + ui->packageName}))
      << "no mail without a recipient";
  EXPECT_EQ(engine::Preferences::GetInt("Rated", 0), 1);
  EXPECT_TRUE(Logged("No feedback address and no about page available!"));
  EXPECT_TRUE(Logged("No about us link available!"));
  EXPECT_TRUE(Logged("No more games link available!"));
  // Without an address the feedback button opens the about page's contact section; with one, a mail.
  ProductPages::Base("https://example.org/pages");
  Tap(ui->settingsMenu, "MailButton");
  Config::emailAdress = "team@example.org";
  Tap(ui->settingsMenu, "MailButton");
  Config::emailAdress.clear();
  ProductPages::Base("");
  EXPECT_EQ(
      std::vector<std::string>(engine::Device::OpenedLinks().begin() + 1, engine::Device::OpenedLinks().end()),
      (std::vector<std::string>{
          "https://example.org/pages/about.html#contact",
          "mailto:team@example.org?subject=Zellory&body=Hello%2C%20Vantorelle%20Team%21%20I%20want%20to%20say..."}));
  ui->policyLink = "https://example.org/privacy";
  ui->ShowPolicyLink();
  EXPECT_EQ(engine::Device::OpenedLinks().back(), "https://example.org/privacy");
}

// The back key closes the panel on top: a popup opened from the settings returns to them, the
// settings close to the main screen, and on the main screen it asks whether to quit.
TEST_F(SettingsTest, TheBackKeyClosesEachPanelInTurn) {
  OpenSettings();
  Tap(ui->settingsMenu, "LanguageButton");
  Settle();
  EXPECT_TRUE(Shown(ui->language));
  EXPECT_FALSE(Shown(ui->settingsMenu));
  Back();
  Settle();
  EXPECT_FALSE(Shown(ui->language));
  EXPECT_TRUE(Shown(ui->settingsMenu));
  Tap(ui->settingsMenu, "PolicyButton");
  Settle();
  EXPECT_TRUE(Shown(ui->policy));
  Back();
  Settle();
  EXPECT_FALSE(Shown(ui->policy));
  EXPECT_TRUE(Shown(ui->settingsMenu));
  Back();
  Settle();
  EXPECT_FALSE(Shown(ui->settingsMenu));
  EXPECT_FALSE(Shown(ui->lockImage));
  Back();
  Settle();
  EXPECT_TRUE(Shown(ui->quitRequest));
  Back();
  Settle();
  EXPECT_FALSE(Shown(ui->quitRequest));
  EXPECT_FALSE(Shown(ui->lockImage));
  EXPECT_TRUE(ui->linkPolicy->underline);
}

class FirstLaunchTest : public ScreensFixture {
 protected:
  void BeforeBuild() override {
    engine::Preferences::SetInt("Policy", 0);
    engine::Preferences::SetInt(TutorialEntry::offeredKey, 0);
  }
};

// The policy shows until it is agreed; then the tutorial is offered until it is answered.
TEST_F(FirstLaunchTest, ThePolicyComesFirstThenTheTutorialIsOfferedUntilAnswered) {
  Settle();
  EXPECT_TRUE(Shown(ui->policy));
  EXPECT_FALSE(Shown(ui->tutorial_menu));
  Tap(ui->policy, "AgreeButton");
  Settle();
  EXPECT_EQ(engine::Preferences::GetInt("Policy", 0), 1);
  EXPECT_FALSE(Shown(ui->policy));
  EXPECT_TRUE(Shown(ui->tutorial_menu));
  EXPECT_FALSE(TutorialEntry::Offered());
  Tap(ui->tutorial_menu, "SkipButton");
  Settle();
  EXPECT_TRUE(TutorialEntry::Offered());
  EXPECT_FALSE(Shown(ui->tutorial_menu));
  EXPECT_FALSE(Shown(ui->lockImage));
}

TEST_F(FirstLaunchTest, ThePolicyClosedWithoutAgreeingIsNotStored) {
  Settle();
  Back();
  Settle();
  EXPECT_FALSE(Shown(ui->policy));
  EXPECT_EQ(engine::Preferences::GetInt("Policy", 0), 0);
  EXPECT_TRUE(Shown(ui->tutorial_menu));
  // Closed without an answer, the offer comes again at the next launch.
  Back();
  Settle();
  EXPECT_FALSE(Shown(ui->tutorial_menu));
  EXPECT_FALSE(TutorialEntry::Offered());
}

}  // namespace
}  // namespace Zellory

namespace Zellory {
namespace {

// Asked for during a game (through the pause menu's settings), the tutorial does not start and the
// player is back in the settings over the paused game.
TEST_F(SettingsTest, TheTutorialMenuDuringAGameReturnsToTheSettings) {
  EnterGame();
  ui->Pause();
  Settle();
  Tap(ui->pauseMenu, "SettingsButton");
  Settle();
  Tap(ui->settingsMenu, "TutorialButton");
  Settle();
  ASSERT_TRUE(Shown(ui->tutorial_menu));
  Tap(ui->tutorial_menu, "PlayButton");
  Settle();
  EXPECT_EQ(state(), State::PAUSED);
  EXPECT_FALSE(Shown(ui->tutorial_menu));
  EXPECT_TRUE(Shown(ui->settingsMenu));
  Back();
  Settle();
  EXPECT_EQ(state(), State::IN_GAME);
}

}  // namespace
}  // namespace Zellory
