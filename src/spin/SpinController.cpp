/*
 * Runs the reward wheel from the stored number of spins to the granted gift. OnEnable adds the
 * daily spin and resets the wheel; Spin starts RotateWheel, which slows the wheel down, waits for
 * Settle, starts the claim of the segment under the arrow and takes one spin off. ClaimGiftItem
 * flies a copy of the gift to its target and calls Grant on arrival. turning_ and claiming_
 * together make isBusy, which bars new spins and videos until both are over.
 */
#include "spin/SpinController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "actions/Booster.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "flow/VideoReward.h"
#include "online/AnalyticsController.h"
#include "online/AnalyticsEvents.h"
#include "online/CommonLib.h"
#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/localization/LocalizedText.h"
#include "platform/physics/HitArea.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "spin/DailySpin.h"
#include "spin/GiftItem.h"
#include "spin/SpinText.h"

namespace Zellory {

namespace {

// These two keys name stored values: changing one would lose the player's saved spins or the day
// of the last daily spin.
constexpr std::string_view spinKey = "SpinNumber";
constexpr std::string_view dateKey = "LAST_DATE_REWARDSPIN";
constexpr float flightSeconds = 0.5f;
constexpr float flightScale = 0.65f;
constexpr float settleSeconds = 0.2f;
// Indexed by the numeric value of Item, as giftTemplates is, so the order has to follow the
// enum's.
constexpr std::array<std::string_view, itemCount> giftTextIds{"spin.gift.coin", "spin.gift.hammer", "spin.gift.undo",
                                                              "spin.gift.bin", "spin.gift.spin"};

void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

bool VideoAvailable() { return CommonLib::_instance && CommonLib::_instance->isVideoAvailable("rewardedVideo"); }

void PlaySfx(const engine::AudioClip* clip) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(clip, 1);
}

// The tweening package's default curve.
float OutQuad(float t) { return t * (2 - t); }

}  // namespace

void SpinController::Awake() {
  instance = this;
  CommonLib::onVideoRewarded.Add(this, &SpinController::VideoRewarded);
  // A player with nothing stored starts with one spin. This has to run before OnEnable, which adds
  // the daily spin to the count.
  spinNumber_ = engine::Preferences::GetInt(spinKey, 1);
}

void SpinController::OnDestroy() {
  // A newer controller may have taken the place already; its pointer must survive the end of this
  // one.
  if (instance == this) instance = nullptr;
}

void SpinController::OnEnable() {
  // Check only decides. The count and the day are stored here, so that a second opening on the
  // same day finds today's date and gives nothing.
  const DailySpin::Outcome daily = DailySpin::Check(engine::Preferences::GetString(dateKey), DailySpin::Today());
  if (daily.spin) {
    ++spinNumber_;
    engine::Preferences::SetInt(spinKey, spinNumber_);
  }
  if (daily.storeToday) engine::Preferences::SetString(dateKey, DailySpin::Format(DailySpin::Today()));
  if (spinNumerText) spinNumerText->text(SpinText(spinNumber_));
  RefreshButtons(true);
  if (wheel) wheel->transform().localEulerAngles({0, 0, 0});
}

// Closing stops the routines; nothing of a turn or a claim may stay behind.
void SpinController::OnDisable() {
  // A flag left true would keep isBusy true at the next opening, and both buttons off with it.
  turning_ = claiming_ = false;
  if (gift_) gift_->scene().Destroy(*gift_);
  gift_ = nullptr;
  SetActive(lockImage, false);
  if (buttonsCanvas) buttonsCanvas->sortingOrder = 0;
}

// With watchToo false the watch button keeps its state and nothing asks whether a video is
// available.
void SpinController::RefreshButtons(bool watchToo) {
  if (btnSpin) btnSpin->interactable = spinNumber_ > 0 && !isBusy();
  if (watchToo && btnWatch) btnWatch->interactable = VideoAvailable() && !isBusy();
}

void SpinController::VideoRewarded() {
  const VideoReward reward = VideoReward::spin;
  // The callback does not say what the video was for, so the current game state decides; a video
  // watched in a state with another reward adds no spin.
  if (!GameManager::instance || VideoRewardFor(GameManager::instance->CurrentState()) != reward) return;
  UpdateSpinNumber(1);
  if (CommonLib::_instance) CommonLib::_instance->SendEvent(VideoRewardEvent(reward));
}

// Changes during play go through here, which keeps the stored count, the text and the spin button
// in step. addNum may be negative: a finished turn passes -1.
void SpinController::UpdateSpinNumber(int addNum, bool needUpdateBtnWatch) {
  spinNumber_ += addNum;
  engine::Preferences::SetInt(spinKey, spinNumber_);
  if (spinNumerText) spinNumerText->text(SpinText(spinNumber_));
  RefreshButtons(needUpdateBtnWatch);
}

