/*
 * Shows the badge at start when online and the list version is newer than the stored one; an
 * online press then stores that version and hides the badge.
 */
#include "share/GamesButton.h"

#include "data/Config.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "share/Links.h"

namespace Zellory {

void GamesButton::Start() {
  SingleButton::Start();
  if (notification) notification->SetActive(Online() && ShowNotification());
}

bool GamesButton::ShowNotification() {
  // With nothing stored the last version reads as 0, so version 1 shows the badge while 0 or a
  // negative version does not.
  return Config::gamesUpdateVersion >= 0 && engine::Preferences::GetInt(lastVersionKey, 0) < Config::gamesUpdateVersion;
}

void GamesButton::Click() {
  Links::Open(Config::websiteLink, "No more games link available!");
  // An offline press leaves the stored version alone, so the badge can still appear at a later
  // start.
  if (!Online() || !ShowNotification()) return;
  engine::Preferences::SetInt(lastVersionKey, Config::gamesUpdateVersion);
  if (notification) notification->SetActive(false);
}

}  // namespace Zellory
