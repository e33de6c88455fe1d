/*
 * Builds a scene of rows under one canvas, each a panel with hexagon cells and their labels, until
 * the requested number of objects is reached. Wobble turns every panel on each frame, so the scene
 * never comes to rest.
 */
#include "SampleScene.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace {

using namespace engine;

// Moves its object back and forth every frame from a routine, as tweens do.
class Wobble : public Component {
 public:
  Routine Run() {
    // The angle climbs from 0 to 59 degrees and drops back to 0. The loop has no end, so the
    // co_await is what hands each frame back to the engine.
    for (int k = 0;; ++k) {
      transform().localEulerAngles({0, 0, float(k % 60)});
      co_await NextFrame();
    }
  }
  void Start() override { StartRoutine(Run()); }
};

}  // namespace

SceneObject& SampleScene::Build(int objects) {
  Canvas& canvas = Canvas::Create("Canvas", 0);
  SceneObject& root = canvas.gameObject();
  root.AddComponent<Image>().color(Color::Hex(0x1b2440));
  // Starts at 1 for the canvas object. A cell counts as two with its label, so the total can pass
  // the request by one: 300 ends at 301, in 16 rows.
  int made = 1;
  for (int row = 0; made < objects; ++row) {
    SceneObject& panel = root.AddChild("Row" + std::to_string(row));
    panel.transform().sizeDelta({1000, 80});
    panel.transform().anchoredPosition({0, 900.f - float(row) * 90});
    panel.AddComponent<Image>().sprite({DrawShape::RoundedRect, 20});
    panel.AddComponent<Wobble>();
    ++made;
    for (int k = 0; k < 9 && made < objects; ++k, made += 2) {
      SceneObject& cell = panel.AddChild("Cell" + std::to_string(k));
      cell.transform().sizeDelta({80, 92});
      cell.transform().anchoredPosition({-440.f + float(k) * 110, 0});
      cell.AddComponent<Image>().sprite({DrawShape::Hexagon});
      cell.AddComponent<Button>();
      SceneObject& label = cell.AddChild("Label");
      // Labels run from 2 at k = 0 to 512 at k = 8.
      label.AddComponent<Text>().text(std::to_string(2 << k));
      label.AddComponent<Shadow>();
    }
    if (row % 4 == 0 && made < objects) {
      panel.AddChild("Sparks").AddComponent<ParticleEffect>().loop = true;
      ++made;
    }
  }
  return root;
}