void SpinController::PlayVideo() {
  if (CommonLib::_instance && !isBusy()) CommonLib::_instance->PlayVideo("rewardedVideo");
}

void SpinController::ActiveButton(bool enable) {
  SetActive(IngameUI, enable);
  if (buttonsCanvas) buttonsCanvas->gameObject().SetActive(enable);
}

void SpinController::Spin() {
  // The spin is taken off only after the wheel has stopped, so until then isBusy is what keeps a
  // second press from using the same spin.
  if (isBusy() || spinNumber_ <= 0) return;
  if (AnalyticsController::instance) AnalyticsController::instance->LogEvent(AnalyticsEvents::clickRunSpin);
  speed = float(engine::Random::Range(14, 17));
  turning_ = true;
  RefreshButtons(true);
  StartRoutine(RotateWheel());
}

engine::Routine SpinController::RotateWheel() {
  PlaySfx(spin_open);
  // Degrees per second for each unit of speed: an angle of 50 and a speed of 15 start the wheel at
  // 750 degrees a second.
  const float angle = float(engine::Random::Range(45, 60));
  while (speed > 0) {
    if (wheel) {
      engine::Transform& t = wheel->transform();
      // Clockwise on screen, where y points up.
      t.localEulerAngles(t.localEulerAngles() - engine::Vec3{0, 0, engine::GameTime::deltaTime() * angle * speed});
    }
    // Taken off per frame, not per second: a speed of 15 needs about 150 to 215 frames to run out.
    speed -= engine::Random::Range(0.07f, 0.1f);
    co_await engine::NextFrame();
  }
  // turning_ stays true while the wheel settles, so the gift is read only once the wheel stands
  // still.
  co_await engine::WaitRoutine(StartRoutine(Settle()));
  co_await engine::EndOfFrame();
  turning_ = false;
  CompleteRotation();
  UpdateSpinNumber(-1);
  // Without a segment under the arrow there is no claim to release the buttons later, and
  // UpdateSpinNumber has refreshed only the spin button. A running claim refreshes both at its
  // end.
  if (!claiming_) RefreshButtons(true);
}

// The wheel eases on to the nearest segment middle, a few degrees at most, as a ratchet would.
engine::Routine SpinController::Settle() {
  // The negated test also turns away NaN; the division below needs a positive angle.
  if (!wheel || !(segmentAngle > 0)) co_return;
  engine::Transform& t = wheel->transform();
  const float from = t.localEulerAngles().z;
  // With 45 degree segments, 100 gives round(2.22) * 45 = 90 and 115 gives round(2.56) * 45 = 135.
  // The wheel moves half a segment at most, and multiples are middles because the first segment is
  // centred at angle 0.
  const float to = std::round(from / segmentAngle) * segmentAngle;
  for (float elapsed = 0; elapsed < settleSeconds;) {
    co_await engine::NextFrame();
    elapsed += engine::GameTime::deltaTime();
    // Halfway through, k is already 0.5 * 1.5 = 0.75. The clamp matters on a long last frame: past
    // 1 the curve falls again, and the wheel would stop short of the middle.
    const float k = OutQuad(std::min(1.f, elapsed / settleSeconds));
    t.localEulerAngles({0, 0, from + (to - from) * k});
  }
}

// Only the wheel's own segments are asked: opened during play, the wheel lies over the board, whose
// tiles would answer a query of the whole scene first.
GiftItem* SpinController::SegmentUnderArrow() {
  if (!arrow || !wheel) return nullptr;
  const engine::Vec2 at = arrow->position().xy();
  // A member rather than a local, so that the query Update makes every frame can reuse the list's
  // memory.
  segments_.clear();
  wheel->GetComponentsInChildren(segments_);
  for (GiftItem* it : segments_) {
    const engine::HitArea* area = it->GetComponent<engine::HitArea>();
    if (area && area->enabled() && area->ContainsWorldPoint(at)) return it;
  }
  return nullptr;
}

void SpinController::CompleteRotation() {
  if (GiftItem* it = SegmentUnderArrow()) StartRoutine(ClaimGiftItem(*it));
}

void SpinController::Update() {
  if (!giftText) return;
  const GiftItem* it = SegmentUnderArrow();
  // The text is set only when the segment changes. named_ is compared but never followed.
  if (it == named_) return;
  named_ = it;
  if (!it) {
    giftText->text("");
    return;
  }
  // A booster or a spin is always one, whatever the segment's count says.
  const int amount = it->_item == Item::coin ? it->count : 1;
  engine::LocalizedText::Set(*giftText, giftTextIds[static_cast<std::size_t>(it->_item)], {std::to_string(amount)});
}

