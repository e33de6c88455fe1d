#include <memory>
#include <thread>

#include "../support/game/GameTest.h"
#include "online/AdService.h"
#include "online/CommonLib.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "screens/GameLanguage.h"

namespace Zellory {
namespace {

// A network that keeps the rewarded video's listener, so a test can call it from a thread of its own.
class CapturingVideo : public RewardBasedVideoAd {
 public:
  void SetListener(std::shared_ptr<AdListener> l) override { listener = std::move(l); }
  void LoadAd(const AdRequest&, const std::string&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
  std::shared_ptr<AdListener> listener;
};

class CapturingService : public AdService {
 public:
  std::unique_ptr<Advert> CreateBanner(const std::string&, AdSize, AdPosition) override { return nullptr; }
  std::unique_ptr<Advert> CreateInterstitial(const std::string&) override { return nullptr; }
  RewardBasedVideoAd& RewardBasedVideo() override { return video; }
  CapturingVideo video;
};

// Reports from another thread while a frame is running, as a network's worker would.
class ThreadedReport : public engine::Component {
 public:
  std::shared_ptr<AdListener> listener;
  bool reportNow = false;

 protected:
  void Update() override {
    if (!reportNow || !listener) return;
    reportNow = false;
    std::thread([l = listener] { l->OnAdEvent(AdEvent::Started, ""); }).join();
  }
};

class HandOverTest : public GameTest {
 protected:
  HandOverTest() : GameTest("handover") {}
};

TEST_F(HandOverTest, ACallbackFromAnotherThreadReachesTheGameInTheNextFrame) {
  CapturingService service;
  engine::SceneObject& o = scene().CreateObject("Services");
  ThreadedReport& report = o.AddComponent<ThreadedReport>();
  CommonLib& common = o.AddComponent<CommonLib>();
  common.adService = &service;
  Frame();
  ASSERT_NE(service.video.listener, nullptr);
  report.listener = service.video.listener;

  report.reportNow = true;
  Frame();
  EXPECT_FALSE(common.isPlayingVideo()) << "nothing of the game changes on the network's thread or in its frame";
  Frame();
  EXPECT_TRUE(common.isPlayingVideo());
  EXPECT_TRUE(common.hasPlayedVideo());
}

// A report that arrives after the advert component has gone is dropped, not delivered to freed memory.
TEST_F(HandOverTest, AReportAfterTheComponentIsGoneIsDropped) {
  CapturingService service;
  engine::SceneObject& o = scene().CreateObject("Services");
  o.AddComponent<CommonLib>().adService = &service;
  Frame();
  std::shared_ptr<AdListener> listener = service.video.listener;
  scene().Destroy(o);
  Frame();
  std::thread([listener] { listener->OnAdEvent(AdEvent::Rewarded, ""); }).join();
  Frames(2);
  EXPECT_EQ(CommonLib::_instance, nullptr);
}

// Launches are counted once, by the first advert component; a stored language wins over the system's.
TEST_F(HandOverTest, TheFirstComponentCountsTheLaunchAndPicksTheLanguage) {
  engine::Preferences::SetInt("CountGame", 6);
  engine::Preferences::SetString("CurrentLanguage", "German");
  engine::SceneObject& first = scene().CreateObject("Services");
  CommonLib& common = first.AddComponent<CommonLib>();
  common.language = GameLanguage::Chosen();  // as the scene passes it
  scene().CreateObject("Copy").AddComponent<CommonLib>();
  Frame();
  EXPECT_EQ(CommonLib::_instance, &common);
  EXPECT_EQ(common.countGame(), 7);
  EXPECT_EQ(engine::Preferences::GetInt("CountGame"), 7);
  EXPECT_EQ(common.currentLanguage(), "German");
  EXPECT_EQ(scene().Find("Copy"), nullptr) << "a second one leaves";
}

// The drag threshold grows with the screen density and never falls below the engine's own.
TEST_F(HandOverTest, TheDragThresholdFollowsTheScreenDensity) {
  const struct { float dpi, threshold; } cases[] = {{160, 10}, {480, 30}, {250, 15}, {100, 10}};
  for (const auto& c : cases) {
    engine::Screen::Set(1080, 1920, c.dpi);
    engine_->events().dragThreshold(10);
    engine::SceneObject& o = scene().CreateObject("Services");
    o.AddComponent<CommonLib>();
    Frame();
    EXPECT_EQ(engine_->events().dragThreshold(), c.threshold) << c.dpi;
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
    scene().Destroy(o);
    Frame();
  }
  engine::Screen::Set(1080, 1920, 160);
}

}  // namespace
}  // namespace Zellory
