#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"
#include "platform/device/ShareSheet.h"

namespace engine {
class Canvas;
class RawImage;
class SceneObject;
class Text;
}  // namespace engine

namespace Zellory {

// Makes the share card (its title, the best score and a picture of the screen), writes it as
// "Screenshot.png" in the data folder and shares it with the best score's message. A share asked
// for while one runs is ignored.
class ScreenshotManager : public engine::Component {
 public:
  static constexpr const char* fileName = "Screenshot.png";

  engine::CallbackList<void(int), ScreenshotManager> OnScreenshot;  // the card's picture (a TextureStore id), once
  engine::Canvas* canvas = nullptr;                                 // the card's own canvas, hidden but while drawn
  engine::SceneObject* card = nullptr;                              // the card's rectangle, drawn into the picture
  std::vector<engine::SceneObject*> leftOut;                        // not in the screen's picture
  engine::Text* shareText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::RawImage* fieldTexture = nullptr;
  engine::Vec2 fieldBox{700, 700};      // the largest size of the screen's picture on the card
  float pixelsPerUnit = 0.8f;           // the card picture's pixels per canvas unit
  engine::SceneObject* note = nullptr;  // says where the platform kept the picture, for a few seconds
  engine::Text* noteText = nullptr;
  float noteSeconds = 4;
  std::string text = "share.cardTitle";
  // The address shared after the message (the best game's replay); none when it gives an empty one.
  std::function<std::string()> link;

  void Awake() override;
  void SetScreen();
  const std::string& screenshotPath() const { return _screenshotPath; }
  int mainTexture() const { return _mainTexture; }
  bool sharing() const { return busy; }

 private:
  engine::Routine ScreenMainField();
  engine::Routine DoScreenShot();
  void ShowNote(const engine::ShareSheet::Kept& kept);
  void HideNote();

  std::string _screenshotPath;
  int _mainTexture = -1;
  int cardTexture = -1;
  bool busy = false;
};

}  // namespace Zellory