// Gives nullptr when the item's place is not set; ClaimGiftItem then skips the flight there but
// still grants the gift.
engine::SceneObject* SpinController::Target(Item item) const {
  switch (item) {
    case Item::coin:
      return coin;
    case Item::hammer:
      return hammer ? &hammer->gameObject() : nullptr;
    case Item::undo:
      return undo ? &undo->gameObject() : nullptr;
    case Item::bin:
      return bin ? &bin->gameObject() : nullptr;
    case Item::spin:
      return spin;
  }
  return nullptr;
}

// Only coins use the segment's count; a booster or a spin adds one, which is also the amount
// Update writes.
void SpinController::Grant(const GiftItem& it) {
  switch (it._item) {
    case Item::coin:
      GameData::coins(GameData::coins() + it.count);
      break;
    case Item::hammer:
    case Item::undo:
    case Item::bin:
      if (Booster* b = it._item == Item::hammer ? hammer : it._item == Item::undo ? undo : bin) b->UpdateBooster(1);
      break;
    case Item::spin:
      // Also saves and shows the new count. The spin button stays off, as claiming_ is still true
      // here.
      UpdateSpinNumber(1);
      break;
  }
}

// The segment is held by reference across several waits and read again for the target and the
// grant, so it must outlive the routine.
engine::Routine SpinController::ClaimGiftItem(GiftItem& it) {
  claiming_ = true;
  RefreshButtons(true);
  SetActive(lockImage, true);
  PlaySfx(spin_win);
  const engine::Template& look = giftTemplates[static_cast<std::size_t>(it._item)];
  // Without a template gift_ stays null: nothing flies, but the waits and the grant go on as
  // usual.
  if (look) {
    gift_ = &gameObject().scene().Instantiate(look, &gameObject());
    if (wheel) gift_->transform().position(wheel->transform().position());
  }
  co_await engine::WaitForSeconds(1);
  // Raised for the flight, the game's bars go back to what they were after it: hidden over the main
  // screen, shown over the board.
  const bool barsShown = IngameUI && IngameUI->activeSelf();
  const bool canvasShown = buttonsCanvas && buttonsCanvas->gameObject().activeSelf();
  ActiveButton(true);
  if (buttonsCanvas) buttonsCanvas->sortingOrder = raisedSortingOrder;
  co_await engine::WaitForSeconds(0.5f);
  engine::SceneObject* target = Target(it._item);
  if (gift_ && target)
    StartRoutine(Fly(gift_->transform(), target->transform().position(), {flightScale, flightScale, 1}, flightSeconds));
  // The flight is not awaited itself, so this wait has to match the seconds given to Fly.
  co_await engine::WaitForSeconds(flightSeconds);
  // Shrinks the gift to nothing where it stands. The wait of one second below outlasts these 0.5
  // seconds, so that Fly is done with the transform before the gift is destroyed.
  if (gift_) StartRoutine(Fly(gift_->transform(), gift_->transform().position(), {0, 0, 1}, flightSeconds));
  // Comes 1 + 0.5 + 0.5 = 2 seconds into the claim, as the gift arrives.
  Grant(it);
  co_await engine::WaitForSeconds(1);
  SetActive(IngameUI, barsShown);
  if (buttonsCanvas) buttonsCanvas->gameObject().SetActive(canvasShown);
  if (buttonsCanvas) buttonsCanvas->sortingOrder = 0;
  SetActive(lockImage, false);
  // The gift has landed: it goes, rather than staying hidden in the scene for good.
  if (gift_) gift_->scene().Destroy(*gift_);
  gift_ = nullptr;
  // Must be cleared before the refresh, which reads isBusy.
  claiming_ = false;
  RefreshButtons(true);
}

engine::Routine SpinController::Fly(engine::Transform& gift, engine::Vec3 to, engine::Vec3 scale, float seconds) {
  // Read once at the start, because k is the share of the whole way and not a step from the last
  // frame. The transform must live until the routine ends.
  const engine::Vec3 fromPosition = gift.position(), fromScale = gift.localScale();
  for (float t = 0; t < seconds;) {
    co_await engine::NextFrame();
    t += engine::GameTime::deltaTime();
    const float k = OutQuad(std::min(1.f, t / seconds));
    gift.position(fromPosition + (to - fromPosition) * k);
    gift.localScale(fromScale + (scale - fromScale) * k);
  }
}

}  // namespace Zellory
