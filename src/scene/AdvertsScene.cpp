/*
 * Builds the object tree of the house adverts and hands HouseAds pointers to the parts it works
 * with. Build creates the canvas and the component first, because each of the three helpers writes
 * its pointers straight into that component. The banner strip and both full-screen panels start
 * inactive, and the two close buttons call back into the same HouseAds object.
 */
#include "scene/AdvertsScene.h"

#include "online/HouseAds.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/ScreensStyle.h"
#include "scene/UiBuilder.h"

namespace Zellory {

using namespace engine;
using S = ScreensStyle;

namespace {

constexpr int advertSortingOrder = 100;
constexpr float progressWidth = 760;
constexpr Color advertFace = Color::Hex(0x0b1020);

// The panel is switched off before the caller adds its content, so whatever is put under it stays
// hidden until the panel itself is activated.
SceneObject& Cover(SceneObject& canvas, std::string name) {
  SceneObject& panel = UiBuilder::Fill(canvas, std::move(name));
  UiBuilder::AddImage(panel, UiBuilder::ShapePicture(DrawShape::Rect), advertFace);
  panel.SetActive(false);
  return panel;
}

// Along the bottom edge of the safe area, across the whole width.
void Banner(SceneObject& canvas, HouseAds& ads) {
  SceneObject& safe = UiBuilder::SafeFill(canvas, "Safe");
  // Half the height as offset puts the strip's centre 55 units above the bottom edge, so its 110
  // units run from 0 to 110.
  SceneObject& strip =
      UiBuilder::Node(safe, "Banner", {0, AdvertsScene::bannerHeight / 2}, {0, AdvertsScene::bannerHeight}, {0.5f, 0});
  strip.transform().SetAnchors({0, 0}, {1, 0});
  UiBuilder::AddImage(strip, UiBuilder::ShapePicture(DrawShape::Rect), S::panelEdge);
  S::Label(strip, "Text", "advert.banner", {0, 0}, {1040, 80}, 40, S::muted);
  strip.SetActive(false);
  ads.banner = &strip;
}

void Interstitial(SceneObject& canvas, HouseAds& ads) {
  SceneObject& panel = Cover(canvas, "Interstitial");
  S::Label(panel, "Sponsored", "advert.sponsored", {0, 820}, {600, 60}, 40, S::muted);
  S::Label(panel, "Title", "main.title", {0, 300}, {1000, 220}, 176, S::gold);
  S::Label(panel, "Text", "advert.text", {0, 20}, {1000, 200}, 56, S::text);
  // The countdown and the close button below share the position (430, 840); move one and the other
  // has to follow.
  ads.interstitialCountdown = &S::Label(panel, "Countdown", Caption::Raw("3"), {430, 840}, {120, 100}, 64, S::muted);
  Button& close = S::IconButton(panel, "InterstitialCloseButton", "\u2715", {430, 840}, 110, S::slate);
  close.onClick.Add(&ads, &HouseAds::CloseInterstitial);
  ads.interstitialPanel = &panel;
  ads.interstitialClose = &close.gameObject();
}

void Video(SceneObject& canvas, HouseAds& ads) {
  SceneObject& panel = Cover(canvas, "RewardedVideo");
  S::Label(panel, "Sponsored", "advert.video", {0, 820}, {800, 60}, 40, S::muted);
  S::Label(panel, "Title", "main.title", {0, 300}, {1000, 220}, 176, S::teal);
  ads.videoCountdown = &S::Label(panel, "Countdown", "advert.rewardIn", {0, 40}, {1000, 100}, 64, S::text);
  SceneObject& track = UiBuilder::Node(panel, "Progress", {0, -120}, {progressWidth, 36});
  UiBuilder::AddImage(track, UiBuilder::ShapePicture(DrawShape::RoundedRect, 18), S::slate);
  // The bar starts with no width. Anchor and pivot both sit at the middle of the track's left
  // edge, so a growing width extends it to the right only; at 760 units it fills the track.
  SceneObject& bar = UiBuilder::Node(track, "Bar", {0, 0}, {0, 36}, {0, 0.5f});
  bar.transform().pivot({0, 0.5f});
  UiBuilder::AddImage(bar, UiBuilder::ShapePicture(DrawShape::RoundedRect, 18), S::gold);
  Button& close = S::TextButton(panel, "VideoCloseButton", "advert.skip", {0, -700}, {420, 140}, S::slate);
  close.onClick.Add(&ads, &HouseAds::CloseVideo);
  ads.videoPanel = &panel;
  ads.videoProgress = &bar;
  ads.videoProgressWidth = progressWidth;
  // Relies on S::TextButton naming its caption child "Label"; the lookup has to change together
  // with that name.
  ads.videoCloseLabel = close.gameObject().Find("Label")->GetComponent<Text>();
}

}  // namespace

HouseAds& AdvertsScene::Build(const HouseAdSettings& settings) {
  Scene::Build build(Scene::Current());  // the network starts with its settings in place
  SceneObject& canvas = Canvas::Create("AdvertCanvas", advertSortingOrder).gameObject();
  HouseAds& ads = canvas.AddComponent<HouseAds>();
  ads.settings = settings;
  Banner(canvas, ads);
  Interstitial(canvas, ads);
  Video(canvas, ads);
  return ads;
}

}  // namespace Zellory
