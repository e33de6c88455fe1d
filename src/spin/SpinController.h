#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Vec3.h"
#include "spin/Item.h"

namespace engine {
class AudioClip;
class Button;
class Canvas;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Zellory {

class Booster;
class GiftItem;

// The reward wheel: a spin turns it with a random speed that falls every frame; the segment under
// the arrow when it stops is the gift, which flies to its place in the game's interface and is
// added to the player's stock. Spins come with a new player, with the first visit of each later
// day, and from rewarded videos watched here.
class SpinController : public engine::Component {
 public:
  static inline SpinController* instance = nullptr;

  // Scene objects and values, set when the scene is built.
  engine::SceneObject* IngameUI = nullptr;
  engine::Canvas* buttonsCanvas = nullptr;
  int raisedSortingOrder = 5;  // of buttonsCanvas while a gift flies
  Booster* hammer = nullptr;
  Booster* undo = nullptr;
  Booster* bin = nullptr;
  engine::SceneObject* coin = nullptr;
  engine::SceneObject* spin = nullptr;
  engine::SceneObject* wheel = nullptr;
  // The angle of one segment, the first centred under the arrow at rest; a stopped wheel settles on
  // the middle of the segment under the arrow, never on a boundary. 0: no settling.
  float segmentAngle = 0;
  engine::Button* btnSpin = nullptr;
  engine::Button* btnWatch = nullptr;
  engine::Transform* arrow = nullptr;
  engine::Text* spinNumerText = nullptr;
  engine::Text* giftText = nullptr;  // names the gift of the segment under the arrow
  engine::SceneObject* lockImage = nullptr;
  std::array<engine::Template, itemCount> giftTemplates{};
  const engine::AudioClip* spin_win = nullptr;
  const engine::AudioClip* spin_open = nullptr;

  void Spin();
  void PlayVideo();
  void UpdateSpinNumber(int addNum, bool needUpdateBtnWatch = false);
  // A watched video gives one more spin while the wheel is open.
  void VideoRewarded();
  void ActiveButton(bool enable);
  void CompleteRotation();
  // The segment under the arrow; nullptr when the arrow stands on no segment.
  GiftItem* SegmentUnderArrow();

  int spinNumber() const { return spinNumber_; }
  bool isTurning() const { return turning_; }
  // Turning, or a gift on its way: a second spin or a close must wait.
  bool isBusy() const { return turning_ || claiming_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine RotateWheel();
  engine::Routine Settle();
  engine::Routine ClaimGiftItem(GiftItem& it);
  engine::Routine Fly(engine::Transform& gift, engine::Vec3 to, engine::Vec3 scale, float seconds);
  engine::SceneObject* Target(Item item) const;
  void Grant(const GiftItem& it);
  void RefreshButtons(bool watchToo);

  int spinNumber_ = 1;
  float speed = 0;
  bool turning_ = false;
  bool claiming_ = false;
  engine::SceneObject* gift_ = nullptr;
  std::vector<GiftItem*> segments_;
  const GiftItem* named_ = nullptr;  // the segment giftText names
};

}  // namespace Zellory
