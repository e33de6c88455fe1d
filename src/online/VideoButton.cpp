/*
 * Finds the button once and refreshes it every frame; without a CommonLib instance it is not
 * interactable.
 */
#include "online/VideoButton.h"

#include "online/CommonLib.h"
#include "platform/ui/Button.h"

namespace Zellory {

void VideoButton::Awake() { button = GetComponent<engine::Button>(); }

void VideoButton::Update() {
  if (button) button->interactable = CommonLib::_instance && CommonLib::_instance->isVideoAvailable("rewardedVideo");
}

}  // namespace Zellory
