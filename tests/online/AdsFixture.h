#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../screens/ScreensFixture.h"
#include "actions/Booster.h"
#include "online/AnalyticsController.h"
#include "online/CommonLib.h"
#include "online/HouseAds.h"
#include "scene/AdvertsScene.h"
#include "scene/SpinScene.h"
#include "spin/SpinController.h"
#include "tween/UITweenRectPosition.h"

namespace Zellory {

// The screens with the advert component, analytics, the spin wheel and the house network, whose
// callbacks come on the game thread at once (the thread hand-over has its own test).
class AdsFixture : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    Settle();
  }
  // The screens' own service component gets the network before its first frame, as in the game.
  void AfterBuild() override {
    common = screens.commonLib;
    analytics = &engine::Scene::Current().CreateObject("Services").AddComponent<AnalyticsController>();
    HouseAdSettings settings;
    settings.workerThread = false;
    settings.latency = 0;
    settings.videoSeconds = 1;
    settings.interstitialCloseDelay = 0.5f;
    if (const auto error = settings.Apply(adMode)) ADD_FAILURE() << *error;
    ads = &AdvertsScene::Build(settings);
    common->adService = ads;
    common->secondNetwork = ads;
    SpinScene::Targets targets;
    targets.inGameUI = ui->inGameUI;
    targets.coin = &engine::Scene::Current().CreateObject("CoinTarget");
    for (auto [booster, item] : {std::pair{&targets.hammer, BoosterItem::Hammer},
                                 {&targets.undo, BoosterItem::Undo},
                                 {&targets.bin, BoosterItem::Bin}}) {
      *booster = &engine::Scene::Current().CreateObject(std::string(EnumName(item))).AddComponent<Booster>();
      (*booster)->item = item;
    }
    wheel = &SpinScene::Build(ui->tweenPos->gameObject(), *ui, targets);
  }

  // The advert settings of this fixture's network.
  std::string adMode = "fill";

  void WatchVideo(bool toTheEnd) {
    common->PlayVideo();
    Frame();
    if (toTheEnd) RunFor(1.2);
    ads->CloseVideo();
    Frames(2);
  }
  void CloseInterstitial() {
    RunFor(0.6);
    ads->CloseInterstitial();
    Frames(2);
  }
  // The event names written so far (the file is complete once the controller is gone).
  std::vector<std::string> EventsInFile() {
    engine::Scene::Current().Destroy(analytics->gameObject());
    Frame();
    std::vector<std::string> names;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
  }

  CommonLib* common = nullptr;
  AnalyticsController* analytics = nullptr;
  HouseAds* ads = nullptr;
  SpinController* wheel = nullptr;
};

}  // namespace Zellory
