/*
 * Writes the current gain each time the object is enabled, then lets the end of the position tween
 * switch the object off.
 */
#include "hud/CoinText.h"

#include <charconv>

#include "data/GameData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "tween/UITweenPosition.h"

namespace Zellory {

void CoinText::OnEnable() {
  if (coinsText) {
    char buffer[24] = "+ ";
    // Digits start after the two-character prefix, so 25 gives "+ 25"; the view needs no
    // terminator.
    const auto end = std::to_chars(buffer + 2, buffer + sizeof buffer, GameData::CoinsUp()).ptr;
    coinsText->text(std::string_view(buffer, std::size_t(end - buffer)));
  }
  if (positionTween) {
    positionTween->OnlyOnFinished(this, &CoinText::CoinUpFinished);
  }
}

void CoinText::CoinUpFinished() {
  positionTween->Stop();
  positionTween->OnFinished.Remove(this, &CoinText::CoinUpFinished);
  gameObject().SetActive(false);
}

}  // namespace Zellory
