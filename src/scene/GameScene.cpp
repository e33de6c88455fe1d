#include "scene/GameScene.h"

#include "platform/core/Color.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "scene/UiBuilder.h"
#include "tween/UITweenScale.h"

namespace Zellory {

using namespace engine;

void GameScene::Build(ScriptDriver&) {
  Canvas& canvas = Canvas::Create("Canvas", 0);
  SceneObject& root = canvas.gameObject();
  SceneObject& bg = UiBuilder::Fill(root, "Background");
  UiBuilder::AddImage(bg, UiBuilder::ShapePicture(DrawShape::Rect), Color::Hex(0x1b2440));

  SceneObject& title = UiBuilder::Node(root, "Title", {0, 420}, {900, 220});
  UiBuilder::AddText(title, "Zellory", 180, Color::Hex(0xf4d35e), true);
  Shadow& shadow = title.AddComponent<Shadow>();
  shadow.effectColor = {0, 0, 0, 0.45f};
  shadow.effectDistance = {0, -8};
  UITweenScale& pulse = title.AddComponent<UITweenScale>();
  pulse.from = {1, 1, 1};
  pulse.to = {1.15f, 1.15f, 1};
  pulse.duration = 0.25f;
  pulse.playMode = UITweenBase::PlayMode::PING_PONG;

  SceneObject& hex = UiBuilder::Node(root, "Hexagon", {0, 0}, {300, 340});
  UiBuilder::AddImage(hex, UiBuilder::ShapePicture(DrawShape::Hexagon), Color::Hex(0x3a86ff));
  SceneObject& label = UiBuilder::Fill(hex, "Label");
  UiBuilder::AddText(label, "128", 110, Color::White(), true);

  Button& play = UiBuilder::LabelButton(root, "PlayButton", "Play", {0, -500}, {560, 170}, Color::Hex(0x2ec4b6),
                                        Color::White(), 80);
  play.onClick.Add(&pulse, [&pulse] { pulse.PlayForward(); });
}

}  // namespace Zellory
