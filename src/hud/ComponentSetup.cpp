#include "hud/ComponentSetup.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace Zellory {

int ComponentSetup::AddShadowsToText() {
  std::vector<engine::Text*> texts;
  gameObject().GetComponentsInChildren(texts, true);
  for (engine::Text* text : texts) {
    if (engine::Shadow* shadow = text->GetComponent<engine::Shadow>()) {
      shadow->effectColor = shadowColor;
      shadow->effectDistance = shadowDistance;
    }
  }
  // The count is a report, not a failure: at the error level it would fail every run that checks
  // for a clean log (the bot's, the tests').
  engine::Log::Info(std::to_string(texts.size()));
  return int(texts.size());
}

}  // namespace Zellory
